#pragma once
// The dots per inch of the monitor a window shows on, from the newest interface the running
// system offers (older Windows and Wine may lack the per-monitor ones), and a font at that scale.

#include <windows.h>

namespace ombrix {

struct DotsPerInch {
    int x = USER_DEFAULT_SCREEN_DPI;
    int y = USER_DEFAULT_SCREEN_DPI;
};

// `window`'s monitor's dots per inch (the primary monitor's for nullptr): GetDpiForWindow
// where user32 has it, else GetDpiForMonitor where shcore has it, else the screen's LOGPIXELSX
// and LOGPIXELSY. A reading outside 1 to 9600 gives the default 96.
DotsPerInch monitorDotsPerInch(HWND window);

// The dots per inch that WM_DPICHANGED's `wParam` carries.
DotsPerInch dotsPerInchOfMessage(WPARAM wParam);

// The system's GUI font made for a monitor of `dotsPerInchY`; the caller deletes it.
HFONT guiFontFor(int dotsPerInchY);

}  // namespace ombrix
