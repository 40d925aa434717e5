#include "mpv_session.h"

#include <mpv/client.h>

#include <QCoreApplication>
#include <algorithm>
#include <clocale>
#include <cstring>
#include <limits>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ombrix {

namespace {

// A movie whose first frame has not arrived by then cannot be shown.
constexpr auto kSizeTimeout = std::chrono::seconds(15);

// Replies to the size queries carry the load they belong to and the side they give.
constexpr std::uint64_t kWidthReply = 0;
constexpr std::uint64_t kHeightReply = 1;
std::uint64_t replyTag(std::uint64_t load, std::uint64_t side) { return load * 2 + side; }

// glibc's own starting value, held fixed.
constexpr int kMmapThresholdBytes = 128 * 1024;

// Once a large mapped block is freed, glibc raises its mapping threshold (and the trim
// threshold with it) to that block's size: later buffers of that size come from the arena of
// the thread that asks, and each arena keeps the freed top of up to twice that resident. The
// player's threads, new with each movie, leave megabytes so in one arena after another; a
// fixed threshold hands such buffers back when they are freed.
void holdMmapThreshold() {
#ifdef __GLIBC__
    // glibc takes the main arena's lock for it; other threads see the new value at their next
    // large allocation.
    mallopt(M_MMAP_THRESHOLD, kMmapThresholdBytes);  // NOLINT(concurrency-mt-unsafe)
#endif
}

// The reports are translated under the context the catalogues know them by.
QString text(const char* source) { return QCoreApplication::translate("ombrix::MoviePlayer", source); }

void onMpvWakeup(void* session) {
    QMetaObject::invokeMethod(static_cast<QObject*>(session), "drainEvents", Qt::QueuedConnection);
}

}  // namespace

MpvSession::MpvSession(const std::vector<Option>& extraOptions, bool holdLoads) : holdLoads_(holdLoads) {
    // libmpv parses numbers with the C locale and refuses to start under any other. The
    // threads that may run meanwhile decode pictures and read settings with parsers of their
    // own that never consult the C locale.
    std::setlocale(LC_NUMERIC, "C");  // NOLINT(concurrency-mt-unsafe)
    holdMmapThreshold();
    mpv_ = mpv_create();
    const Option options[] = {
        {"ao", "pulse,alsa,null"},  // without a null fallback a silent machine ends movies in error
        {"hwdec", "no"},
        {"idle", "yes"},
        {"keep-open", "no"},
        {"osc", "no"},
        // The fitting table places the movie; "screen size" stretches it to the whole screen.
        {"keepaspect", "no"},
        {"osd-level", "0"},
        // The show takes every key, click and movement; mpv takes none of them.
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"input-cursor", "no"},
        {"cursor-autohide", "no"},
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
    for (const auto& [name, value] : options) mpv_set_option_string(mpv_, name, value.c_str());
    for (const auto& [name, value] : extraOptions) mpv_set_option_string(mpv_, name, value.c_str());
    mpv_initialize(mpv_);
    if (holdLoads_) mpv_hook_add(mpv_, 0, "on_preloaded", 0);
    mpv_set_wakeup_callback(mpv_, onMpvWakeup, this);

    sizeWatchdog_.setSingleShot(true);
    sizeWatchdog_.setInterval(kSizeTimeout);
    connect(&sizeWatchdog_, &QTimer::timeout, this, [this] { fail(text(QT_TRANSLATE_NOOP("ombrix::MoviePlayer", "no picture arrived"))); });
}

MpvSession::~MpvSession() {
    releaseHeldHook();
    mpv_terminate_destroy(mpv_);
}

void MpvSession::load(const std::string& path) {
    stop();
    ++loadCount_;
    active_ = true;
    sizeWatchdog_.start();
    mpv_set_property_string(mpv_, "pause", "yes");
    const char* command[] = {"loadfile", path.c_str(), "replace", nullptr};
    mpv_command(mpv_, command);
}

void MpvSession::play() { mpv_set_property_string(mpv_, "pause", "no"); }

void MpvSession::stop() {
    sizeWatchdog_.stop();
    active_ = false;
    started_ = false;
    sizeReported_ = false;
    if (onStopped) onStopped();
    const char* command[] = {"stop", nullptr};
    mpv_command(mpv_, command);
}

void MpvSession::release() {
    holdLoads_ = false;
    releaseHeldHook();
}

void MpvSession::holdOrRelease(std::uint64_t hook) {
    if (!holdLoads_) {
        mpv_hook_continue(mpv_, hook);
        return;
    }
    releaseHeldHook();  // an older load's, which no longer matters
    heldHook_ = hook;
}

void MpvSession::releaseHeldHook() {
    if (heldHook_) mpv_hook_continue(mpv_, *std::exchange(heldHook_, std::nullopt));
}

void MpvSession::drainEvents() {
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

void MpvSession::handleFileLoaded() {
    const TrackKinds kinds = trackKinds();
    if (kinds.video) return;  // its size follows with the first frame
    if (!kinds.audio) {
        fail(text(QT_TRANSLATE_NOOP("ombrix::MoviePlayer", "the file holds neither picture nor sound")));
        return;
    }
    // Sound alone: no frame will come, so it is reported at once with nothing to show.
    reportSize(QSize());
}

void MpvSession::handleVideoReconfig() {
    if (sizeReported_ || !started_) return;
    // Asked without waiting: mpv's core may be waiting for its first frame to be taken, which
    // happens on this thread.
    pendingSize_ = QSize();
    mpv_get_property_async(mpv_, replyTag(loadCount_, kWidthReply), "dwidth", MPV_FORMAT_INT64);
    mpv_get_property_async(mpv_, replyTag(loadCount_, kHeightReply), "dheight", MPV_FORMAT_INT64);
}

void MpvSession::handleSizeReply(const mpv_event& event) {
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
    reportSize(pendingSize_);
}

void MpvSession::reportSize(QSize pixels) {
    sizeReported_ = true;
    sizeWatchdog_.stop();
    if (onNaturalSize) onNaturalSize(pixels);
}

void MpvSession::handleEndFile(int reason) {
    if (reason == MPV_END_FILE_REASON_EOF) {
        active_ = false;
        if (onEnded) onEnded();
    } else if (reason == MPV_END_FILE_REASON_ERROR) {
        fail(text(QT_TRANSLATE_NOOP("ombrix::MoviePlayer", "the file cannot be played")));
    }
}

MpvSession::TrackKinds MpvSession::trackKinds() const {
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

void MpvSession::fail(const QString& reason) {
    if (!active_) return;
    stop();
    if (onFailed) onFailed(reason);
}

}  // namespace ombrix
