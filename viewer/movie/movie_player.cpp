#include "movie_player.h"

#include <mpv/client.h>
#include <mpv/render_gl.h>

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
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

MoviePlayer::MoviePlayer(QWidget* parent) : QOpenGLWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    hide();

    // libmpv parses numbers with the C locale and refuses to start under any other. The
    // threads that may run meanwhile decode pictures and read settings with parsers of their
    // own that never consult the C locale.
    std::setlocale(LC_NUMERIC, "C");  // NOLINT(concurrency-mt-unsafe)
    mpv_ = mpv_create();
    const std::pair<const char*, const char*> options[] = {
        {"vo", "libmpv"},
        {"ao", "pulse,alsa,null"},  // without a null fallback a silent machine ends movies in error
        {"hwdec", "no"},
        {"idle", "yes"},
        {"keep-open", "no"},
        {"osc", "no"},
        // The fitting table places the movie; "screen size" stretches it to the whole screen.
        {"keepaspect", "no"},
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
    releaseHeldHook();
    makeCurrent();
    if (renderContext_) mpv_render_context_free(renderContext_);
    doneCurrent();
    mpv_terminate_destroy(mpv_);
}

void MoviePlayer::load(const std::string& path) {
    stop();
    ++loadCount_;
    active_ = true;
    sizeWatchdog_.start();
    // mpv opens the file on its own thread while the context is made.
    mpv_set_property_string(mpv_, "pause", "yes");
    const char* command[] = {"loadfile", path.c_str(), "replace", nullptr};
    mpv_command(mpv_, command);
    if (renderContext_) return;
    // A one-pixel stand-in that paints the background: showing it creates the GL context.
    setGeometry(0, 0, 1, 1);
    show();
}

void MoviePlayer::play() { mpv_set_property_string(mpv_, "pause", "no"); }

void MoviePlayer::stop() {
    sizeWatchdog_.stop();
    active_ = false;
    started_ = false;
    sizeReported_ = false;
    hide();
    const char* command[] = {"stop", nullptr};
    mpv_command(mpv_, command);
}

void MoviePlayer::initializeGL() {
    mpv_opengl_init_params glInit{procAddress, nullptr};
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glInit},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&renderContext_, mpv_, params) < 0) {
        renderContext_ = nullptr;
        releaseHeldHook();
        fail(tr("no OpenGL rendering available"));
        return;
    }
    mpv_render_context_set_update_callback(renderContext_, onMpvUpdate, this);
    releaseHeldHook();
}

void MoviePlayer::holdOrRelease(std::uint64_t hook) {
    if (renderContext_) {
        mpv_hook_continue(mpv_, hook);
        return;
    }
    releaseHeldHook();  // an older load's, which no longer matters
    heldHook_ = hook;
}

void MoviePlayer::releaseHeldHook() {
    if (heldHook_) mpv_hook_continue(mpv_, *std::exchange(heldHook_, std::nullopt));
}

void MoviePlayer::paintGL() {
    if (!renderContext_ || !sizeReported_) {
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
    if (sizeReported_) {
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

void MoviePlayer::drainEvents() {
    while (mpv_) {
        const mpv_event* event = mpv_wait_event(mpv_, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        if (event->event_id == MPV_EVENT_HOOK) {
            holdOrRelease(static_cast<const mpv_event_hook*>(event->data)->id);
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

// Clicks here are not the window's: taken so that they never reach it.
void MoviePlayer::mousePressEvent(QMouseEvent* event) { event->accept(); }
void MoviePlayer::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace ombrix

extern "C" Q_DECL_EXPORT ombrix::MovieView* ombrix_create_movie_view(QWidget* parent) {
    return new ombrix::MoviePlayer(parent);
}
