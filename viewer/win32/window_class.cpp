#include "window_class.h"

namespace ombrix {

void registerWindowClass(const WindowClass& wanted) {
    WNDCLASSEXW made{};
    made.cbSize = sizeof made;
    made.style = wanted.style;
    made.lpfnWndProc = wanted.procedure;
    made.hInstance = GetModuleHandleW(nullptr);
    made.hIcon = wanted.icon;
    made.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    made.hbrBackground = wanted.background;
    made.lpszClassName = wanted.name;
    // A class registered already stays as it was: the call fails harmlessly.
    RegisterClassExW(&made);
}

}  // namespace ombrix
