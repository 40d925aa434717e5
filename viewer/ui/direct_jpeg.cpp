/*
 * Decodes a JPEG through libjpeg from a file descriptor, reading with pread, so that a file that
 * ends early gets an end marker instead of failing. The constructor reads the header with the EXIF
 * and ICC markers and decides handled(). decode() then picks an M/8 scale and streams rows into an
 * RGB888 image, either directly or through a RowAverager, keeping only the wanted rectangle.
 * libjpeg errors and cancellation both longjmp back into small setjmp-guarded functions, which
 * return false with the reason in the trap's message for why().
 */
#include "direct_jpeg.h"

#include <QColorSpace>
#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "decode_cost.h"
#include "picture_header.h"
#include "row_averager.h"

namespace ombrix {

namespace {

constexpr std::size_t kReadBytes = std::size_t{64} << 10;
constexpr int kEighths = 8;
constexpr std::ptrdiff_t kPixelBytes = 3;
// The two bytes of libjpeg's end-of-image marker, handed over once the file has nothing more to
// give.
constexpr unsigned char kFakeEnd[2] = {0xFF, JPEG_EOI};

// libjpeg reports errors by calling error_exit, which must not return: it jumps back into
// the guarded call instead of ending the process.
struct Trap {
    // Each of Trap, Progress and Source starts with its libjpeg manager, so the manager pointer
    // libjpeg passes back can be cast to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Formats libjpeg's message into the trap before jumping, so why() can report it after the guarded
// call returns false.
[[noreturn]] void jumpOut(j_common_ptr info) {
    Trap* trap = reinterpret_cast<Trap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// libjpeg reports its progress between scans and rows; a decode whose picture has gone stops there.
struct Progress {
    jpeg_progress_mgr manager;
    const std::atomic<bool>* cancelled;
};

void stopIfCancelled(j_common_ptr info) {
    const Progress* progress = reinterpret_cast<const Progress*>(info->progress);
    if (!progress->cancelled || !*progress->cancelled) return;
    Trap* trap = reinterpret_cast<Trap*>(info->err);
    // Fills the same buffer as jumpOut, so a cancelled decode reports "abandoned" through why().
    std::snprintf(trap->message, sizeof trap->message, "%s", "abandoned");
    std::longjmp(trap->jump, 1);
}

// Warnings (a truncated file among them) leave the decode going, as the general decoder does.
void keepQuiet(j_common_ptr /*info*/) {}

// Reads the open file at absolute offsets; its end gives a fake end marker, so that a
// truncated file still shows what it holds.
struct Source {
    jpeg_source_mgr manager;
    int fd;
    off_t offset;
    unsigned char buffer[kReadBytes];
};

void startSource(j_decompress_ptr /*info*/) {}
void endSource(j_decompress_ptr /*info*/) {}

boolean fillSource(j_decompress_ptr info) {
    Source* source = reinterpret_cast<Source*>(info->src);
    const ssize_t got = pread(source->fd, source->buffer, kReadBytes, source->offset);
    // End of file and a read error alike give a warning, counted but printed nowhere because
    // output_message is keepQuiet, and then the end marker, so libjpeg finishes the picture with
    // what it has.
    if (got <= 0) {
        WARNMS(info, JWRN_JPEG_EOF);
        source->manager.next_input_byte = kFakeEnd;
        source->manager.bytes_in_buffer = sizeof kFakeEnd;
        return TRUE;
    }
    source->offset += got;
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = static_cast<std::size_t>(got);
    return TRUE;
}

void skipSource(j_decompress_ptr info, long bytes) {
    Source* source = reinterpret_cast<Source*>(info->src);
    if (bytes <= 0) return;
    const auto skip = static_cast<std::size_t>(bytes);
    if (skip <= source->manager.bytes_in_buffer) {
        source->manager.next_input_byte += skip;
        source->manager.bytes_in_buffer -= skip;
        return;
    }
    // The offset already lies past the buffered bytes, so only the part beyond them is added: 100
    // bytes buffered and a skip of 300 move it by 200. The empty buffer makes libjpeg refill from
    // there.
    source->offset += static_cast<off_t>(skip - source->manager.bytes_in_buffer);
    source->manager.bytes_in_buffer = 0;
}

}  // namespace

struct DirectJpeg::State {
    jpeg_decompress_struct info;
    Trap trap;
    Source source;
    Progress progress;
    // Set only after jpeg_create_decompress has run, so the destructor never destroys a struct
    // that was never made.
    bool created = false;
    // Allocated by jpeg_read_icc_profile with malloc, hence std::free.
    JOCTET* icc = nullptr;
    unsigned int iccBytes = 0;

