#pragma once
// Playing the frames of an animated GIF or WebP in place of the first frame on show, each
// frame decoded by a job off the window's thread while the one before is on show.

#include <QImage>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "decode_job.h"
#include "frame_source.h"

namespace ombrix {

class FrameAnimation final : public QObject {
    Q_OBJECT

public:
    // A frame that asks for no delay (or almost none) stays this long, as browsers show it.
    static constexpr std::chrono::milliseconds kShortestFrame{100};
    static constexpr std::chrono::milliseconds kLeastDelay{10};

    // Each later frame, scaled and cut as the first one was, goes to `show`.
    using ShowFrame = std::function<void(QImage frame)>;

    explicit FrameAnimation(ShowFrame show);
    FrameAnimation(const FrameAnimation&) = delete;
    FrameAnimation& operator=(const FrameAnimation&) = delete;
    ~FrameAnimation() override;

    // Plays `path` over and over from its second frame on, when it holds more than one; the
    // first is already on show, placed at `placed` with `visible` of it on screen (window
    // pixels) at `pixelRatio`. A frame that does not decode starts the frames again from the
    // first; a first frame that does not, stops them, and so does a frame over the decode
    // budget, with a line on stderr. Nothing is shown for a still picture. Never waits.
    void start(const std::string& path, const QRect& placed, const QRect& visible, qreal pixelRatio);
    // Abandons the frames: nothing reaches `show` after this returns. Never waits.
    void stop();
    // True from start() until the frames have stopped (a still or damaged file stops them
    // once its decode job has read it).
    bool running() const { return source_ != nullptr; }

private slots:
    void frameDecoded();

private:
    void decode(PreparedPicture (FrameSource::*step)(const std::atomic<bool>&));
    void showPendingFrame();
    void waitOut(std::chrono::milliseconds delay);

    ShowFrame show_;
    QTimer timer_;  // runs while the frame on show has its time still to go
    std::string path_;
    std::shared_ptr<FrameSource> source_;
    std::shared_ptr<DecodeJob> job_;
    std::optional<QImage> pending_;
    std::chrono::milliseconds pendingDelay_{0};
    std::chrono::steady_clock::time_point shownAt_;  // when the frame on show went up
};

}  // namespace ombrix
