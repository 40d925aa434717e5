#pragma once
// Keeping the screen awake while the show runs: the desktop's freedesktop ScreenSaver
// inhibit over D-Bus, or else the X11 screen-saver extension's suspend (which also holds
// off display power-off). Both are released when the program ends, also by a crash: the
// desktop drops an inhibit whose owner left the bus, and the X server a suspend whose
// client closed its connection.

namespace ombrix {

enum class AwakeBy { kNothing, kScreenSaverService, kX11Suspend };

// Asks once; later calls change nothing. The release is registered to run at the program's end.
AwakeBy keepScreenAwake();

}  // namespace ombrix
