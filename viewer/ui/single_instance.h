#pragma once
// One viewer per user: an advisory lock on a file in the user's runtime folder (runtime_folder.h:
// without one, a private folder of the user's own under the temporary folder). The kernel drops
// the lock when the process ends in any way, so a killed viewer never blocks the next start.

#include "runtime_folder.h"

namespace ombrix {

// True when this process now holds the lock in `runtime` (kept until the process ends); false
// when another viewer of the same user holds it. Throws AppError, naming the file or folder,
// when the lock cannot be made: then nobody can tell whether another viewer runs.
bool acquireSingleInstanceLock(const RuntimeFolder& runtime);

}  // namespace ombrix
