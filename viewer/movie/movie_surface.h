#pragma once
// The window a movie is drawn in: a native child window with an OpenGL context of its own, so
// that the main window around it keeps composing in software. On software OpenGL, letting one
// OpenGL widget into the main window made Qt compose the whole window through OpenGL, which
// cost more than half a second before the first frame.

#include <QOffscreenSurface>
#include <QWindow>
#include <functional>

class QOpenGLContext;

namespace ombrix {

class MovieSurface final : public QWindow {
public:
    MovieSurface();
    ~MovieSurface() override;

    // Makes the context current, on this window once it is on screen and on a stand-in surface
    // before; creates the context on first use. False when no OpenGL context can be had.
    bool makeCurrent();
    // Shows what was drawn since makeCurrent().
    void swapBuffers();
    void doneCurrent();
    QOpenGLContext* context() const { return context_; }

    // Called when the window needs drawing again.
    std::function<void()> onExposed;
    // Pointer movement, in pixels relative to the window's top-left corner.
    std::function<void(QPointF position)> onPointerMoved;

protected:
    void exposeEvent(QExposeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QOpenGLContext* context_ = nullptr;
    QOffscreenSurface offscreen_;
};

}  // namespace ombrix
