#include "picture_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace ombrix {

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::setImage(QImage image) {
    image_ = std::move(image);
    update();
}

void PictureWidget::clear() {
    image_ = QImage();
    hide();
}

void PictureWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // Painted opaque: a picture's transparent pixels show the show's background colour.
    if (image_.hasAlphaChannel()) painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.drawImage(rect(), image_);
}

void PictureWidget::mouseMoveEvent(QMouseEvent* event) { emit pointerMoved(event->position()); }

void PictureWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit released(rect().contains(event->position().toPoint()));
}

// Taken so that the release that follows comes here as a click on the picture.
void PictureWidget::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PictureWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
    event->accept();
}

}  // namespace ombrix
