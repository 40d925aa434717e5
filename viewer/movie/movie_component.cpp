// The module's entry point: mpv draws into a window of its own where the platform has such
// windows to give it (X11); elsewhere through OpenGL inside the show's window.
#include <QGuiApplication>

#include "movie_player.h"
#include "movie_window.h"

extern "C" Q_DECL_EXPORT ombrix::MovieView* ombrix_create_movie_view(QWidget* parent) {
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) return new ombrix::MovieWindow(parent);
    return new ombrix::MoviePlayer(parent);
}
