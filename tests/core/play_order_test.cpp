/*
 * Checks PlayOrder: unshuffled, it steps through entries 1 to count in list order, and shuffled,
 * it gives a permutation fixed by its seed. Over 4000 seeds, each entry must reach each place
 * about evenly. entries() reads an order back through entryAt for steps 1 to count, so both steps
 * and entries are 1-based.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "play_order.h"

namespace ombrix {
namespace {

std::vector<std::size_t> entries(const PlayOrder& order) {
    std::vector<std::size_t> result;
    for (std::size_t step = 1; step <= order.count(); ++step) result.push_back(order.entryAt(step));
    return result;
}

TEST(PlayOrder, ListOrderUnlessShuffledAndAShuffleIsAPermutationThatDependsOnTheSeed) {
    std::vector<std::size_t> identity(50);
    std::iota(identity.begin(), identity.end(), std::size_t{1});
    EXPECT_EQ(entries(PlayOrder(50, false, 7)), identity);
    EXPECT_TRUE(entries(PlayOrder(0, true, 7)).empty());
    EXPECT_EQ(entries(PlayOrder(1, true, 7)), std::vector<std::size_t>{1});

    const std::vector<std::size_t> shuffled = entries(PlayOrder(50, true, 7));
    EXPECT_NE(shuffled, identity);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), identity.begin()));
    EXPECT_EQ(entries(PlayOrder(50, true, 7)), shuffled) << "the same seed, the same order";
    EXPECT_NE(entries(PlayOrder(50, true, 8)), shuffled);
    EXPECT_NE(freshSeed(), freshSeed());
}

// Every entry lands at every place about equally often: no entry is stuck near its start.
TEST(PlayOrder, EachEntryReachesEachPlace) {
    constexpr std::size_t kCount = 4;
    std::array<std::array<int, kCount>, kCount> seen{};
    // 4000 seeds over 4 places give about 1000 per cell; the floor of 800 allows for spread but
    // fails an entry that seldom leaves its start.
    for (std::uint64_t seed = 0; seed < 4000; ++seed) {
        const PlayOrder order(kCount, true, seed);
        for (std::size_t step = 1; step <= kCount; ++step) ++seen[order.entryAt(step) - 1][step - 1];
    }
    for (const auto& places : seen)
        for (int times : places) EXPECT_GT(times, 800) << "about 1000 of 4000 expected";
}

}  // namespace
}  // namespace ombrix
