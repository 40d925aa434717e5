#pragma once
// Routes a window's messages to the C++ object that owns it.

#include <windows.h>

namespace ombrix {

// The window procedure of windows owned by an `Owner`: each message goes to the owner stored
// in the window's user data, or to the default handling while there is none.
template <typename Owner, LRESULT (Owner::*handle)(UINT, WPARAM, LPARAM)>
LRESULT CALLBACK ownedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (owner) return (owner->*handle)(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

// From now on `window`'s messages go to `owner`'s `handle`.
template <typename Owner, LRESULT (Owner::*handle)(UINT, WPARAM, LPARAM)>
void attachOwner(HWND window, Owner* owner) {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ownedWindowProc<Owner, handle>));
}

}  // namespace ombrix
