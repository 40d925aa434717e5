#include "movie_player.h"

#include <mpv/client.h>
#include <mpv/render_gl.h>

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace ombrix {

namespace {

void* procAddress(void*, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(QByteArray(name))) : nullptr;
}

void onMpvUpdate(void* player) {
    QMetaObject::invokeMethod(static_cast<QObject*>(player), "frameReady", Qt::QueuedConnection);
}

}  // namespace

// Each load is held once its file is open: the video output made right after needs the
// render context, which the first load makes meanwhile.
MoviePlayer::MoviePlayer(QWidget* parent) : QOpenGLWidget(parent), session_({{"vo", "libmpv"}}, true) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    hide();
    session_.reportTo(*this, [this] { hide(); });
}

MoviePlayer::~MoviePlayer() {
    makeCurrent();
    if (renderContext_) mpv_render_context_free(renderContext_);
    doneCurrent();
}

void MoviePlayer::load(const std::string& path) {
    // mpv opens the file on its own thread while the context is made.
    session_.load(path);
    if (renderContext_) return;
    // A one-pixel stand-in that paints the background: showing it creates the GL context.
    setGeometry(0, 0, 1, 1);
    show();
}

void MoviePlayer::initializeGL() {
    mpv_opengl_init_params glInit{procAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&renderContext_, session_.handle(), params) < 0) {
        renderContext_ = nullptr;
        session_.release();
        session_.fail(tr("no OpenGL rendering available"));
        return;
    }
    mpv_render_context_set_update_callback(renderContext_, onMpvUpdate, this);
    session_.release();
}

void MoviePlayer::paintGL() {
    if (!renderContext_ || !session_.sized()) {
        const QColor background = parentWidget()->palette().color(QPalette::Window);
        QOpenGLFunctions* gl = context()->functions();
        gl->glClearColor(background.redF(), background.greenF(), background.blueF(), 1.0F);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()), static_cast<int>(width() * ratio),
                       static_cast<int>(height() * ratio), 0};
    int flipY = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(renderContext_, params);
}

void MoviePlayer::frameReady() {
    if (session_.sized()) {
        update();
        return;
    }
    // Not placed yet. A repaint would only compose the whole window again, for nothing. The
    // frame is taken without drawing it: until it is, mpv's core waits for it (up to 200 ms)
    // and the size asked for meanwhile cannot arrive. Once placed, mpv draws it again.
    if (!renderContext_ || !(mpv_render_context_update(renderContext_) & MPV_RENDER_UPDATE_FRAME)) return;
    makeCurrent();
    mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()), 1, 1, 0};
    int skip = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_SKIP_RENDERING, &skip},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(renderContext_, params);
    doneCurrent();
}

void MoviePlayer::mouseMoveEvent(QMouseEvent* event) {
    if (onPointerMoved) onPointerMoved(event->position());
    QOpenGLWidget::mouseMoveEvent(event);
}

// Clicks here are not the window's: taken so that they never reach it.
void MoviePlayer::mousePressEvent(QMouseEvent* event) { event->accept(); }
void MoviePlayer::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace ombrix
