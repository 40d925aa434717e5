#pragma once
// An open file read by position: for the header readers, and handed to an image reader as a
// device that ends at a bound, whatever the file holds beyond it, and that fails every read
// once its decode is abandoned.

#include <QIODevice>
#include <atomic>
#include <cstdint>

#include "header_bytes.h"

namespace ombrix {

// Reads of `fd` (still owned by the caller) at any offset, none of them moving its position.
ReadAt positionedReads(int fd);

class BoundedDevice final : public QIODevice {
public:
    // Reads `fd` (still owned by the caller) from its start up to `bytes`.
    BoundedDevice(int fd, std::uint64_t bytes);

    // From now on a read fails once `cancelled` is set; it must outlive the reads.
    void watch(const std::atomic<bool>* cancelled) { cancelled_ = cancelled; }

    bool isSequential() const override { return false; }
    qint64 size() const override { return static_cast<qint64>(bytes_); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* /*data*/, qint64 /*maxSize*/) override { return -1; }

private:
    int fd_;
    std::uint64_t bytes_;
    const std::atomic<bool>* cancelled_ = nullptr;
};

}  // namespace ombrix
