#pragma once
// `ShowPointer` / `HidePointer` over one window: a blank cursor rather than a display
// count, so one call always has its full effect whatever came before.

class QWidget;

namespace ombrix {

void ShowPointer(QWidget& window);
void HidePointer(QWidget& window);
bool pointerHidden(const QWidget& window);

}  // namespace ombrix
