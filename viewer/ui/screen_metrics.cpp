#include "screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>

#include "fit.h"

namespace ombrix {

ScreenMetrics primaryScreenMetrics() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ScreenMetrics metrics;
    metrics.geometry = screen->geometry();
    metrics.twipsPerPixelX = twipsPerPixel(screen->logicalDotsPerInchX());
    metrics.twipsPerPixelY = twipsPerPixel(screen->logicalDotsPerInchY());
    return metrics;
}

}  // namespace ombrix
