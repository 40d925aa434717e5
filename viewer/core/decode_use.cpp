/*
 * Maps an ended decode to what the front end does: a picture is shown, a failure is reported only
 * on the entry's own turn, and anything else is decoded again.
 */
#include "decode_use.h"

namespace ombrix {

DecodeUse useOfDecode(DecodeOutcome outcome, bool ownTurn) {
    switch (outcome) {
        case DecodeOutcome::kPicture: return DecodeUse::kShow;
        case DecodeOutcome::kFailed: return ownTurn ? DecodeUse::kReportFailure : DecodeUse::kDecodeAgain;
        case DecodeOutcome::kStale: break;
    }
    return DecodeUse::kDecodeAgain;
}

}  // namespace ombrix
