#include "screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace ombrix {

namespace {

constexpr float kTwipsPerInch = 1440.0F;

}  // namespace

ScreenMetrics primaryScreenMetrics() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ScreenMetrics metrics;
    metrics.geometry = screen->geometry();
    metrics.twipsPerPixelX = kTwipsPerInch / static_cast<float>(screen->logicalDotsPerInchX());
    metrics.twipsPerPixelY = kTwipsPerInch / static_cast<float>(screen->logicalDotsPerInchY());
    return metrics;
}

}  // namespace ombrix
