#include "movie_player.h"

#include "movie_surface.h"

#include <mpv/client.h>
#include <mpv/render_gl.h>

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QWidget>
#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace ombrix {

namespace {

// A movie whose first frame has not arrived by then cannot be shown.
constexpr auto kSizeTimeout = std::chrono::seconds(15);

// Replies to the size queries carry the load they belong to and the side they give.
constexpr std::uint64_t kWidthReply = 0;
constexpr std::uint64_t kHeightReply = 1;
std::uint64_t replyTag(std::uint64_t load, std::uint64_t side) { return load * 2 + side; }

void* procAddress(void*, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(QByteArray(name))) : nullptr;
}

void onMpvWakeup(void* player) {
    QMetaObject::invokeMethod(static_cast<QObject*>(player), "drainEvents", Qt::QueuedConnection);
}

void onMpvUpdate(void* player) {
    QMetaObject::invokeMethod(static_cast<QObject*>(player), "frameReady", Qt::QueuedConnection);
}

}  // namespace

MoviePlayer::MoviePlayer(QWidget* parent) : QObject(parent), surface_(new MovieSurface) {
    // Made after this object, so that the parent deletes this one first and the render
    // context is freed while its window still exists.
    container_ = QWidget::createWindowContainer(surface_, parent);
    container_->setFocusPolicy(Qt::NoFocus);
    container_->installEventFilter(this);
    container_->hide();
    surface_->onExposed = [this] { draw(); };
    surface_->onPointerMoved = [this](QPointF at) {
        if (onPointerMoved) onPointerMoved(at);
    };

    // libmpv parses numbers with the C locale.
    std::setlocale(LC_NUMERIC, "C");
    mpv_ = mpv_create();
    const std::pair<const char*, const char*> options[] = {
        {"vo", "libmpv"},
        {"ao", "pulse,alsa,null"},  // without a null fallback a silent machine ends movies in error
        {"hwdec", "no"},
        {"idle", "yes"},
        {"keep-open", "no"},
        {"osc", "no"},
        {"osd-level", "0"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"audio-display", "no"},
        {"gpu-hwdec-interop", "no"},
        {"terminal", "no"},
        // mpv's own scripts only serve its player: they start interpreters and hold up each
        // load with hooks, on the cores that decode the first frame.
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
    };
    for (const auto& [name, value] : options) mpv_set_option_string(mpv_, name, value);
    mpv_initialize(mpv_);
    // Holds each load, once the file is open, until this thread has answered: the video output
    // made right after needs the render context, which the first load makes meanwhile.
    mpv_hook_add(mpv_, 0, "on_preloaded", 0);
    mpv_set_wakeup_callback(mpv_, onMpvWakeup, this);

    sizeWatchdog_.setSingleShot(true);
    sizeWatchdog_.setInterval(kSizeTimeout);
    connect(&sizeWatchdog_, &QTimer::timeout, this, [this] { fail(tr("no picture arrived")); });
}

MoviePlayer::~MoviePlayer() {
    if (renderContext_) {
        surface_->makeCurrent();
        mpv_render_context_free(renderContext_);
        surface_->doneCurrent();
    }
    mpv_terminate_destroy(mpv_);
    delete container_;
}

void MoviePlayer::load(const std::string& path) {
    stop();
    ++loadCount_;
    active_ = true;
    sizeWatchdog_.start();
    // mpv opens the file on its own thread while the context is made here.
    startLoading(path);
    if (renderContext_ || createRenderContext()) return;
    // Reported from the event loop, as every other outcome of a load.
    QMetaObject::invokeMethod(
        this, [this, load = loadCount_] {
            if (load == loadCount_) fail(tr("no OpenGL rendering available"));
        },
        Qt::QueuedConnection);
}

bool MoviePlayer::eventFilter(QObject* watched, QEvent* event) {
    // A container placed before its first showing places the movie as if the main window held
    // it directly; once shown it holds the movie in a native window of its own, where the
    // movie belongs at its origin.
    if (watched == container_ && event->type() == QEvent::ShowToParent &&
        surface_->parent() == container_->windowHandle())
        surface_->setGeometry(container_->rect());
    return false;
}

void MoviePlayer::startLoading(const std::string& path) {
    mpv_set_property_string(mpv_, "pause", "yes");
    const char* command[] = {"loadfile", path.c_str(), "replace", nullptr};
    mpv_command(mpv_, command);
}

void MoviePlayer::play() { mpv_set_property_string(mpv_, "pause", "no"); }

void MoviePlayer::stop() {
    sizeWatchdog_.stop();
    active_ = false;
    started_ = false;
    sizeReported_ = false;
    container_->hide();
    const char* command[] = {"stop", nullptr};
    mpv_command(mpv_, command);
}

bool MoviePlayer::createRenderContext() {
    if (!surface_->makeCurrent()) return false;
    mpv_opengl_init_params glInit{procAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&renderContext_, mpv_, params) < 0) renderContext_ = nullptr;
    surface_->doneCurrent();
    if (renderContext_) mpv_render_context_set_update_callback(renderContext_, onMpvUpdate, this);
    return renderContext_ != nullptr;
}

void MoviePlayer::draw() {
    if (!surface_->isExposed() || !surface_->makeCurrent()) return;
    const qreal ratio = surface_->devicePixelRatio();
    const int width = static_cast<int>(surface_->width() * ratio);
    const int height = static_cast<int>(surface_->height() * ratio);
    if (renderContext_ && sizeReported_) {
        mpv_opengl_fbo fbo{static_cast<int>(surface_->context()->defaultFramebufferObject()), width, height, 0};
        int flipY = 1;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
            {MPV_RENDER_PARAM_FLIP_Y, &flipY},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        mpv_render_context_render(renderContext_, params);
    } else {
        const QColor background = container_->parentWidget()->palette().color(QPalette::Window);
        QOpenGLFunctions* gl = surface_->context()->functions();
        gl->glClearColor(background.redF(), background.greenF(), background.blueF(), 1.0F);
        gl->glClear(GL_COLOR_BUFFER_BIT);
    }
    surface_->swapBuffers();
    surface_->doneCurrent();
}

