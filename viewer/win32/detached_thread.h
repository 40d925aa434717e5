#pragma once
// Work on a thread of the system's own that nobody waits for.
//
// The system's CreateThread, not std::thread: under a 32-bit Wine, a thread the posix-thread
// runtime started and detached at once now and then ended before running its work, and the
// show waited for a picture that never came.

#include <functional>

namespace ombrix {

// Runs `work` on a new thread, which ends with it. Throws std::system_error when no thread
// can be started (and std::bad_alloc when `work` cannot be kept).
void startDetachedThread(std::function<void()> work);

}  // namespace ombrix
