#pragma once
// What a front end does with a picture's decode once it has ended: the same rule for the
// look-ahead and for the load of the entry on show, on every platform.

namespace ombrix {

// How an ended decode turned out.
enum class DecodeOutcome {
    kPicture,  // a picture made from the file as it is now, for the placement wanted now
    kStale,    // made for a file, screen or setting that has changed since, or for another path
    kFailed,   // the file gave no picture
};

enum class DecodeUse { kShow, kReportFailure, kDecodeAgain };

// The use of a decode with `outcome`; `ownTurn` when it began as the load of the entry on show
// rather than ahead of its turn. Only a failure of the entry's own turn is reported, so that
// the report is about the file as it is when its turn comes.
DecodeUse useOfDecode(DecodeOutcome outcome, bool ownTurn);

}  // namespace ombrix
