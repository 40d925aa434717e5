#include "heif_picture.h"

#include <libheif/heif.h>

#include <algorithm>
#include <memory>

#include "bounded_device.h"
#include "decode_cost.h"
#include "row_averager.h"
#include "user_texts.h"

namespace ombrix {

namespace {

// libheif's own check of each side an image states, beside the budget judged from its size;
// no QImage is wider or taller.
constexpr int kMaxHeifSidePixels = 32767;

// The file as libheif reads it: from its start to a bound, never past it.
struct BoundedReads {
    ReadAt read;
    std::uint64_t bytes;
    std::uint64_t position = 0;
};

BoundedReads& readsOf(void* userdata) { return *static_cast<BoundedReads*>(userdata); }

int64_t readPosition(void* userdata) { return static_cast<int64_t>(readsOf(userdata).position); }

int readBytes(void* data, size_t size, void* userdata) {
    BoundedReads& reads = readsOf(userdata);
    if (size > reads.bytes - reads.position) return -1;
    if (reads.read(reads.position, static_cast<unsigned char*>(data), size) != size) return -1;
    reads.position += size;
    return 0;
}

int seekTo(int64_t position, void* userdata) {
    BoundedReads& reads = readsOf(userdata);
    if (position < 0 || static_cast<std::uint64_t>(position) > reads.bytes) return -1;
    reads.position = static_cast<std::uint64_t>(position);
    return 0;
}

heif_reader_grow_status awaitBytes(int64_t target, void* userdata) {
    return target >= 0 && static_cast<std::uint64_t>(target) <= readsOf(userdata).bytes
               ? heif_reader_grow_status_size_reached
               : heif_reader_grow_status_size_beyond_eof;
}

const heif_reader kBoundedReader{1, readPosition, readBytes, seekTo, awaitBytes};

using Context = std::unique_ptr<heif_context, decltype(&heif_context_free)>;
using Handle = std::unique_ptr<const heif_image_handle, decltype(&heif_image_handle_release)>;
using Image = std::unique_ptr<const heif_image, decltype(&heif_image_release)>;

void expectSuccess(const heif_error& error, const std::string& path) {
    if (error.code == heif_error_Ok) return;
    // libheif's reasons may span lines; the report gives one.
    std::string why = error.message;
    std::replace(why.begin(), why.end(), '\n', ' ');
    why.erase(why.find_last_not_of(' ') + 1);
    throw pictureError(path, why);
}

Handle readPrimaryImage(heif_context* context, BoundedReads& reads, const std::string& path) {
    heif_context_set_maximum_image_size_limit(context, kMaxHeifSidePixels);
    expectSuccess(heif_context_read_from_reader(context, &kBoundedReader, &reads, nullptr), path);
    heif_image_handle* handle = nullptr;
    expectSuccess(heif_context_get_primary_image_handle(context, &handle), path);
    return {handle, heif_image_handle_release};
}

// The whole primary image as interleaved 8-bit RGB or RGBA, turned and mirrored upright as
// its file states (libheif's default), its grid's tiles put together.
Image decodeUpright(const heif_image_handle* handle, bool alpha, const std::string& path) {
    heif_image* image = nullptr;
    expectSuccess(heif_decode_image(handle, &image, heif_colorspace_RGB,
                                    alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, nullptr),
                  path);
    return {image, heif_image_release};
}

// The rows of `wanted` of an opaque picture shrunk to `size`, averaged straight from libheif's
// 3-byte rows: no 32-bit copy of the whole picture for the toolkit's scaling.
QImage shrunkPart(const std::uint8_t* pixels, int stride, const QSize& from, const QSize& size, const QRect& wanted) {
    RowAverager averager(from.width(), from.height(), size.width(), size.height());
    QImage part(wanted.size(), QImage::Format_RGB888);
    if (part.isNull()) return part;
    for (int y = 0; y < from.height(); ++y) {
        const int row = averager.add(pixels + static_cast<std::ptrdiff_t>(y) * stride);
        if (row > wanted.bottom()) break;
        if (row >= wanted.top()) averager.write(part.scanLine(row - wanted.top()), wanted.left(), wanted.width());
    }
    return part;
}

// The part `wanted` of the decoded image scaled to `size`, in memory of its own.
QImage scaledPart(const heif_image* decoded, bool alpha, const QSize& size, const QRect& wanted,
                  const std::string& path) {
    int stride = 0;
    const std::uint8_t* pixels = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    const QSize from(heif_image_get_width(decoded, heif_channel_interleaved),
                     heif_image_get_height(decoded, heif_channel_interleaved));
    if (pixels == nullptr || from.isEmpty()) throw pictureError(path, std::string(kNoImageDecoded));
    if (!alpha && size.width() <= from.width() && size.height() <= from.height())
        return shrunkPart(pixels, stride, from, size, wanted);
    // Borrows libheif's pixels: both the scaled image and the copied part are images of their own.
    const QImage whole(pixels, from.width(), from.height(), stride,
                       alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const QImage sized =
        whole.size() == size ? whole : whole.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return sized.copy(wanted);
}

void throwIfCancelled(const std::atomic<bool>* cancelled, const std::string& path) {
    if (cancelled && *cancelled) throw pictureError(path, "abandoned");
}

// The ICC profile in the image's colr box, as stored; empty for none or for colours given as
// code points (nclx), which are left as stored.
QByteArray iccProfileOf(const heif_image_handle* handle) {
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC) return {};
    QByteArray profile(static_cast<qsizetype>(heif_image_handle_get_raw_color_profile_size(handle)), '\0');
    if (profile.isEmpty() || heif_image_handle_get_raw_color_profile(handle, profile.data()).code != heif_error_Ok)
        return {};
    return profile;
}

}  // namespace

ShownPicture loadHeifPicture(const HeifFile& file, const QRect& screen, const PlacePicture& place, qreal pixelRatio,
                             const std::atomic<bool>* cancelled, Colours colours) {
    BoundedReads reads{positionedReads(file.fd), file.readableBytes};
    const Context context(heif_context_alloc(), heif_context_free);
    const Handle handle = readPrimaryImage(context.get(), reads, file.path);
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
    const int bits = heif_image_handle_get_luma_bits_per_pixel(handle.get());
    const int width = heif_image_handle_get_width(handle.get());
    const int height = heif_image_handle_get_height(handle.get());
    const PictureHeader header = statedHeifHeader(static_cast<std::uint64_t>(std::max(width, 0)),
                                                  static_cast<std::uint64_t>(std::max(height, 0)),
                                                  static_cast<std::uint32_t>(std::max(bits, 8)), alpha);
    if (!header.damage.empty()) throw pictureError(file.path, header.damage);

    const QSize natural(width, height);
    const QRect shown = place(natural);
    const QRect visible = shown.intersected(screen);
    if (visible.isEmpty()) return {QImage(), visible, natural, shown, file.identity};
    const QRect deviceShown = toDevicePixels(shown, pixelRatio);
    const QRect wanted = toDevicePixels(visible, pixelRatio).translated(-deviceShown.topLeft());
    const auto shownPixels = std::uint64_t(deviceShown.width()) * std::uint64_t(deviceShown.height());
    const std::uint64_t heldBytes = plusSaturating(file.readableBytes, colourBytes(colours, shownPixels));
    const std::string refusal = decodeRefusal(header, DecoderModel::kScalingJpeg, shownPixels, heldBytes);
    if (!refusal.empty()) throw pictureError(file.path, refusal);

    // libheif cannot stop a decode once begun: an abandoned picture is not begun, and one
    // abandoned meanwhile is not scaled.
    throwIfCancelled(cancelled, file.path);
    std::unique_lock<std::mutex> turn =
        awaitDecodeTurn(plusSaturating(decodeCostBytes(header, DecoderModel::kScalingJpeg, shownPixels), heldBytes));
    const Image decoded = decodeUpright(handle.get(), alpha, file.path);
    throwIfCancelled(cancelled, file.path);
    QImage image = scaledPart(decoded.get(), alpha, deviceShown.size(), wanted, file.path);
    if (turn.owns_lock()) turn.unlock();
    if (image.isNull()) throw pictureError(file.path, std::string(kNoMemoryToDecode));
    if (colours == Colours::kFromProfile) showInColours(file.path, image, iccProfileOf(handle.get()), colours);
    image.setDevicePixelRatio(pixelRatio);
    return {std::move(image), visible, natural, shown, file.identity};
}

}  // namespace ombrix
