#include "frame_source.h"

#include <utility>

#include "gif_frames.h"
#include "picture_loader.h"
#include "user_texts.h"

namespace ombrix {

FrameSource::FrameSource(std::string path, QSize scaled, QRect clip, qreal pixelRatio)
    : path_(std::move(path)), scaled_(scaled), clip_(clip), pixelRatio_(pixelRatio) {}

PreparedPicture FrameSource::open(const std::atomic<bool>& cancelled) {
    ListedFile file = ListedFile::open(path_);
    if (file.problem() != ListedFile::Problem::kNone) return made(false, {});
    file_ = std::move(file);
    read_ = positionedReads(file_->fd());
    walk_ = std::make_unique<WindowedReader>(read_);
    header_ = readPictureHeader(read_);
    if (!header_.readable() || !header_.animated) return made(false, {});
    plan_ = planReaderBytes(header_, read_, static_cast<std::uint64_t>(file_->identity().sizeBytes));
    rewind();
    // The first frame is on show already: read past it.
    return made(!readFrame(cancelled).isNull(), {});
}

PreparedPicture FrameSource::next(const std::atomic<bool>& cancelled) {
    QImage frame = readFrame(cancelled);
    // Past the last frame (or a damaged one): the animation starts again from its first.
    if (frame.isNull() && !cancelled) {
        rewind();
        frame = readFrame(cancelled);
    }
    const bool ok = !frame.isNull();
    return made(ok, std::move(frame));
}

// A fresh reader at the file's start: the GIF reader cannot jump back to the first frame.
void FrameSource::rewind() {
    reader_.reset();
    device_ = std::make_unique<BoundedDevice>(file_->fd(), plan_.readableBytes);
    nextFrameAt_ = 0;
    reader_ = std::make_unique<QImageReader>(device_.get());
    reader_->setScaledSize(scaled_);
    if (clip_.isValid()) reader_->setScaledClipRect(clip_);
}

// The next frame, judged against the decode budget before the reader reads it; null at the
// end, at damage or once abandoned.
QImage FrameSource::readFrame(const std::atomic<bool>& cancelled) {
    if (cancelled) return {};
    device_->watch(&cancelled);
    std::uint64_t width = header_.frameWidth;
    std::uint64_t height = header_.frameHeight;
    if (header_.format == PictureFormat::kGif) {
        const GifFrame frame = nextGifFrame(*walk_, nextFrameAt_, plan_.readableBytes);
        if (frame.kind != GifFrame::Kind::kFrame) return {};
        // Data cut short: no frame after this one.
        nextFrameAt_ = frame.next == 0 ? kSaturated : frame.next;
        width = frame.width;
        height = frame.height;
    }
    const QSize shown = clip_.isValid() ? clip_.size() : scaled_;
    const std::uint64_t shownPixels = std::uint64_t(shown.width()) * std::uint64_t(shown.height());
    const std::string refusal = frameRefusal(header_, width, height, shownPixels, plan_);
    if (!refusal.empty()) throw pictureError(path_, refusal);
    const std::unique_lock<std::mutex> turn =
        awaitDecodeTurn(frameCostBytes(header_, width, height, shownPixels, plan_));
    QImage image = reader_->read();
    delay_ = std::chrono::milliseconds(reader_->nextImageDelay());
    return image;
}

PreparedPicture FrameSource::made(bool ok, QImage frame) const {
    PreparedPicture result;
    result.ok = ok;
    result.path = path_;
    result.pixelRatio = pixelRatio_;
    frame.setDevicePixelRatio(pixelRatio_);
    result.picture.image = std::move(frame);
    return result;
}

}  // namespace ombrix
