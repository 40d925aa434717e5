#pragma once
// The monitor the show takes, by the Monitor key; the same rule for every front end.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace ombrix {

// Which of `count` monitors (in the system's order, `primary` among them) the show takes for
// the Monitor `setting`: 0 the primary one; -1 the one under the pointer, `underPointer`
// (the primary one when that is not known); 1 to `count` that one; any other value the
// primary one. A `count` of 0 gives 0.
std::size_t chosenMonitor(std::int32_t setting, std::size_t count, std::size_t primary,
                          std::optional<std::size_t> underPointer);

}  // namespace ombrix
