#pragma once
// The registration of this program's window classes.

#include <windows.h>

namespace ombrix {

struct WindowClass {
    const wchar_t* name = nullptr;
    WNDPROC procedure = DefWindowProcW;
    HBRUSH background = nullptr;  // none: the windows paint all of themselves
    UINT style = 0;
    HICON icon = nullptr;
};

// Registers `wanted` with the arrow pointer; a later call for the same name changes nothing.
void registerWindowClass(const WindowClass& wanted);

}  // namespace ombrix
