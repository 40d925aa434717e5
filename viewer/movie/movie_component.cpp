// The module's entry point: mpv draws into a window of its own where the platform has such
// windows to give it (X11); elsewhere through OpenGL inside the show's window.
#include <QGuiApplication>

#include "movie_player.h"
#include "movie_window.h"

extern "C" Q_DECL_EXPORT ombrix::MovieView* ombrix_create_movie_view(QWidget* parent) {
    // OMBRIX_MOVIE_OUTPUT=render keeps the render API's way on X11 too: the leak soak runs it,
    // as mpv's own output loads and unloads the system's GL driver for each movie, and the
    // leak checker cannot name what that driver keeps.
    const bool renderAsked = qEnvironmentVariable("OMBRIX_MOVIE_OUTPUT") == QStringLiteral("render");
    if (QGuiApplication::platformName() == QStringLiteral("xcb") && !renderAsked)
        return new ombrix::MovieWindow(parent);
    return new ombrix::MoviePlayer(parent);
}
