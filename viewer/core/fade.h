#pragma once
// The fade from one picture to the next (the Fade key): its length and how far along it is.

#include <chrono>
#include <cstdint>

namespace ombrix {

// The longest fade: longer ones hold the show up more than they please.
inline constexpr std::chrono::milliseconds kMaxFade{2000};

// The fade's length for the stored `setting` in milliseconds: none (a cut) for 0 or less, at
// most kMaxFade.
std::chrono::milliseconds fadeLength(std::int32_t setting);

// The new picture's share of the frame `elapsed` into a fade of `length`: 0 at its start,
// 1 from its end on.
double fadeShare(std::chrono::milliseconds elapsed, std::chrono::milliseconds length);

}  // namespace ombrix
