#pragma once
// `mpMovie`: the media component over libmpv, drawn through mpv's OpenGL render API into a
// window of its own embedded in the main window; pointer movement over it is reported, clicks
// on it are taken and keys stay with the main window.
//
// load() reports the natural size once the first frame is decoded, before anything of the
// movie is drawn (an empty size at once for a file with sound and no picture); the window then sizes and places it and calls play(). Ends, failures and
// sizes of a movie that was stopped or replaced are never reported. The first load makes the
// OpenGL context, without showing anything, while mpv opens the file.

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <string>

#include "movie_view.h"

struct mpv_event;
struct mpv_handle;
struct mpv_render_context;

namespace ombrix {

class MovieSurface;

class MoviePlayer final : public QObject, public MovieView {
    Q_OBJECT

public:
    explicit MoviePlayer(QWidget* parent);
    ~MoviePlayer() override;

    QWidget& widget() override { return *container_; }
    void load(const std::string& path) override;
    void play() override;
    void stop() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Q_INVOKABLE void drainEvents();
    Q_INVOKABLE void frameReady();
    bool createRenderContext();
    void startLoading(const std::string& path);
    void draw();
    void skipFrame();
    void handleVideoReconfig();
    void handleSizeReply(const mpv_event& event);
    void handleFileLoaded();
    void handleEndFile(int reason);
    struct TrackKinds {
        bool video = false;
        bool audio = false;
    };
    TrackKinds trackKinds() const;
    void fail(const QString& reason);

    MovieSurface* surface_ = nullptr;  // owned by container_
    QWidget* container_ = nullptr;  // deleted here, before its parent deletes it
    mpv_handle* mpv_ = nullptr;
    mpv_render_context* renderContext_ = nullptr;
    QTimer sizeWatchdog_;
    bool active_ = false;     // a movie is loaded and its events count
    bool started_ = false;    // its START_FILE arrived: earlier END_FILE events are the old movie's
    bool sizeReported_ = false;
    QSize pendingSize_;           // the sides answered so far for this load
    std::uint64_t loadCount_ = 0;  // tags the size queries, so that an old movie's answer is ignored
};

}  // namespace ombrix
