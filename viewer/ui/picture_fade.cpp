#include "picture_fade.h"

#include <QPainter>
#include <QPainterPath>
#include <utility>

#include "fade.h"

namespace ombrix {

namespace {

// About one frame of a 60 Hz screen.
constexpr std::chrono::milliseconds kFrameInterval{16};

}  // namespace

PictureFade::PictureFade(QWidget* window) : QWidget(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    frames_.setInterval(kFrameInterval);
    connect(&frames_, &QTimer::timeout, this, [this] { tick(); });
}

void PictureFade::keepLeaving(QImage image, const QRect& place) {
    stop();
    leaving_ = std::move(image);
    leavingPlace_ = place;
    setGeometry(parentWidget()->rect());
    raise();
    show();
    update();
}

void PictureFade::begin(QImage image, const QRect& place, std::chrono::milliseconds length,
                        std::function<void()> ended) {
    // Made opaque once, so that each frame lays one plain picture over the leaving one.
    if (image.hasAlphaChannel()) {
        QImage opaque(image.size(), QImage::Format_RGB32);
        opaque.setDevicePixelRatio(image.devicePixelRatio());
        opaque.fill(palette().color(QPalette::Window));
        QPainter(&opaque).drawImage(0, 0, image);
        image = std::move(opaque);
    }
    coming_ = std::move(image);
    comingPlace_ = place;
    length_ = length;
    ended_ = std::move(ended);
    clock_.start();
    frames_.start();
    update();
}

void PictureFade::stop() {
    frames_.stop();
    ended_ = nullptr;
    leaving_ = QImage();
    coming_ = QImage();
    hide();
}

// The end comes from the clock, not from the count of frames: a busy machine shows fewer
// frames of a fade that still lasts its length.
void PictureFade::tick() {
    if (fadeShare(std::chrono::milliseconds(clock_.elapsed()), length_) < 1.0) return update();
    std::function<void()> ended = std::move(ended_);
    stop();
    if (ended) ended();
}

void PictureFade::drawOverBackground(QPainter& painter, const QImage& image, const QRect& place) const {
    if (image.hasAlphaChannel()) painter.fillRect(place, palette().color(QPalette::Window));
    painter.drawImage(place, image);
}

// The frame is the leaving picture's whole screen, and over it the coming picture's whole
// screen at its share: the background around the coming picture fades in with it.
void PictureFade::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QColor background = palette().color(QPalette::Window);
    painter.fillRect(rect(), background);
    drawOverBackground(painter, leaving_, leavingPlace_);
    if (coming_.isNull()) return;
    painter.setOpacity(fadeShare(std::chrono::milliseconds(clock_.elapsed()), length_));
    QPainterPath around;
    around.addRect(rect());
    QPainterPath picture;
    picture.addRect(comingPlace_);
    painter.fillPath(around.subtracted(picture), background);
    painter.drawImage(comingPlace_, coming_);
}

}  // namespace ombrix
