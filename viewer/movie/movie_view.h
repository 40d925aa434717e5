#pragma once
// `mpMovie` as the window sees it: the media component's interface. The component itself
// (libmpv, and OpenGL where mpv cannot have a window of its own) lives in a module loaded only
// for a folder that holds movies, so a show of pictures starts without it.

#include <QPointF>
#include <QSize>
#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace ombrix {

class MovieView {
public:
    virtual ~MovieView() = default;
    // The widget to place, show, hide and raise; it reports no clicks of its own.
    virtual QWidget& widget() = 0;
    // True when the movie is drawn in a native window of its own, above every sibling that is
    // not native too: what must show over it has to be made native.
    virtual bool ownWindow() const = 0;
    // Loads `path` (raw bytes) paused; onNaturalSize or onFailed follows on the UI thread.
    virtual void load(const std::string& path) = 0;
    // Starts playback of the loaded movie.
    virtual void play() = 0;
    // Stops and releases whatever is loaded; nothing more is reported for it.
    virtual void stop() = 0;

    // An empty size for a file with sound and no picture: it plays with nothing to place.
    std::function<void(QSize pixels)> onNaturalSize;
    std::function<void()> onEnded;
    std::function<void(const QString& reason)> onFailed;
    // Pointer movement over the movie, in pixels relative to its top-left corner.
    std::function<void(QPointF position)> onPointerMoved;
};

// The module's entry point: a new component as a child of `parent`.
using CreateMovieView = MovieView* (*)(QWidget* parent);
inline constexpr const char* kCreateMovieViewSymbol = "ombrix_create_movie_view";

// Loads the module from beside the program and makes the component; nullptr with `error`
// filled when the module cannot be loaded.
MovieView* loadMovieView(QWidget* parent, QString& error);

}  // namespace ombrix
