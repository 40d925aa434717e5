#pragma once
// The extras dialog of `Ombrix.exe --extras` from the resource template, on the core's extras
// model: OK writes only the keys whose control was changed; Cancel, Esc and the close box
// write nothing.

#include "settings.h"

namespace ombrix {

// Runs the dialog as a window of its own and returns when it has closed, whichever way. A
// store failure, on opening or on OK, propagates as AppError (on OK once the dialog has closed).
void runExtrasDialog(SettingsStore& settings);

}  // namespace ombrix
