#include "picture_loader.h"

#include <QColorSpace>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "animation_budget.h"
#include "bounded_device.h"
#include "colour_profile.h"
#include "decode_cost.h"
#include "decoder_messages.h"
#include "direct_jpeg.h"
#include "heif_picture.h"
#include "listed_file.h"
#include "open_failure.h"
#include "user_texts.h"

namespace ombrix {

namespace {

// Qt's own check of each image a decoder makes; the header judgement below covers the decoder's buffers.
constexpr int kDecodeLimitMiB = static_cast<int>(kDecodeBudgetBytes >> 20);
// Decodes above this run one at a time, so that the look-ahead never doubles a large peak.
constexpr std::uint64_t kLargeDecodeBytes = std::uint64_t{128} << 20;

[[noreturn]] void throwInvalid(const std::string& path, const QString& why) {
    throw pictureError(path, why.toStdString());
}

ListedFile openPicture(const std::string& path) {
    ListedFile file = ListedFile::open(path);
    switch (file.problem()) {
        case ListedFile::Problem::kNone: return file;
        case ListedFile::Problem::kMissing: throw openFailureError(OpenFailure::kNotFound, path, file.why());
        case ListedFile::Problem::kNotRegular: throwInvalid(path, QString::fromStdString(file.why()));
        case ListedFile::Problem::kOther: break;
    }
    throw openFailureError(OpenFailure::kRefused, path, file.why());
}

struct JudgedFile {
    PictureHeader header;
    std::uint64_t readableBytes;  // the most of the file a decoder is given
};

// The header of the file open as `fd`, judged before any decoder reads the file: one whose
// decode would be refused whatever its shown size (damage, too many scans, the decoder's own
// buffers or inflated texts over the budget), or that holds far more bytes than its picture
// may take, is refused here.
JudgedFile judgeFile(const std::string& path, int fd, const FileIdentity& identity) {
    PictureHeader header = readPictureHeader(positionedReads(fd));
    const auto fileBytes = static_cast<std::uint64_t>(identity.sizeBytes);
    const FileReadJudgement judged = judgeFileSize(header, DecoderModel::kScalingJpeg, fileBytes);
    if (!judged.refusal.empty()) throwInvalid(path, QString::fromStdString(judged.refusal));
    return {std::move(header), std::min(fileBytes, judged.maxBytes)};
}

// What the decode of the picture with `header` takes to make `pixels` pixels, its reader
// holding `heldBytes` of the file; 0 when the format is not judged.
std::uint64_t judgeDecode(const std::string& path, const PictureHeader& header, std::uint64_t pixels,
                          std::uint64_t heldBytes = 0) {
    const std::string refusal = decodeRefusal(header, DecoderModel::kScalingJpeg, pixels, heldBytes);
    if (!refusal.empty()) throwInvalid(path, QString::fromStdString(refusal));
    return header.known() ? plusSaturating(decodeCostBytes(header, DecoderModel::kScalingJpeg, pixels), heldBytes)
                          : 0;
}

struct OpenPicture {
    const std::string& path;
    const PictureHeader& header;
    bool turned;             // stored a quarter turn from upright
    std::uint64_t heldBytes;  // of the file, kept whole by the reader
    Colours colours;
};

// The part of `shown` that lies in `visible` (logical pixels), decoded at device pixels.
QImage decodeVisible(QImageReader& reader, const OpenPicture& picture, const QRect& shown, const QRect& visible,
                     qreal pixelRatio) {
    // Placed in logical pixels, decoded in device pixels: sharp on a scaled screen.
    const QRect deviceShown = toDevicePixels(shown, pixelRatio);
    const QRect deviceVisible = toDevicePixels(visible, pixelRatio);
    // Scaling and clipping apply before the turn, in the stored orientation.
    reader.setScaledSize(picture.turned ? deviceShown.size().transposed() : deviceShown.size());
    const QRect wanted = deviceVisible.translated(-deviceShown.topLeft());
    const bool clipInDecoder = visible != shown && reader.transformation() == QImageIOHandler::TransformationNone;
    if (clipInDecoder) reader.setScaledClipRect(wanted);

    const QSize made = clipInDecoder ? deviceVisible.size() : deviceShown.size();
    const std::uint64_t madePixels = std::uint64_t(made.width()) * std::uint64_t(made.height());
    const std::uint64_t cost = judgeDecode(picture.path, picture.header, madePixels,
                                           picture.heldBytes + colourBytes(picture.colours, madePixels));
    std::unique_lock<std::mutex> turn = awaitDecodeTurn(cost);
    QImage image = reader.read();
    if (turn.owns_lock()) turn.unlock();
    if (image.isNull()) throwInvalid(picture.path, readerFailure(reader));
    if (visible != shown && !clipInDecoder) image = image.copy(wanted);
    showInColours(picture.path, image, image.colorSpace().iccProfile(), picture.colours);
    image.setDevicePixelRatio(pixelRatio);
    return image;
}

// Decodes with the direct JPEG path when the file is one it shows exactly and the picture is
// not enlarged; nullopt leaves the file to the general decoder.
std::optional<ShownPicture> loadDirect(const std::string& path, int fd, const PictureHeader& header,
                                       const FileIdentity& identity, const QRect& screen, const PlacePicture& place,
                                       qreal pixelRatio, const std::atomic<bool>* cancelled, Colours colours) {
    DirectJpeg jpeg(fd, cancelled);
    if (!jpeg.handled()) return std::nullopt;
    const QSize natural = jpeg.natural();
    const QRect shown = place(natural);
    const QRect visible = shown.intersected(screen);
    if (visible.isEmpty()) return ShownPicture{QImage(), visible, natural, shown, identity};
    const QRect deviceShown = toDevicePixels(shown, pixelRatio);
    if (deviceShown.width() > natural.width() || deviceShown.height() > natural.height()) return std::nullopt;
    const QRect wanted = toDevicePixels(visible, pixelRatio).translated(-deviceShown.topLeft());
    const std::uint64_t pixels = std::uint64_t(wanted.width()) * std::uint64_t(wanted.height());
    const std::uint64_t cost = judgeDecode(path, header, pixels, colourBytes(colours, pixels));
    std::unique_lock<std::mutex> turn = awaitDecodeTurn(cost);
    QImage image = jpeg.decode(deviceShown.size(), wanted);
    if (turn.owns_lock()) turn.unlock();
    if (image.isNull()) throwInvalid(path, QString::fromStdString(jpeg.why()));
    showInColours(path, image, jpeg.iccProfile(), colours);
    image.setDevicePixelRatio(pixelRatio);
    return ShownPicture{std::move(image), visible, natural, shown, identity};
}

}  // namespace

QRect toDevicePixels(const QRect& logical, qreal pixelRatio) {
    const auto scale = [pixelRatio](int value) { return qRound(value * pixelRatio); };
    return QRect(QPoint(scale(logical.left()), scale(logical.top())),
                 QPoint(scale(logical.left() + logical.width()) - 1, scale(logical.top() + logical.height()) - 1));
}

std::optional<ShownPicture> loadDirectPicture(const std::string& path, const QRect& screen, const PlacePicture& place,
                                             qreal pixelRatio, const std::atomic<bool>* cancelled, Colours colours) {
    const ListedFile opened = openPicture(path);
    const JudgedFile judged = judgeFile(path, opened.fd(), opened.identity());
    return loadDirect(path, opened.fd(), judged.header, opened.identity(), screen, place, pixelRatio, cancelled,
                      colours);
}

std::unique_lock<std::mutex> awaitDecodeTurn(std::uint64_t costBytes) {
    static std::mutex largeDecode;
    std::unique_lock<std::mutex> turn(largeDecode, std::defer_lock);
    if (costBytes > kLargeDecodeBytes) turn.lock();
    return turn;
}

void configurePictureDecoding() {
    QImageReader::setAllocationLimit(kDecodeLimitMiB);
    keepDecoderMessages();
}

ShownPicture loadShownPicture(const std::string& path, const QRect& screen, const PlacePicture& place,
                              qreal pixelRatio, const std::atomic<bool>* cancelled, Colours colours) {
    // Opened by its raw bytes: a QString path cannot hold a name that is not UTF-8.
    const ListedFile opened = openPicture(path);
    const FileIdentity identity = opened.identity();
    const int fd = opened.fd();
    const JudgedFile judged = judgeFile(path, fd, identity);
    const PictureHeader& header = judged.header;
    if (header.format == PictureFormat::kHeif)
        return loadHeifPicture({path, fd, judged.readableBytes, identity}, screen, place, pixelRatio, cancelled,
                               colours);
    if (auto direct = loadDirect(path, fd, header, identity, screen, place, pixelRatio, cancelled, colours))
        return std::move(*direct);
    // The reader never sees what lies past the picture (a WebP's reader would read it whole),
    // nor more of the file than its picture may take.
    const ReaderBytes bytes =
        planReaderBytes(header, positionedReads(fd), static_cast<std::uint64_t>(identity.sizeBytes));
    BoundedDevice file(fd, std::min(bytes.readableBytes, judged.readableBytes));

    forgetDecoderMessage();
    QImageReader reader(&file);
    QSize stored = reader.size();
    // Qt states a BMP stored top-down with a negative height, as its header does.
    if (header.format == PictureFormat::kBmp) stored.setHeight(std::abs(stored.height()));
    if (!stored.isValid() || stored.isEmpty()) throwInvalid(path, readerFailure(reader));
    // A photo taken upright is shown upright and fitted by its upright size.
    reader.setAutoTransform(true);
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize natural = turned ? stored.transposed() : stored;

    const QRect shown = place(natural);
    const QRect visible = shown.intersected(screen);
    if (visible.isEmpty()) return {QImage(), visible, natural, shown, identity};
    // The general decoder cannot stop once started: an abandoned picture is not begun.
    if (cancelled && *cancelled) throwInvalid(path, QStringLiteral("abandoned"));
    QImage image =
        decodeVisible(reader, {path, header, turned, bytes.heldBytes, colours}, shown, visible, pixelRatio);
    return {std::move(image), visible, natural, shown, identity};
}

}  // namespace ombrix
