#pragma once
// Which Qt platform can show a window here, found without creating an application (which
// aborts when its display cannot be opened).

#include <string>

namespace ombrix {

// "xcb" when the X display in $DISPLAY accepts a connection, else "wayland" when the
// compositor's socket does and Qt's Wayland plugin is installed; empty when neither.
std::string reachablePlatform();

}  // namespace ombrix
