#include "picture_loader.h"

#include <QFile>
#include <QImageReader>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "app_error.h"

namespace ombrix {

namespace {

// Enough for a full decode of a 120-megapixel BMP; a header claiming more is refused.
constexpr int kDecodeLimitMiB = 512;

[[noreturn]] void throwInvalid(const std::string& path, const QString& why) {
    throw AppError(ErrorNumber::kInvalidPicture,
                   "Invalid picture: " + path + " (" + why.toStdString() + ")");
}

}  // namespace

void configurePictureDecoding() { QImageReader::setAllocationLimit(kDecodeLimitMiB); }

ShownPicture loadShownPicture(const std::string& path, const QRect& screen, const PlacePicture& place) {
    // Opened by its raw bytes: a QString path cannot hold a name that is not UTF-8.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) throw AppError(ErrorNumber::kFileNotFound, "File not found: " + path);
        throw AppError(ErrorNumber::kPermissionDenied, "Cannot open " + path + " (" + std::strerror(error) + ")");
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(fd);
        throwInvalid(path, file.errorString());
    }

    QImageReader reader(&file);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty()) throwInvalid(path, reader.errorString());
    // A photo taken upright is shown upright and fitted by its upright size.
    reader.setAutoTransform(true);
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize natural = turned ? stored.transposed() : stored;

    const QRect shown = place(natural);
    const QRect visible = shown.intersected(screen);
    if (visible.isEmpty()) return {QImage(), visible, natural, shown};
    // Scaling and clipping apply before the turn, in the stored orientation.
    reader.setScaledSize(turned ? shown.size().transposed() : shown.size());
    const QRect wanted = visible.translated(-shown.topLeft());
    const bool clipInDecoder = visible != shown && reader.transformation() == QImageIOHandler::TransformationNone;
    if (clipInDecoder) reader.setScaledClipRect(wanted);

    QImage image = reader.read();
    if (image.isNull()) throwInvalid(path, reader.errorString());
    if (visible != shown && !clipInDecoder) image = image.copy(wanted);
    return {std::move(image), visible, natural, shown};
}

}  // namespace ombrix
