/*
 * Picks the show's screen once and keeps it for the process, then serves it and its metrics on
 * demand. chooseShowScreen passes the Monitor setting, the screen count, the primary screen's
 * index and the pointer's screen to chosenMonitor, and stores the screen at the returned index.
 * showScreen and showScreenMetrics only read that stored screen, so they give the primary screen
 * until a choice is made.
 */
#include "screen_metrics.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <optional>

#include "fit.h"
#include "monitor_choice.h"

namespace ombrix {

namespace {

// One show window per process: its screen is the process's.
QPointer<QScreen>& chosenScreen() {
    // A QPointer reads null once its QScreen is destroyed, as when a monitor is unplugged, so
    // showScreen then falls back to the primary screen.
    static QPointer<QScreen> screen;
    return screen;
}

// Wayland keeps the pointer from its clients: there the compositor's choice stands.
std::optional<std::size_t> screenUnderPointer(const QList<QScreen*>& screens) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return std::nullopt;
    // screenAt gives null when the pointer is over no screen; indexOf then gives -1, and the
    // result is nullopt.
    const qsizetype index = screens.indexOf(QGuiApplication::screenAt(QCursor::pos()));
    if (index < 0) return std::nullopt;
    return static_cast<std::size_t>(index);
}

}  // namespace

QScreen* chooseShowScreen(std::int32_t setting) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    const qsizetype primary = screens.indexOf(QGuiApplication::primaryScreen());
    // A primary screen missing from the list (index -1) is passed as 0.
    const std::size_t chosen =
        chosenMonitor(setting, static_cast<std::size_t>(screens.size()),
                      static_cast<std::size_t>(std::max<qsizetype>(primary, 0)), screenUnderPointer(screens));
    // With no screens nothing is stored, and showScreen answers with whatever primaryScreen gives.
    chosenScreen() = screens.isEmpty() ? nullptr : screens.at(static_cast<qsizetype>(chosen));
    return showScreen();
}

QScreen* showScreen() {
    QScreen* chosen = chosenScreen();
    return chosen ? chosen : QGuiApplication::primaryScreen();
}

ScreenMetrics showScreenMetrics() {
    const QScreen* screen = showScreen();
    ScreenMetrics metrics;
    metrics.geometry = screen->geometry();
    // Per the header's 1440 / DPI rule, 96 logical DPI gives 15 twips per pixel and 144 gives 10.
    metrics.twipsPerPixelX = twipsPerPixel(screen->logicalDotsPerInchX());
    metrics.twipsPerPixelY = twipsPerPixel(screen->logicalDotsPerInchY());
    return metrics;
}

}  // namespace ombrix
