#pragma once
// Decoding a plain JPEG straight with libjpeg: at the smallest M/8 scale that covers the
// shown size, as RGB rows straight into the image, shrunk by area averaging as they arrive.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <atomic>
#include <memory>
#include <string>

namespace ombrix {

class DirectJpeg {
public:
    // Reads the header of the JPEG open as `fd` (read at absolute offsets, the file position
    // is left alone). Once `cancelled` is set, the decode fails at the next scan or row.
    explicit DirectJpeg(int fd, const std::atomic<bool>* cancelled = nullptr);
    ~DirectJpeg();
    DirectJpeg(const DirectJpeg&) = delete;
    DirectJpeg& operator=(const DirectJpeg&) = delete;

    // True for a baseline or progressive YCbCr or grey JPEG stored upright (EXIF orientation
    // 1 or none): the only kind this path shows exactly as the general decoder would.
    bool handled() const { return handled_; }
    QSize natural() const { return natural_; }

    // The part `wanted` of the picture scaled to `shown` device pixels (no larger than
    // natural()), as RGB888. A null image when libjpeg failed; why() then says what it reported.
    QImage decode(QSize shown, const QRect& wanted);
    const std::string& why() const { return why_; }
    // The ICC profile its APP2 markers carry, as stored; empty when it has none.
    QByteArray iccProfile() const;

    struct State;  // libjpeg's, kept apart from any object with a destructor

private:
    std::unique_ptr<State> state_;
    bool handled_ = false;
    QSize natural_;
    std::string why_;
};

}  // namespace ombrix
