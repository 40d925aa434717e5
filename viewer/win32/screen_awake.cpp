/*
 * Sets the calling thread's execution state, where ES_CONTINUOUS alone clears the earlier
 * requirements.
 */
#include "screen_awake.h"

#include <windows.h>

namespace ombrix {

void keepScreenAwake() { SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED); }

void letScreenSleep() { SetThreadExecutionState(ES_CONTINUOUS); }

}  // namespace ombrix
