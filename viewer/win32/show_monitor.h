#pragma once
// The monitor the show takes (the Monitor key's choice) among those the system has now.

#include <windows.h>

#include <cstdint>

namespace ombrix {

// The monitor the Monitor `setting` names now: the primary one for 0, the one under the
// pointer for -1, the Nth in EnumDisplayMonitors' order for N, the primary one otherwise.
HMONITOR chooseShowMonitor(std::int32_t setting);

// True while `monitor` is still one of the system's monitors.
bool monitorPresent(HMONITOR monitor);

// `monitor`'s pixels in the desktop's coordinates (the primary screen's when it is gone).
RECT areaOf(HMONITOR monitor);

}  // namespace ombrix
