/*
 * A window counts as hidden only while the blank cursor is set on that window itself.
 */
#include "pointer_visibility.h"

#include <QWidget>

namespace ombrix {

void ShowPointer(QWidget& window) { window.unsetCursor(); }

void HidePointer(QWidget& window) { window.setCursor(Qt::BlankCursor); }

bool pointerHidden(const QWidget& window) {
    return window.testAttribute(Qt::WA_SetCursor) && window.cursor().shape() == Qt::BlankCursor;
}

}  // namespace ombrix
