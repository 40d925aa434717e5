#pragma once
// `imgPicture`: shows one decoded picture at exactly its own size and reports clicks (not
// the second half of a double-click) and pointer movement to the window.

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
    void clicked();
    void pointerMoved(QPointF position);  // pixels, relative to this widget

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage image_;
    bool releaseEndsDoubleClick_ = false;
};

}  // namespace ombrix
