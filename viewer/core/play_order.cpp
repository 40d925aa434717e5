/*
 * Fills the order with 1-based list indices, optionally shuffled by a seeded 64-bit Mersenne
 * Twister.
 */
#include "play_order.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace ombrix {

PlayOrder::PlayOrder(std::size_t count, bool shuffle, std::uint64_t seed) : entries_(count) {
    std::iota(entries_.begin(), entries_.end(), std::size_t{1});
    if (!shuffle) return;
    std::mt19937_64 random(seed);
    std::shuffle(entries_.begin(), entries_.end(), random);
}

std::uint64_t freshSeed() {
    std::random_device device;
    // Joins two random-device draws as the high and low 32 bits.
    return (std::uint64_t{device()} << 32) | device();
}

}  // namespace ombrix
