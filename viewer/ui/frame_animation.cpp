#include "frame_animation.h"

namespace ombrix {

FrameAnimation::FrameAnimation(ShowFrame show) : show_(std::move(show)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { showNextFrame(); });
}

void FrameAnimation::start(const std::string& path, const QRect& placed, const QRect& visible, qreal pixelRatio) {
    stop();
    ListedFile file = ListedFile::open(path);
    if (file.problem() != ListedFile::Problem::kNone) return;
    file_ = std::move(file);
    pixelRatio_ = pixelRatio;
    const auto device = [pixelRatio](int value) { return qRound(value * pixelRatio); };
    scaled_ = QSize(device(placed.width()), device(placed.height()));
    clip_ = visible == placed ? QRect()
                              : QRect(device(visible.left() - placed.left()), device(visible.top() - placed.top()),
                                      device(visible.width()), device(visible.height()));
    if (!rewind()) return stop();
    // Unlike supportsAnimation(), the count tells a still GIF from an animated one.
    if (!reader_->supportsAnimation() || reader_->imageCount() == 1) return stop();
    // The first frame is on show already: read past it and wait out its delay.
    if (reader_->read().isNull()) return stop();
    waitForNextFrame();
}

void FrameAnimation::stop() {
    timer_.stop();
    reader_.reset();
    device_.reset();
    file_.reset();
}

// A fresh reader at the file's start: the GIF reader cannot jump back to the first frame.
bool FrameAnimation::rewind() {
    reader_.reset();
    device_ = std::make_unique<QFile>();
    if (!device_->open(file_->fd(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle) || !device_->seek(0))
        return false;
    reader_ = std::make_unique<QImageReader>(device_.get());
    reader_->setScaledSize(scaled_);
    if (clip_.isValid()) reader_->setScaledClipRect(clip_);
    return true;
}

void FrameAnimation::showNextFrame() {
    QImage frame = reader_->read();
    // Past the last frame (or a damaged one): the animation starts again from its first.
    if (frame.isNull() && rewind()) frame = reader_->read();
    if (frame.isNull()) return stop();
    frame.setDevicePixelRatio(pixelRatio_);
    show_(std::move(frame));
    waitForNextFrame();
}

void FrameAnimation::waitForNextFrame() {
    const std::chrono::milliseconds delay(reader_->nextImageDelay());
    timer_.start(delay <= kLeastDelay ? kShortestFrame : delay);
}

}  // namespace ombrix