    ~State() {
        if (created) jpeg_destroy_decompress(&info);
        std::free(icc);
    }
};

namespace {

using State = DirectJpeg::State;

// Each guarded call holds no object with a destructor while libjpeg may jump out.
bool readHeader(State& state) {
    // setjmp returns nonzero when jumpOut or stopIfCancelled jumps back; the reason is then in
    // trap.message.
    if (setjmp(state.trap.jump)) return false;
    jpeg_create_decompress(&state.info);
    state.created = true;
    state.info.src = &state.source.manager;
    state.info.progress = &state.progress.manager;
    state.info.mem->max_memory_to_use = static_cast<long>(kDecodeBudgetBytes);
    // APP1 (EXIF) and APP2 (ICC) markers must be saved before the header is read, or isUpright and
    // jpeg_read_icc_profile would find nothing.
    jpeg_save_markers(&state.info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&state.info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&state.info, TRUE);
    jpeg_read_icc_profile(&state.info, &state.icc, &state.iccBytes);
    return true;
}

// Rejects the file when any APP1 marker gives an orientation other than 1, or when more than one
// of them begins with "Exif".
bool isUpright(const jpeg_decompress_struct& info) {
    int exifMarkers = 0;
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1) continue;
        if (exifOrientation(marker->data, marker->data_length) != 1) return false;
        if (marker->data_length >= 4 && std::string_view(reinterpret_cast<const char*>(marker->data), 4) == "Exif")
            ++exifMarkers;
    }
    return exifMarkers <= 1;
}

bool startDecode(State& state) {
    if (setjmp(state.trap.jump)) return false;
    jpeg_start_decompress(&state.info);
    return true;
}

// Where the rows go: straight into the image's rows, or through the averager.
struct RowSink {
    QImage* image;
    QRect wanted;        // the part kept, in target pixels
    RowAverager* averager;  // null when the decoder's scale is the target size
    unsigned char* row;  // one decoded row
};

// Copies the wanted columns of decoded row y, and only when y lies inside the wanted rows: the row
// at wanted.top() lands on the image's first line.
void keepRow(const RowSink& sink, const unsigned char* row, int y) {
    if (y < sink.wanted.top() || y > sink.wanted.bottom()) return;
    std::copy_n(row + kPixelBytes * sink.wanted.left(), kPixelBytes * sink.wanted.width(),
                sink.image->scanLine(y - sink.wanted.top()));
}

bool readRows(State& state, const RowSink& sink) {
    if (setjmp(state.trap.jump)) return false;
    jpeg_decompress_struct& info = state.info;
    // Whole rows are decoded straight into the image's line, which saves the copy through the row
    // buffer.
    const bool wholeRows = !sink.averager && sink.wanted.left() == 0 &&
                           sink.wanted.width() == static_cast<int>(info.output_width);
    // Without averaging, rows above the wanted part are skipped rather than decoded; the averager
    // is given every row in order.
    if (!sink.averager && sink.wanted.top() > 0) jpeg_skip_scanlines(&info, static_cast<JDIMENSION>(sink.wanted.top()));
    while (info.output_scanline < info.output_height) {
        const auto y = static_cast<int>(info.output_scanline);
        if (!sink.averager && y > sink.wanted.bottom()) break;
        JSAMPROW target = wholeRows ? sink.image->scanLine(y - sink.wanted.top()) : sink.row;
        if (jpeg_read_scanlines(&info, &target, 1) != 1) break;
        if (!sink.averager) {
            if (!wholeRows) keepRow(sink, sink.row, y);
            continue;
        }
        // A target row is written only when add() reports one (a value of 0 or more) that lies
        // inside the wanted rows.
        const int done = sink.averager->add(sink.row);
        if (done >= 0 && done >= sink.wanted.top() && done <= sink.wanted.bottom())
            sink.averager->write(sink.image->scanLine(done - sink.wanted.top()), sink.wanted.left(),
                                 sink.wanted.width());
        if (done == sink.wanted.bottom()) break;
    }
    return true;
}

}  // namespace

DirectJpeg::DirectJpeg(int fd, const std::atomic<bool>* cancelled) : state_(std::make_unique<State>()) {
    State& state = *state_;
    state.info.err = jpeg_std_error(&state.trap.manager);
    state.progress.manager.progress_monitor = stopIfCancelled;
    state.progress.cancelled = cancelled;
    state.trap.manager.error_exit = jumpOut;
    state.trap.manager.output_message = keepQuiet;
    state.source.fd = fd;
    state.source.offset = 0;
    state.source.manager.next_input_byte = nullptr;
    state.source.manager.bytes_in_buffer = 0;
    state.source.manager.init_source = startSource;
    state.source.manager.fill_input_buffer = fillSource;
    state.source.manager.skip_input_data = skipSource;
    state.source.manager.resync_to_restart = jpeg_resync_to_restart;
    state.source.manager.term_source = endSource;
    // A header that fails leaves handled_ false and natural_ empty.
    if (!readHeader(state)) return;
    const jpeg_decompress_struct& info = state.info;
    // Only three-channel YCbCr and one-channel grey count; anything else, CMYK among it, leaves
    // handled_ false.
    const bool plainColours = (info.jpeg_color_space == JCS_YCbCr && info.num_components == 3) ||
                              (info.jpeg_color_space == JCS_GRAYSCALE && info.num_components == 1);
    handled_ = plainColours && isUpright(info) && info.image_width > 0 && info.image_height > 0;
    natural_ = QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
}

DirectJpeg::~DirectJpeg() = default;

QByteArray DirectJpeg::iccProfile() const {
    if (!state_->icc) return {};
    return {reinterpret_cast<const char*>(state_->icc), static_cast<qsizetype>(state_->iccBytes)};
}

QImage DirectJpeg::decode(QSize shown, const QRect& wanted) {
    State& state = *state_;
    jpeg_decompress_struct& info = state.info;
    // The smallest scale whose output still covers the shown size on both sides.
    int eighths = 1;
    // With a 4000x3000 picture shown at 1200x900, 2/8 gives a width of 1000, short of 1200, while
    // 3/8 gives 1500x1125, which covers both sides, so eighths is 3. The 64-bit products keep
    // large sizes from overflowing.
    while (eighths < kEighths && (std::int64_t{natural_.width()} * eighths < std::int64_t{shown.width()} * kEighths ||
                                  std::int64_t{natural_.height()} * eighths < std::int64_t{shown.height()} * kEighths))
        ++eighths;
    info.scale_num = static_cast<unsigned int>(eighths);
    info.scale_denom = kEighths;
    // Three bytes a pixel: the shown picture is the largest block the viewer keeps, and
    // painting converts it to the window's format row by row, without a copy.
    info.out_color_space = JCS_EXT_RGB;
    info.dct_method = JDCT_ISLOW;
    if (!startDecode(state)) {
        why_ = state.trap.message;
        return {};
    }
    const auto fromWidth = static_cast<int>(info.output_width);
    const auto fromHeight = static_cast<int>(info.output_height);
    QImage image(wanted.size(), QImage::Format_RGB888);
    // This also fails when even the full 8/8 scale falls short of shown, that is when shown is
    // larger than natural().
    if (image.isNull() || fromWidth < shown.width() || fromHeight < shown.height()) {
        why_ = "cannot make the image";
        return {};
    }
    std::vector<unsigned char> row(static_cast<std::size_t>(fromWidth * kPixelBytes));
    std::optional<RowAverager> averager;
    // Only a scale that overshoots shown needs averaging; in the example above, 1500x1125 is
    // averaged down to 1200x900.
    if (fromWidth != shown.width() || fromHeight != shown.height())
        averager.emplace(fromWidth, fromHeight, shown.width(), shown.height());
    if (!readRows(state, {&image, wanted, averager ? &*averager : nullptr, row.data()})) {
        why_ = state.trap.message;
        return {};
    }
    if (state.icc) image.setColorSpace(QColorSpace::fromIccProfile(iccProfile()));
    return image;
}

}  // namespace ombrix
