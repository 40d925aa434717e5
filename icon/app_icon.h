#pragma once
// The program's own icon, compiled in from the PNGs under icons/.

#include <QIcon>

namespace ombrix {

// The icon in each size it was drawn at (16 to 256 pixels); never null.
QIcon ombrixIcon();

}  // namespace ombrix
