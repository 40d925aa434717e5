#pragma once
// The show's screen (the Monitor key's choice, the primary one by default): its geometry in
// pixels and its twips-per-pixel factors (1440 / logical DPI).

#include <QRect>
#include <cstdint>

class QScreen;

namespace ombrix {

struct ScreenMetrics {
    QRect geometry;  // pixels
    float twipsPerPixelX = 15;
    float twipsPerPixelY = 15;
};

// Chooses the show's screen by the Monitor `setting` among the screens Qt knows now (the one
// under the pointer for -1, where the platform tells where the pointer is), and returns it.
QScreen* chooseShowScreen(std::int32_t setting);
// The show's screen: the one chosen, or the primary one when none was chosen or it has gone.
QScreen* showScreen();
// Metrics of the show's screen, read afresh at every call.
ScreenMetrics showScreenMetrics();

}  // namespace ombrix
