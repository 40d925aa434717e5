#include "pointer_visibility.h"

#include <windows.h>

namespace ombrix {

// Each call moves the count by one, so looping to the wanted side of 0 undoes any imbalance.
void ShowPointer() {
    while (ShowCursor(TRUE) < 0) {
    }
}

void HidePointer() {
    while (ShowCursor(FALSE) >= 0) {
    }
}

}  // namespace ombrix
