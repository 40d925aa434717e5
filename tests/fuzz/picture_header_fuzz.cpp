// Picture headers: the reader reads only through its reader, ends, and states only what a
// header can: a readable picture has a size (but for HEIF, whose decoder states it), a known
// orientation and its scans within the count.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "picture_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ombrix::ReadAt read = [data, size](std::uint64_t offset, unsigned char* buffer, std::size_t bytes) {
        if (offset >= size) return std::size_t{0};
        const std::size_t count = std::min<std::uint64_t>(bytes, size - offset);
        std::memcpy(buffer, data + offset, count);
        return count;
    };
    const ombrix::PictureHeader header = ombrix::readPictureHeader(read);
    if (!header.known() && !header.damage.empty()) std::abort();
    if (!header.readable()) return 0;
    if (header.format != ombrix::PictureFormat::kHeif && (header.width == 0 || header.height == 0)) std::abort();
    if (header.orientation < 0 || header.orientation > 8) std::abort();
    if (header.scans > ombrix::kMaxCountedScans + 1) std::abort();
    if (header.format == ombrix::PictureFormat::kJpeg && header.scans == 0) std::abort();
    return 0;
}
