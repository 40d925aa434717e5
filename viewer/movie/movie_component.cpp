// The module's entry point: mpv draws through OpenGL inside the show's window; on X11 it may
// instead draw into a window of its own when asked.
#include <QGuiApplication>

#include "movie_player.h"
#include "movie_window.h"

extern "C" Q_DECL_EXPORT ombrix::MovieView* ombrix_create_movie_view(QWidget* parent) {
    // mpv's own window on X11 starts a movie sooner, but its output loads the system's GL
    // driver afresh for each movie and resident memory grows by megabytes a movie; it stays
    // a trial (OMBRIX_MOVIE_OUTPUT=window) until it holds its memory.
    const bool windowAsked = qEnvironmentVariable("OMBRIX_MOVIE_OUTPUT") == QStringLiteral("window");
    if (QGuiApplication::platformName() == QStringLiteral("xcb") && windowAsked)
        return new ombrix::MovieWindow(parent);
    return new ombrix::MoviePlayer(parent);
}
