#include "arrow_scroll_bar.h"

#include <QKeyEvent>

namespace ombrix {

ArrowScrollBar::ArrowScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

void ArrowScrollBar::keyPressEvent(QKeyEvent* event) {
    const bool left = event->key() == Qt::Key_Left;
    const bool right = event->key() == Qt::Key_Right;
    if (!left && !right) {
        QScrollBar::keyPressEvent(event);
        return;
    }
    // The minimum lies on the left unless the layout is mirrored or the appearance inverted.
    const bool minimumOnLeft = (layoutDirection() == Qt::LeftToRight) != invertedAppearance();
    triggerAction(right == minimumOnLeft ? SliderSingleStepAdd : SliderSingleStepSub);
    event->accept();
}

}  // namespace ombrix
