#pragma once
// `frmOptions`: the modal options dialog from the resource template. It loads the five
// settings at every opening and saves them together on OK; Cancel, Esc and the close box
// save nothing.

#include <windows.h>

#include "settings.h"

namespace ombrix {

// Runs the dialog over `owner` and returns when it has closed, whichever way. A store
// failure on OK propagates as AppError once the dialog has closed.
void runOptionsDialog(HWND owner, SettingsStore& settings);

}  // namespace ombrix
