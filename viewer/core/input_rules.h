#pragma once
// The rules that turn keys and clicks into show events, the same for every front end:
// what Tab does, and which left-button release counts as a click.

#include <optional>

#include "bar_model.h"

namespace ombrix {

// Tab (Shift+Tab when `backwards`) while the bar is up runs its first enabled button from the
// left (from the right); nullopt while the bar is hidden, when Tab is a character key.
std::optional<BarAction> tabTarget(const BarModel& bar, bool backwards);

// The second press of a double-click does nothing, and the release that ends it is no click.
class ClickRule {
public:
    // The second press of a double-click arrived.
    void doubleClicked() { releaseEndsDoubleClick_ = true; }
    // A left-button release, `inside` the window or the picture: true when it is a click.
    bool released(bool inside);

private:
    bool releaseEndsDoubleClick_ = false;
};

}  // namespace ombrix
