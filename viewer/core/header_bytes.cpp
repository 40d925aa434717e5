/*
 * Serves positioned reads of a file through one cached window of up to 64 KiB, refilled at the
 * asked offset whenever a read falls outside it. byteAt and findByte share that window with
 * readExactly, so a refill by one replaces what the others held. The two byte-order helpers decode
 * unsigned numbers.
 */
#include "header_bytes.h"

#include <algorithm>

namespace ombrix {

bool WindowedReader::readExactly(std::uint64_t offset, unsigned char* buffer, std::size_t bytes) {
    if (bytes > kWindowBytes) return read_(offset, buffer, bytes) == bytes;
    // Written as differences so no sum of offset and size can wrap on a hostile offset.
    const bool inWindow = offset >= windowStart_ && offset - windowStart_ <= window_.size() &&
                          bytes <= window_.size() - (offset - windowStart_);
    if (!inWindow) {
        window_.resize(kWindowBytes);
        // Shrunk to what was actually read, so a short read at the file's end leaves a smaller
        // window.
        window_.resize(read_(offset, window_.data(), kWindowBytes));
        windowStart_ = offset;
        if (bytes > window_.size()) return false;
    }
    std::copy_n(window_.begin() + static_cast<std::ptrdiff_t>(offset - windowStart_), bytes, buffer);
    return true;
}

int WindowedReader::byteAt(std::uint64_t offset) {
    unsigned char byte = 0;
    return readExactly(offset, &byte, 1) ? byte : -1;
}

std::uint64_t WindowedReader::findByte(std::uint64_t from, unsigned char value) {
    for (;;) {
        const bool inWindow = from >= windowStart_ && from - windowStart_ < window_.size();
        if (!inWindow) {
            window_.resize(kWindowBytes);
            window_.resize(read_(from, window_.data(), kWindowBytes));
            windowStart_ = from;
            if (window_.empty()) return kSaturated;
        }
        const auto begin = window_.begin() + static_cast<std::ptrdiff_t>(from - windowStart_);
        const auto found = std::find(begin, window_.end(), value);
        if (found != window_.end()) return windowStart_ + static_cast<std::uint64_t>(found - window_.begin());
        // A window shorter than full means the file ended before the byte appeared.
        if (window_.size() < kWindowBytes) return kSaturated;
        from = windowStart_ + window_.size();
    }
}

std::uint64_t bigEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    // {0x01, 0x02} gives 0x0102 = 258 here and 0x0201 = 513 from littleEndian.
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

std::uint64_t littleEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

}  // namespace ombrix
