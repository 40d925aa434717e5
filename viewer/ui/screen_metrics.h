#pragma once
// The screen's geometry in pixels and its twips-per-pixel factors (1440 / logical DPI).

#include <QRect>

namespace ombrix {

struct ScreenMetrics {
    QRect geometry;  // pixels
    float twipsPerPixelX = 15;
    float twipsPerPixelY = 15;
};

// Metrics of the primary screen, read afresh at every call.
ScreenMetrics primaryScreenMetrics();

}  // namespace ombrix
