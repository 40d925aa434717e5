// The module's entry point: on X11 mpv draws into a window of its own, elsewhere through
// OpenGL inside the show's window.
#include <QGuiApplication>

#include "movie_player.h"
#include "movie_window.h"

extern "C" Q_DECL_EXPORT ombrix::MovieView* ombrix_create_movie_view(QWidget* parent) {
    // mpv's own window on X11 starts a movie sooner: Qt then composes nothing of the show
    // through OpenGL. Wayland gives no window to draw into, so the render API serves there and
    // everywhere else; OMBRIX_MOVIE_OUTPUT=render chooses it on X11 too.
    const bool renderAsked = qEnvironmentVariable("OMBRIX_MOVIE_OUTPUT") == QStringLiteral("render");
    if (QGuiApplication::platformName() == QStringLiteral("xcb") && !renderAsked)
        return new ombrix::MovieWindow(parent);
    return new ombrix::MoviePlayer(parent);
}
