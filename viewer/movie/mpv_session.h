#pragma once
// The libmpv player behind both ways of drawing a movie: its options, loading, playing and
// stopping, and the events it turns into the component's reports (natural size, end, failure).
// How the frames reach the screen is the drawing widget's.

#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "movie_view.h"

struct mpv_event;
struct mpv_handle;

namespace ombrix {

class MpvSession final : public QObject {
    Q_OBJECT

public:
    using Option = std::pair<const char*, std::string>;

    // A player with the common options plus `extraOptions` (applied after, so they win). With
    // `holdLoads`, each load waits once its file is open until release() (the video output
    // needs something its owner makes meanwhile). Fixes malloc's mapping threshold for the
    // whole process, so that the player's freed buffers leave it.
    MpvSession(const std::vector<Option>& extraOptions, bool holdLoads);
    ~MpvSession() override;

    mpv_handle* handle() const { return mpv_; }
    // Loads `path` paused; onNaturalSize or onFailed follows on this thread.
    void load(const std::string& path);
    // Starts playback of the loaded movie.
    void play();
    // Stops and releases whatever is loaded; nothing more is reported for it.
    void stop();
    // Lets held and later loads go on to their video output.
    void release();
    // True once the natural size of the current load has been reported.
    bool sized() const { return sizeReported_; }
    // Ends the current load with onFailed(reason), if one is active.
    void fail(const QString& reason);

    std::function<void(QSize pixels)> onNaturalSize;
    std::function<void()> onEnded;
    std::function<void(const QString& reason)> onFailed;
    // The current load stopped, by stop() or by a failure: the drawing widget hides.
    std::function<void()> onStopped;

    // Passes the reports on to `view`'s handlers as they are when each report comes, and runs
    // `stopped` when the movie stops: the wiring both of the show's movie views share.
    void reportTo(MovieView& view, std::function<void()> stopped) {
        onNaturalSize = [&view](QSize pixels) {
            if (view.onNaturalSize) view.onNaturalSize(pixels);
        };
        onEnded = [&view] {
            if (view.onEnded) view.onEnded();
        };
        onFailed = [&view](const QString& reason) {
            if (view.onFailed) view.onFailed(reason);
        };
        onStopped = std::move(stopped);
    }

private:
    Q_INVOKABLE void drainEvents();
    // Refuses a load whose frames pass the decode budget, or holds or releases it.
    void handlePreloaded(std::uint64_t hook);
    void holdOrRelease(std::uint64_t hook);
    void releaseHeldHook();
    void handleVideoReconfig();
    void handleSizeReply(const mpv_event& event);
    void handleFileLoaded();
    void handleEndFile(int reason);
    void reportSize(QSize pixels);

    mpv_handle* mpv_ = nullptr;
    QTimer sizeWatchdog_;
    bool holdLoads_;
    bool active_ = false;     // a movie is loaded and its events count
    bool started_ = false;    // its START_FILE arrived: earlier END_FILE events are the old movie's
    bool sizeReported_ = false;
    QSize pendingSize_;            // the sides answered so far for this load
    std::uint64_t loadCount_ = 0;  // tags the size queries, so that an old movie's answer is ignored
    std::optional<std::uint64_t> heldHook_;  // a load waiting for release()
};

}  // namespace ombrix
