#pragma once
// The order the show walks the list in: the list's own, or one shuffled for this run.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ombrix {

class PlayOrder {
public:
    PlayOrder() = default;
    // The list's order 1..count, or with `shuffle` a uniformly random permutation of it drawn
    // from `seed`. The order holds for the whole run: Prev walks back along it and a wrap
    // starts it again.
    PlayOrder(std::size_t count, bool shuffle, std::uint64_t seed);

    // The list index (1-based) shown at `step` (1-based) of the order.
    std::size_t entryAt(std::size_t step) const { return entries_.at(step - 1); }
    std::size_t count() const { return entries_.size(); }

private:
    std::vector<std::size_t> entries_;
};

// A seed that differs from run to run.
std::uint64_t freshSeed();

}  // namespace ombrix
