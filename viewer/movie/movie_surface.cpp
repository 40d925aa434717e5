#include "movie_surface.h"

#include <QExposeEvent>
#include <QMouseEvent>
#include <QOpenGLContext>

namespace ombrix {

MovieSurface::MovieSurface() {
    setSurfaceType(QSurface::OpenGLSurface);
    // Keys stay with the main window, whose focus widget and key preview take them; a click on
    // the movie must not move the focus here.
    setFlag(Qt::WindowDoesNotAcceptFocus);
}

MovieSurface::~MovieSurface() { delete context_; }

bool MovieSurface::makeCurrent() {
    if (!context_) {
        context_ = new QOpenGLContext;
        context_->setFormat(requestedFormat());
        if (!context_->create()) return false;
        // Until the window is on screen the context is current on a stand-in, so that the
        // native window is made by its embedding, in its place.
        offscreen_.setFormat(context_->format());
        offscreen_.create();
    }
    if (!context_->isValid()) return false;
    return isExposed() ? context_->makeCurrent(this) : context_->makeCurrent(&offscreen_);
}

void MovieSurface::swapBuffers() {
    if (isExposed()) context_->swapBuffers(this);
}

void MovieSurface::doneCurrent() { context_->doneCurrent(); }

void MovieSurface::exposeEvent(QExposeEvent* /*event*/) {
    if (isExposed() && onExposed) onExposed();
}

void MovieSurface::mouseMoveEvent(QMouseEvent* event) {
    if (onPointerMoved) onPointerMoved(event->position());
    event->accept();
}

// Clicks on the movie are not the show's: taken here so that they never reach it.
void MovieSurface::mousePressEvent(QMouseEvent* event) { event->accept(); }
void MovieSurface::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void MovieSurface::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

}  // namespace ombrix
