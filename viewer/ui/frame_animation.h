#pragma once
// Playing the frames of an animated GIF or WebP in place of the first frame on show.

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QObject>
#include <QRect>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "listed_file.h"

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

    // Plays `path` over and over from its second frame on, when it holds more than one; the
    // first is already on show, placed at `placed` with `visible` of it on screen (window
    // pixels) at `pixelRatio`. A frame that does not decode starts the frames again from the
    // first; a first frame that does not, stops them. Nothing happens for a still picture.
    void start(const std::string& path, const QRect& placed, const QRect& visible, qreal pixelRatio);
    void stop();
    bool running() const { return timer_.isActive(); }

private:
    bool rewind();
    void showNextFrame();
    void waitForNextFrame();

    ShowFrame show_;
    QTimer timer_;
    std::optional<ListedFile> file_;
    std::unique_ptr<QFile> device_;
    std::unique_ptr<QImageReader> reader_;
    QSize scaled_;
    QRect clip_;
    qreal pixelRatio_ = 1.0;
};

}  // namespace ombrix
