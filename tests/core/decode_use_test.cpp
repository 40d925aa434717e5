/*
 * Pins the whole table of useOfDecode over each outcome and turn. A picture is shown and a stale
 * decode is decoded again either way. A failure is reported only when the decode ran in its
 * picture's own turn, and is otherwise retried.
 */
#include <gtest/gtest.h>

#include "decode_use.h"

namespace ombrix {
namespace {

// case: how the decode turned out, whether it began with its picture's turn, what follows.
struct UseCase {
    DecodeOutcome outcome;
    bool ownTurn;
    DecodeUse expected;
    const char* what;
};

TEST(DecodeUse, OnlyAPictureForNowShowsAndOnlyTheTurnsOwnFailureIsReported) {
    const UseCase cases[] = {
        {DecodeOutcome::kPicture, false, DecodeUse::kShow, "the look-ahead's picture, still current"},
        {DecodeOutcome::kPicture, true, DecodeUse::kShow, "the turn's own picture"},
        {DecodeOutcome::kStale, false, DecodeUse::kDecodeAgain, "the look-ahead made from a replaced file"},
        {DecodeOutcome::kStale, true, DecodeUse::kDecodeAgain, "the file replaced while its own decode ran"},
        {DecodeOutcome::kFailed, false, DecodeUse::kDecodeAgain, "failed ahead of its turn: tried again"},
        {DecodeOutcome::kFailed, true, DecodeUse::kReportFailure, "failed in its own turn: reported"},
    };
    // The row's text follows a failed expectation, so the broken case is named.
    for (const UseCase& c : cases) EXPECT_EQ(useOfDecode(c.outcome, c.ownTurn), c.expected) << c.what;
}

}  // namespace
}  // namespace ombrix
