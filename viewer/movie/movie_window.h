#pragma once
// `mpMovie` drawn by libmpv's own video output into a native child window (its `wid`), on X11:
// the main window keeps its software backing store and Qt composes nothing through OpenGL.
// mpv's window takes no input, so clicks, keys and pointer movement over the movie reach Qt
// as they reach this widget.
//
// Reports as MoviePlayer does: the natural size once the first frame is decoded (empty at once
// for sound alone), then the window places it and calls play(); nothing is reported for a
// movie that was stopped or replaced.

#include <QWidget>
#include <string>

#include "movie_view.h"
#include "mpv_session.h"

namespace ombrix {

class MovieWindow final : public QWidget, public MovieView {
    Q_OBJECT

public:
    explicit MovieWindow(QWidget* parent);

    QWidget& widget() override { return *this; }
    bool ownWindow() const override { return true; }
    void load(const std::string& path) override { session_.load(path); }
    void play() override { session_.play(); }
    void stop() override { session_.stop(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MpvSession session_;
};

}  // namespace ombrix
