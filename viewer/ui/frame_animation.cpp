#include "frame_animation.h"

#include <algorithm>
#include <cstdio>

#include "user_texts.h"

namespace ombrix {

FrameAnimation::FrameAnimation(ShowFrame show) : show_(std::move(show)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (pending_) showPendingFrame();
    });
}

FrameAnimation::~FrameAnimation() { stop(); }

void FrameAnimation::start(const std::string& path, const QRect& placed, const QRect& visible, qreal pixelRatio) {
    stop();
    const auto device = [pixelRatio](int value) { return qRound(value * pixelRatio); };
    const QSize scaled(device(placed.width()), device(placed.height()));
    const QRect clip = visible == placed ? QRect()
                                         : QRect(device(visible.left() - placed.left()),
                                                 device(visible.top() - placed.top()), device(visible.width()),
                                                 device(visible.height()));
    path_ = path;
    shownAt_ = std::chrono::steady_clock::now();
    source_ = std::make_shared<FrameSource>(path, scaled, clip, pixelRatio);
    decode(&FrameSource::open);
}

void FrameAnimation::stop() {
    timer_.stop();
    // The job may be inside a long frame: it ends by itself, holding the source until then.
    if (job_) {
        job_->forget();
        job_->cancel();
        job_.reset();
    }
    source_.reset();
    pending_.reset();
}

// Starts the job that takes the next step through the frames; the source is its alone until
// it has ended.
void FrameAnimation::decode(PreparedPicture (FrameSource::*step)(const std::atomic<bool>&)) {
    job_ = DecodeJob::start(path_, [source = source_, step](const std::atomic<bool>& cancelled) {
        return ((*source).*step)(cancelled);
    });
    job_->whenFinished(this, "frameDecoded");
}

void FrameAnimation::frameDecoded() {
    // The word from a job since abandoned, or one already taken.
    if (!job_ || !job_->finished()) return;
    std::optional<PreparedPicture> decoded = job_->result();
    job_.reset();
    if (!decoded->ok) {
        if (decoded->error) std::fputs(animationStopReport(decoded->error->report()).c_str(), stderr);
        return stop();
    }
    // Opened and past the first frame, which is on show: its time runs, the second decodes.
    if (decoded->picture.image.isNull()) {
        waitOut(source_->delay());
        return decode(&FrameSource::next);
    }
    pending_ = std::move(decoded->picture.image);
    pendingDelay_ = source_->delay();
    // A frame that took longer than its forerunner's time goes on show at once.
    if (!timer_.isActive()) showPendingFrame();
}

// The next frame's decode starts before the frame goes up: `show_` may stop the animation.
void FrameAnimation::showPendingFrame() {
    QImage frame = std::move(*pending_);
    pending_.reset();
    shownAt_ = std::chrono::steady_clock::now();
    waitOut(pendingDelay_);
    decode(&FrameSource::next);
    show_(std::move(frame));
}

// The frame on show stays for `delay`, counted from when it was shown.
void FrameAnimation::waitOut(std::chrono::milliseconds delay) {
    const auto shownFor =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - shownAt_);
    timer_.start(std::max(std::chrono::milliseconds(0), (delay <= kLeastDelay ? kShortestFrame : delay) - shownFor));
}

}  // namespace ombrix
