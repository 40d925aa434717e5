#include "movie_window.h"

#include <QMouseEvent>

namespace ombrix {

namespace {

// Made before the player, which needs the window's id before its first load.
QWidget& madeNative(QWidget& widget) {
    widget.setAttribute(Qt::WA_NativeWindow);
    // mpv's window covers this one whole: nothing of Qt's is painted here.
    widget.setAttribute(Qt::WA_NoSystemBackground);
    widget.setAttribute(Qt::WA_OpaquePaintEvent);
    widget.winId();
    return widget;
}

std::vector<MpvSession::Option> windowOptions(QWidget& widget) {
    return {
        {"wid", std::to_string(madeNative(widget).winId())},
        // mpv's OpenGL output refuses Mesa's software renderer unless told; without it, mpv
        // falls back to outputs that scale on the CPU.
        {"gpu-sw", "yes"},
        // The window is an X11 one: probing Wayland's outputs first only makes libwayland
        // complain on stderr where no compositor runs.
        {"gpu-context", "x11egl"},
        // One output for the whole show: made again for each movie, it loaded and unloaded
        // the GL driver each time, and resident memory grew with every movie. Between movies
        // this widget, and so mpv's window inside it, is hidden.
        {"force-window", "yes"},
    };
}

}  // namespace

MovieWindow::MovieWindow(QWidget* parent) : QWidget(parent), session_(windowOptions(*this), false) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    hide();
    session_.reportTo(*this, [this] { hide(); });
}

void MovieWindow::paintEvent(QPaintEvent* /*event*/) {}

void MovieWindow::mouseMoveEvent(QMouseEvent* event) {
    if (onPointerMoved) onPointerMoved(event->position());
    QWidget::mouseMoveEvent(event);
}

// Clicks here are not the window's: taken so that they never reach it.
void MovieWindow::mousePressEvent(QMouseEvent* event) { event->accept(); }
void MovieWindow::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace ombrix
