#pragma once
// `imgPicture`: shows one decoded picture at exactly its own size and reports left-button
// releases, double-clicks and pointer movement to the window (which are clicks is the core's rule).

#include <QImage>
#include <QWidget>

namespace ombrix {

class PictureWidget final : public QWidget {
    Q_OBJECT

public:
    explicit PictureWidget(QWidget* parent);
    void setImage(QImage image);
    void clear();
    const QImage& image() const { return image_; }

signals:
    void released(bool inside);  // the left button, released inside this widget or not
    void doubleClicked();        // the second press of a left-button double-click
    void pointerMoved(QPointF position);  // pixels, relative to this widget

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage image_;
};

}  // namespace ombrix
