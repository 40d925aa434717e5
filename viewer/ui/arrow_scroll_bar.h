#pragma once
// A horizontal scroll bar whose Left and Right keys move the thumb the way the arrows
// point. QScrollBar inverts its key controls so that Up scrolls up on a vertical bar, which
// on a horizontal one turns Right into a step back; every other key, the mouse and the
// wheel keep QScrollBar's behaviour.

#include <QScrollBar>

namespace ombrix {

class ArrowScrollBar final : public QScrollBar {
    Q_OBJECT

public:
    explicit ArrowScrollBar(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ombrix
