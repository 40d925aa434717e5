/*
 * Maps the Monitor setting to a monitor index, falling back to the primary one, or to index 0 when
 * the primary index is out of range.
 */
#include "monitor_choice.h"

namespace ombrix {

std::size_t chosenMonitor(std::int32_t setting, std::size_t count, std::size_t primary,
                          std::optional<std::size_t> underPointer) {
    if (count == 0) return 0;
    const std::size_t fallback = primary < count ? primary : 0;
    if (setting == -1) return underPointer && *underPointer < count ? *underPointer : fallback;
    // Settings count from 1: setting 2 of 3 monitors gives index 1.
    if (setting >= 1 && static_cast<std::size_t>(setting) <= count) return static_cast<std::size_t>(setting) - 1;
    return fallback;
}

}  // namespace ombrix
