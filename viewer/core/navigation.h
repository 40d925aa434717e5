#pragma once
// Stepping through the play list, and the wrap-or-end rule at its two ends.

#include <cstdint>
#include <functional>
#include <optional>

namespace ombrix {

// Reads the Loop setting; called only when a step passes an end of the list.
using LoopReader = std::function<std::int32_t()>;

// The entry after `current` (1-based) in a list of `count`, or nullopt when the show must
// end: past the last entry Loop is read, 0 ends, any other value wraps to 1.
std::optional<std::int32_t> stepNext(std::int32_t current, std::int32_t count, const LoopReader& readLoop);

// The entry before `current`; before the first, Loop 0 ends, any other value wraps to `count`.
std::optional<std::int32_t> stepPrev(std::int32_t current, std::int32_t count, const LoopReader& readLoop);

}  // namespace ombrix
