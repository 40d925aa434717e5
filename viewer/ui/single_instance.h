#pragma once
// One viewer per user: an advisory lock on a file in the user's runtime folder. The
// kernel drops the lock when the process ends in any way, so a killed viewer never
// blocks the next start.

namespace ombrix {

// True when this process now holds the lock (kept until the process ends); false when
// another viewer of the same user holds it. A lock that cannot be made at all is not
// taken as another viewer running.
bool acquireSingleInstanceLock();

}  // namespace ombrix
