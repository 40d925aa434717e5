#pragma once
// The state a modal dialog's procedure works on: handed over with WM_INITDIALOG and kept in
// the dialog's DWLP_USER slot.

#include <windows.h>

namespace ombrix {

// At WM_INITDIALOG keeps `lParam` as the dialog's state and runs `load` on it (the procedure
// then returns TRUE). Gives the kept state; null for the messages that come before it.
template <class State>
State* keptDialogState(HWND dialog, UINT message, LPARAM lParam, void (*load)(HWND, const State&)) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        load(dialog, *reinterpret_cast<State*>(lParam));
    }
    return reinterpret_cast<State*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

}  // namespace ombrix
