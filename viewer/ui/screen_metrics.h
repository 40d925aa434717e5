#pragma once
// The screen's size in twips and its twips-per-pixel factors (1440 / logical DPI).

#include <QRect>

#include "fit.h"

class QScreen;

namespace ombrix {

struct ScreenMetrics {
    QRect geometry;  // pixels
    float twipsPerPixelX = 15;
    float twipsPerPixelY = 15;

    SizeTwips sizeTwips() const;
    SizeTwips toTwips(QSize pixels) const;
};

// Metrics of the primary screen, read afresh at every call.
ScreenMetrics primaryScreenMetrics();

}  // namespace ombrix
