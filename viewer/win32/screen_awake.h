#pragma once
// Keeping the display and the system awake while the show runs: the calling thread's
// execution state, which Windows drops by itself when that thread ends.

namespace ombrix {

// Holds the display on and the system out of sleep from now on.
void keepScreenAwake();
// Lets the display and the system sleep again.
void letScreenSleep();

}  // namespace ombrix
