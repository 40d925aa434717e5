#pragma once
// `mpMovie`: the media component over libmpv, drawn through mpv's OpenGL render API
// inside a QOpenGLWidget, so clicks, keys and pointer movement reach Qt like any widget's.
//
// load() reports the natural size once the first frame is decoded, before anything of the
// movie is drawn (an empty size at once for a file with sound and no picture); the window then sizes and places it and calls play(). Ends, failures and
// sizes of a movie that was stopped or replaced are never reported. mpv's video output needs
// the widget's GL context, made when the widget is first shown inside the visible window: the
// first load opens the file meanwhile and mpv is held before its video output until then.

#include <QOpenGLWidget>
#include <QTimer>
#include <cstdint>
#include <optional>
#include <string>

#include "movie_view.h"

struct mpv_event;
struct mpv_handle;
struct mpv_render_context;

namespace ombrix {

class MoviePlayer final : public QOpenGLWidget, public MovieView {
    Q_OBJECT

public:
    explicit MoviePlayer(QWidget* parent);
    ~MoviePlayer() override;

    QWidget& widget() override { return *this; }
    void load(const std::string& path) override;
    void play() override;
    void stop() override;

protected:
    void initializeGL() override;
    void paintGL() override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Q_INVOKABLE void drainEvents();
    Q_INVOKABLE void frameReady();
    void holdOrRelease(std::uint64_t hook);
    void releaseHeldHook();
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

    mpv_handle* mpv_ = nullptr;
    mpv_render_context* renderContext_ = nullptr;
    QTimer sizeWatchdog_;
    bool active_ = false;     // a movie is loaded and its events count
    bool started_ = false;    // its START_FILE arrived: earlier END_FILE events are the old movie's
    bool sizeReported_ = false;
    QSize pendingSize_;           // the sides answered so far for this load
    std::uint64_t loadCount_ = 0;  // tags the size queries, so that an old movie's answer is ignored
    std::optional<std::uint64_t> heldHook_;  // mpv waits here until the GL context exists
};

}  // namespace ombrix
