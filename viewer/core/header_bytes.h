#pragma once
// Reading a picture file's header from hostile bytes: positioned reads through a small window,
// the two byte orders, and sizes multiplied without wrapping.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace ombrix {

// Reads up to `bytes` bytes at `offset` into `buffer`; returns how many it read (fewer at the end).
using ReadAt = std::function<std::size_t(std::uint64_t offset, unsigned char* buffer, std::size_t bytes)>;

// A product or sum that would not fit saturates here, which is more than any budget.
inline constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint64_t>::max();

// a × b, or kSaturated when it would wrap.
constexpr std::uint64_t timesSaturating(std::uint64_t a, std::uint64_t b) {
    return a != 0 && b > kSaturated / a ? kSaturated : a * b;
}
// a + b, or kSaturated when it would wrap.
constexpr std::uint64_t plusSaturating(std::uint64_t a, std::uint64_t b) {
    return b > kSaturated - a ? kSaturated : a + b;
}

// Serves small reads from one window of the file, so that walking thousands of tiny segments
// or sub-blocks costs a few reads of the file, not one each.
class WindowedReader {
public:
    explicit WindowedReader(const ReadAt& read) : read_(read) {}

    // True when all `bytes` bytes at `offset` were read into `buffer`.
    bool readExactly(std::uint64_t offset, unsigned char* buffer, std::size_t bytes);
    // The byte at `offset`, or -1 past the end.
    int byteAt(std::uint64_t offset);
    // The offset of the first byte equal to `value` at or after `from`, or kSaturated when the
    // file ends first.
    std::uint64_t findByte(std::uint64_t from, unsigned char value);

private:
    static constexpr std::size_t kWindowBytes = std::size_t{64} << 10;
    const ReadAt& read_;
    std::vector<unsigned char> window_;
    std::uint64_t windowStart_ = 0;
};

// Unsigned numbers of 2, 3, 4 or 8 bytes stored in either byte order.
std::uint64_t bigEndian(const unsigned char* bytes, int count);
std::uint64_t littleEndian(const unsigned char* bytes, int count);

}  // namespace ombrix
