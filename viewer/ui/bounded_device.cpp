#include "bounded_device.h"

#include <unistd.h>

#include <algorithm>

namespace ombrix {

ReadAt positionedReads(int fd) {
    return [fd](std::uint64_t offset, unsigned char* buffer, std::size_t bytes) -> std::size_t {
        const ssize_t got = pread(fd, buffer, bytes, static_cast<off_t>(offset));
        return got < 0 ? 0 : static_cast<std::size_t>(got);
    };
}

BoundedDevice::BoundedDevice(int fd, std::uint64_t bytes) : fd_(fd), bytes_(bytes) {
    // Unbuffered: a reader asking for a few kilobytes at a time sees an abandoned decode at once.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 BoundedDevice::readData(char* data, qint64 maxSize) {
    if (cancelled_ && *cancelled_) return -1;
    const auto at = static_cast<std::uint64_t>(pos());
    if (at >= bytes_ || maxSize <= 0) return 0;
    const std::uint64_t wanted = std::min(static_cast<std::uint64_t>(maxSize), bytes_ - at);
    const ssize_t got = pread(fd_, data, wanted, static_cast<off_t>(at));
    return got < 0 ? -1 : got;
}

}  // namespace ombrix