void MoviePlayer::frameReady() {
    if (sizeReported_ && surface_->isExposed()) {
        draw();
        return;
    }
    skipFrame();
}

// Not on screen yet. Drawing would be for nothing, but until the frame is taken mpv's core
// waits for it (up to 200 ms) and the size asked for meanwhile cannot arrive. Once placed,
// mpv draws it again.
void MoviePlayer::skipFrame() {
    if (!renderContext_ || !(mpv_render_context_update(renderContext_) & MPV_RENDER_UPDATE_FRAME)) return;
    if (!surface_->makeCurrent()) return;
    mpv_opengl_fbo fbo{static_cast<int>(surface_->context()->defaultFramebufferObject()), 1, 1, 0};
    int skip = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_SKIP_RENDERING, &skip},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(renderContext_, params);
    surface_->doneCurrent();
}

void MoviePlayer::drainEvents() {
    while (mpv_) {
        const mpv_event* event = mpv_wait_event(mpv_, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        // Answered only here, on the thread that made the render context, so never before it.
        if (event->event_id == MPV_EVENT_HOOK) {
            mpv_hook_continue(mpv_, static_cast<const mpv_event_hook*>(event->data)->id);
            continue;
        }
        if (!active_) continue;
        switch (event->event_id) {
            case MPV_EVENT_START_FILE: started_ = true; break;
            case MPV_EVENT_FILE_LOADED: handleFileLoaded(); break;
            case MPV_EVENT_VIDEO_RECONFIG: handleVideoReconfig(); break;
            case MPV_EVENT_GET_PROPERTY_REPLY: handleSizeReply(*event); break;
            case MPV_EVENT_END_FILE:
                if (started_) handleEndFile(static_cast<const mpv_event_end_file*>(event->data)->reason);
                break;
            default: break;
        }
    }
}

void MoviePlayer::handleFileLoaded() {
    const TrackKinds kinds = trackKinds();
    if (kinds.video) return;  // its size follows with the first frame
    if (!kinds.audio) {
        fail(tr("the file holds neither picture nor sound"));
        return;
    }
    // Sound alone: no frame will come, so it is reported at once with nothing to show.
    sizeReported_ = true;
    sizeWatchdog_.stop();
    if (onNaturalSize) onNaturalSize(QSize());
}

void MoviePlayer::handleVideoReconfig() {
    if (sizeReported_ || !started_) return;
    // Asked without waiting: mpv's core may be waiting for its first frame to be taken, which
    // happens on this thread.
    pendingSize_ = QSize();
    mpv_get_property_async(mpv_, replyTag(loadCount_, kWidthReply), "dwidth", MPV_FORMAT_INT64);
    mpv_get_property_async(mpv_, replyTag(loadCount_, kHeightReply), "dheight", MPV_FORMAT_INT64);
}

void MoviePlayer::handleSizeReply(const mpv_event& event) {
    if (sizeReported_ || event.reply_userdata / 2 != loadCount_) return;
    const auto* property = static_cast<const mpv_event_property*>(event.data);
    std::int64_t value = 0;
    if (event.error >= 0 && property->format == MPV_FORMAT_INT64) value = *static_cast<std::int64_t*>(property->data);
    const int side = static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
    if (event.reply_userdata % 2 == kWidthReply)
        pendingSize_.setWidth(side);
    else
        pendingSize_.setHeight(side);
    // Both sides needed; a size not known yet is asked again at the next reconfiguration.
    if (pendingSize_.width() <= 0 || pendingSize_.height() <= 0) return;
    sizeReported_ = true;
    sizeWatchdog_.stop();
    if (onNaturalSize) onNaturalSize(pendingSize_);
}

void MoviePlayer::handleEndFile(int reason) {
    if (reason == MPV_END_FILE_REASON_EOF) {
        active_ = false;
        if (onEnded) onEnded();
    } else if (reason == MPV_END_FILE_REASON_ERROR) {
        fail(tr("the file cannot be played"));
    }
}

MoviePlayer::TrackKinds MoviePlayer::trackKinds() const {
    mpv_node tracks{};
    TrackKinds kinds;
    if (mpv_get_property(mpv_, "track-list", MPV_FORMAT_NODE, &tracks) < 0) return kinds;
    if (tracks.format == MPV_FORMAT_NODE_ARRAY) {
        for (int i = 0; i < tracks.u.list->num; ++i) {
            const mpv_node& track = tracks.u.list->values[i];
            if (track.format != MPV_FORMAT_NODE_MAP) continue;
            for (int k = 0; k < track.u.list->num; ++k) {
                const mpv_node& value = track.u.list->values[k];
                if (std::strcmp(track.u.list->keys[k], "type") != 0 || value.format != MPV_FORMAT_STRING) continue;
                kinds.video = kinds.video || std::strcmp(value.u.string, "video") == 0;
                kinds.audio = kinds.audio || std::strcmp(value.u.string, "audio") == 0;
            }
        }
    }
    mpv_free_node_contents(&tracks);
    return kinds;
}

void MoviePlayer::fail(const QString& reason) {
    if (!active_) return;
    stop();
    if (onFailed) onFailed(reason);
}

}  // namespace ombrix

extern "C" Q_DECL_EXPORT ombrix::MovieView* ombrix_create_movie_view(QWidget* parent) {
    return new ombrix::MoviePlayer(parent);
}
