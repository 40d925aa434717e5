#pragma once
// The monitor a window shows on: its area, and its dots per inch from the newest interface the
// running system offers (older Windows and Wine may lack the per-monitor ones), and a font at
// that scale.

#include <windows.h>

namespace ombrix {

struct DotsPerInch {
    int x = USER_DEFAULT_SCREEN_DPI;
    int y = USER_DEFAULT_SCREEN_DPI;
};

// `window`'s monitor's pixels (the primary monitor's for nullptr), in the desktop's coordinates.
RECT monitorArea(HWND window);

// `window`'s monitor's dots per inch (the primary monitor's for nullptr): GetDpiForWindow
// where user32 has it, else GetDpiForMonitor where shcore has it, else the screen's LOGPIXELSX
// and LOGPIXELSY. A reading outside 1 to 9600 gives the default 96.
DotsPerInch monitorDotsPerInch(HWND window);

// The dots per inch that WM_DPICHANGED's `wParam` carries.
DotsPerInch dotsPerInchOfMessage(WPARAM wParam);

// The stock font `stockFont` (DEFAULT_GUI_FONT, SYSTEM_FONT, ...) made for a monitor of
// `dotsPerInchY`; the caller deletes it.
HFONT stockFontFor(int stockFont, int dotsPerInchY);

}  // namespace ombrix
