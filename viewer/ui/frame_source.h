#pragma once
// The frames of one animated GIF or WebP, read one at a time on a decode job's thread: the
// open file, the reader and where the walk through the frames is. One job at a time uses it.

#include <QImage>
#include <QImageReader>
#include <QRect>
#include <QSize>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "animation_budget.h"
#include "bounded_device.h"
#include "decode_job.h"
#include "listed_file.h"
#include "picture_header.h"

namespace ombrix {

class FrameSource {
public:
    // Frames of `path` scaled to `scaled` device pixels, cut to `clip` of them (invalid: whole),
    // of `pixelRatio` device pixels per logical pixel.
    FrameSource(std::string path, QSize scaled, QRect clip, qreal pixelRatio);

    // Opens the file and reads past its first frame, which is on show already. Not ok for a
    // still picture or a file that no longer opens or decodes; a frame over the decode budget
    // gives its error.
    PreparedPicture open(const std::atomic<bool>& cancelled);
    // The next frame, the first again after the last; not ok when none decodes, with the error
    // of a frame over the decode budget.
    PreparedPicture next(const std::atomic<bool>& cancelled);
    // How long the frame read last stays on show, as the file says.
    std::chrono::milliseconds delay() const { return delay_; }

private:
    void rewind();
    QImage readFrame(const std::atomic<bool>& cancelled);
    PreparedPicture made(bool ok, QImage frame) const;

    std::string path_;
    QSize scaled_;
    QRect clip_;
    qreal pixelRatio_;
    std::optional<ListedFile> file_;
    ReadAt read_;
    std::unique_ptr<WindowedReader> walk_;
    PictureHeader header_;
    ReaderBytes plan_;
    std::uint64_t nextFrameAt_ = 0;
    std::unique_ptr<BoundedDevice> device_;
    std::unique_ptr<QImageReader> reader_;
    std::chrono::milliseconds delay_{0};
};

}  // namespace ombrix
