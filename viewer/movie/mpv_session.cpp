#include "mpv_session.h"

#include <alsa/asoundlib.h>
#include <mpv/client.h>

#include <QCoreApplication>
#include <algorithm>
#include <clocale>
#include <cstring>
#include <limits>

#include "decode_cost.h"
#include "mpv_tracks.h"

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

// libasound writes each failure to find a sound device to stderr; mpv then falls back to the
// next output (null at last), so the lines say nothing to the user.
void ignoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                     const char* /*format*/, ...) {}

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
    snd_lib_error_set_handler(ignoreAlsaError);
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
        // The show plays the listed file and nothing else: no user or folder configuration, no
        // playlist, archive, EDL or stream the file names, no file found beside it, and no
        // network protocol for a demuxer's nested opens.
        {"config", "no"},
        {"use-filedir-conf", "no"},
        {"resume-playback", "no"},
        {"access-references", "no"},
        {"load-unsafe-playlists", "no"},
        {"ordered-chapters", "no"},
        {"autoload-files", "no"},
        {"sub-auto", "no"},
        {"audio-file-auto", "no"},
        {"cover-art-auto", "no"},
        {"demuxer-lavf-o", "protocol_whitelist=none"},
        // A frame larger than the decode budget is refused by the decoder itself, whatever the
        // container declared.
        {"vd-lavc-o", "max_pixels=" + std::to_string(kMaxMovieFramePixels)},
    };
    for (const auto& [name, value] : options) mpv_set_option_string(mpv_, name, value.c_str());
    for (const auto& [name, value] : extraOptions) mpv_set_option_string(mpv_, name, value.c_str());
    mpv_initialize(mpv_);
    // Each load stops once its file is open, before its decoders are made: its frame size is
    // judged there, and a held load waits there.
    mpv_hook_add(mpv_, 0, "on_preloaded", 0);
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
            handlePreloaded(static_cast<const mpv_event_hook*>(event->data)->id);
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

void MpvSession::handlePreloaded(std::uint64_t hook) {
    if (active_ && started_) {
        const MpvTracks tracks = readTracks(mpv_);
        const std::string refusal = movieRefusal(tracks.widest, tracks.tallest);
        if (!refusal.empty()) {
            // Stopped first, so that going on from the hook ends the load before any decoder.
            fail(QString::fromStdString(refusal));
            mpv_hook_continue(mpv_, hook);
            return;
        }
    }
    holdOrRelease(hook);
}

void MpvSession::handleFileLoaded() {
    const MpvTracks tracks = readTracks(mpv_);
    if (tracks.video) return;  // its size follows with the first frame
    if (!tracks.audio) {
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

void MpvSession::fail(const QString& reason) {
    if (!active_) return;
    stop();
    if (onFailed) onFailed(reason);
}

}  // namespace ombrix
