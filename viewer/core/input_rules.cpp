/*
 * Applies the Tab rule to the bar and decides which button releases count as clicks.
 */
#include "input_rules.h"

#include <utility>

namespace ombrix {

std::optional<BarAction> tabTarget(const BarModel& bar, bool backwards) {
    if (!bar.shown()) return std::nullopt;
    return bar.firstEnabled(backwards);
}

// Clears the flag on every release, so only the one release after a double-click is skipped.
bool ClickRule::released(bool inside) { return !std::exchange(releaseEndsDoubleClick_, false) && inside; }

}  // namespace ombrix
