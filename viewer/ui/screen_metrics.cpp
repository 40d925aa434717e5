#include "screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace ombrix {

namespace {

constexpr float kTwipsPerInch = 1440.0F;

}  // namespace

SizeTwips ScreenMetrics::sizeTwips() const { return toTwips(geometry.size()); }

SizeTwips ScreenMetrics::toTwips(QSize pixels) const {
    return {static_cast<float>(pixels.width()) * twipsPerPixelX,
            static_cast<float>(pixels.height()) * twipsPerPixelY};
}

ScreenMetrics primaryScreenMetrics() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ScreenMetrics metrics;
    metrics.geometry = screen->geometry();
    metrics.twipsPerPixelX = kTwipsPerInch / static_cast<float>(screen->logicalDotsPerInchX());
    metrics.twipsPerPixelY = kTwipsPerInch / static_cast<float>(screen->logicalDotsPerInchY());
    return metrics;
}

}  // namespace ombrix
