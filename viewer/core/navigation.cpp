/*
 * Steps a 1-based index through the list and reads the Loop setting only when a step leaves
 * 1..count, so readLoop runs just at the ends.
 */
#include "navigation.h"

namespace ombrix {

std::optional<std::int32_t> stepNext(std::int32_t current, std::int32_t count, const LoopReader& readLoop) {
    const std::int32_t next = current + 1;
    if (next <= count) return next;
    if (readLoop() == 0) return std::nullopt;
    return 1;
}

std::optional<std::int32_t> stepPrev(std::int32_t current, std::int32_t count, const LoopReader& readLoop) {
    const std::int32_t previous = current - 1;
    if (previous >= 1) return previous;
    if (readLoop() == 0) return std::nullopt;
    return count;
}

}  // namespace ombrix
