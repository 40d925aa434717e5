#pragma once
// `mpMovie` drawn through mpv's OpenGL render API inside a QOpenGLWidget, so clicks, keys and
// pointer movement reach Qt like any widget's: the way where mpv cannot draw into a window of
// its own (Wayland, offscreen). Qt then composes the whole window through OpenGL.
//
// load() reports the natural size once the first frame is decoded, before anything of the
// movie is drawn (an empty size at once for a file with sound and no picture); the window then
// sizes and places it and calls play(). Ends, failures and sizes of a movie that was stopped
// or replaced are never reported. mpv's video output needs the widget's GL context, made when
// the widget is first shown inside the visible window: the first load opens the file meanwhile
// and mpv is held before its video output until then.

#include <QOpenGLWidget>
#include <string>

#include "movie_view.h"
#include "mpv_session.h"

struct mpv_render_context;

namespace ombrix {

class MoviePlayer final : public QOpenGLWidget, public MovieView {
    Q_OBJECT

public:
    explicit MoviePlayer(QWidget* parent);
    ~MoviePlayer() override;

    QWidget& widget() override { return *this; }
    bool ownWindow() const override { return false; }
    void load(const std::string& path) override;
    void play() override { session_.play(); }
    void stop() override { session_.stop(); }

protected:
    void initializeGL() override;
    void paintGL() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Q_INVOKABLE void frameReady();

    MpvSession session_;
    mpv_render_context* renderContext_ = nullptr;
};

}  // namespace ombrix
