#pragma once
// Keeping the screen awake while the show runs, asked in this order: the desktop portal's
// idle inhibit, the freedesktop ScreenSaver service's inhibit (both over D-Bus), or else the
// X11 screen-saver extension's suspend (which also holds off display power-off). Each is
// released when the program ends, also by a crash: the desktop drops an inhibit whose owner
// left the bus, and the X server a suspend whose client closed its connection. The bus is
// asked on a thread of its own: the window never waits for it.

namespace ombrix {

// Asks once; later calls change nothing. Call on the window's thread. When the bus has not
// answered within a few seconds, the X server's suspend is asked as well. The release is
// registered to run at the program's end.
void keepScreenAwake();

}  // namespace ombrix
