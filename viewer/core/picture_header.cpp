/*
 * Reads a picture's header through a WindowedReader before any decoding. readPictureHeader picks
 * the format from the first 16 bytes and hands the reader and a fresh PictureHeader to that
 * format's reader. The reader fills in sizes, sampling and flags, or sets a damage text through
 * markDamaged. The JPEG reader walks segments from offset 2, takes EXIF from the first APP1 and
 * the size from a frame marker, and stops at the first scan, counting later scans when the decoder
 * keeps coefficients. The GIF and BMP readers read fixed headers, and the GIF one also looks for a
 * second frame.
 */
#include "picture_header.h"

#include <array>
#include <cstring>
#include <string_view>

#include "gif_frames.h"
#include "picture_header_formats.h"

namespace ombrix {

namespace {

// Each segment takes at least a few bytes; more segments than this before the first scan is damage.
constexpr int kMaxJpegSegments = 1 << 16;
constexpr unsigned char kApp1 = 0xE1;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kEndOfImage = 0xD9;

// SOF0 to SOF15, leaving out DHT (C4), JPG (C8) and DAC (CC), which share that range but are not
// frames.
bool isFrameMarker(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// TEM and RST0 to RST7 carry no length field, so a walk steps over only their two bytes.
bool isStandalone(unsigned char marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

bool readJpegFrame(WindowedReader& file, std::uint64_t at, std::uint64_t length, unsigned char marker,
                   PictureHeader& header) {
    std::array<unsigned char, 6> head{};
    // A frame segment's length counts its two length bytes, then precision, height, width and
    // component count: 8 with no components.
    if (length < 8 || !file.readExactly(at, head.data(), head.size())) return false;
    header.bitsPerSample = head[0];
    header.height = bigEndian(&head[1], 2);
    header.width = bigEndian(&head[3], 2);
    // Baseline and extended frames decode in one pass; every other kind keeps the whole image.
    header.progressive = marker != 0xC0 && marker != 0xC1;
    const std::uint32_t components = head[5];
    // Each component spec takes 3 bytes (id, sampling factors, table), so 3 components need a
    // length of at least 17.
    if (components == 0 || length < 8 + 3 * std::uint64_t{components}) return false;
    std::vector<unsigned char> specs(3 * std::size_t{components});
    if (!file.readExactly(at + head.size(), specs.data(), specs.size())) return false;
    header.sampling.clear();
    for (std::size_t i = 0; i < components; ++i) {
        const std::uint32_t factors = specs[3 * i + 1];
        // The high nibble is the horizontal factor: 0x21 gives 2 by 1.
        const Sampling sampling{factors >> 4, factors & 0x0F};
        if (sampling.horizontal == 0 || sampling.vertical == 0) return false;
        header.sampling.push_back(sampling);
    }
    header.samplesPerPixel = components;
    // Eight-bit samples with 3 components give 24.
    header.bitsPerPixel = header.bitsPerSample * components;
    return true;
}

// The scans of a JPEG whose first scan's segment ends at `at`: the markers between the
// entropy-coded runs are walked to the end of the image or of the file.
std::uint32_t countScans(WindowedReader& file, std::uint64_t at) {
    // The first scan is already counted; the loop stops once the count passes kMaxCountedScans.
    std::uint32_t scans = 1;
    while (scans <= kMaxCountedScans) {
        const std::uint64_t mark = file.findByte(at, 0xFF);
        // A kSaturated result from findByte ends the walk with the count so far.
        if (mark == kSaturated) return scans;
        const int marker = file.byteAt(mark + 1);
        // A negative byteAt result is taken as the end of the file.
        if (marker < 0 || marker == kEndOfImage) return scans;
        // A stuffed zero, a restart marker or a fill byte: still inside the run.
        if (marker == 0x00 || marker == 0xFF || isStandalone(static_cast<unsigned char>(marker))) {
            // A fill 0xFF may itself begin the next marker, so the walk moves on by one byte only;
            // the other cases move on by two.
            at = mark + (marker == 0xFF ? 1 : 2);
            continue;
        }
        std::array<unsigned char, 2> length{};
        if (!file.readExactly(mark + 2, length.data(), length.size())) return scans;
        if (marker == kStartOfScan) ++scans;
        // A segment's length counts its own two bytes, so mark + 2 + length is where the next
        // entropy-coded data begins; tables between scans are skipped this way.
        at = mark + 2 + bigEndian(length.data(), 2);
    }
    return scans;
}

void readExif(WindowedReader& file, std::uint64_t at, std::uint64_t bodyBytes, PictureHeader& header) {
    // bodyBytes comes from a 16-bit segment length less 2, so the buffer holds at most 65533
    // bytes.
    std::vector<unsigned char> body(static_cast<std::size_t>(bodyBytes));
    if (body.size() < 6 || !file.readExactly(at, body.data(), body.size())) return;
    // An APP1 body that does not start with "Exif" and two zero bytes leaves the orientation at 1.
    if (std::memcmp(body.data(), "Exif\0\0", 6) != 0) return;
    header.orientation = exifOrientation(body.data(), body.size());
}

}  // namespace

void readJpegHeader(WindowedReader& file, PictureHeader& header) {
    // Offset 2 skips the SOI marker, which readPictureHeader has already matched.
    std::uint64_t at = 2;
    bool frameSeen = false;
    bool exifSeen = false;
    // Either bound ends a walk that finds no scan: too many segments, or beyond 16 MiB.
    for (int segment = 0; segment < kMaxJpegSegments && at < kMaxHeaderScanBytes; ++segment) {
        std::array<unsigned char, 4> head{};
        if (!file.readExactly(at, head.data(), 2)) return markDamaged(header, kCutShort);
        if (head[0] != 0xFF) return markDamaged(header, kDamagedHeader);
        const unsigned char marker = head[1];
        if (marker == 0xFF || isStandalone(marker)) {
            at += marker == 0xFF ? 1 : 2;
            continue;
        }
        // An EOI before any SOS leaves no picture data to show.
        if (marker == kEndOfImage) return markDamaged(header, "it ends before its picture starts");
        if (!file.readExactly(at + 2, head.data() + 2, 2)) return markDamaged(header, kCutShort);
        const std::uint64_t length = bigEndian(&head[2], 2);
        // A length below 2 cannot even cover its own two length bytes.
        if (length < 2) return markDamaged(header, kDamagedHeader);
        // Only the first APP1 is read for EXIF; later APP1 segments are passed over.
        if (marker == kApp1 && !exifSeen) {
            exifSeen = true;
            // at + 4 skips the marker and length bytes; the body is the length less its own two
            // bytes.
            readExif(file, at + 4, length - 2, header);
        }
        if (isFrameMarker(marker)) {
            if (!readJpegFrame(file, at + 4, length, marker, header)) return markDamaged(header, kDamagedHeader);
            frameSeen = true;
        }
        if (marker == kStartOfScan) {
            // The first byte after the SOS length is the number of components in this scan.
            const int scanComponents = file.byteAt(at + 4);
            if (!frameSeen || scanComponents < 0) return markDamaged(header, kDamagedHeader);
            // A height given later (DNL) is a form no decoder here reads.
            if (header.pixels() == 0) return markDamaged(header, "its header states no size");
            // A first scan with fewer components than the frame leaves some out, so the image
            // builds up over several scans: 1 component of 3 sets the flag.
            header.partialFirstScan = static_cast<std::size_t>(scanComponents) < header.sampling.size();
            // at + 2 + length is where this SOS segment ends and its entropy-coded data begins.
            header.scans = header.progressive || header.partialFirstScan ? countScans(file, at + 2 + length) : 1;
            header.frameWidth = header.width;
            header.frameHeight = header.height;
            return;
        }
        // Skips the marker and its segment: an APP0 of length 16 at offset 2 moves `at` to 20.
        at += 2 + length;
    }
    markDamaged(header, "its picture does not start within the first 16 MiB");
}

void readGifHeader(WindowedReader& file, PictureHeader& header) {
    // Six signature bytes, then the logical screen descriptor.
    std::array<unsigned char, 13> screen{};
    if (!file.readExactly(0, screen.data(), screen.size())) return markDamaged(header, kCutShort);
    // The screen's width and height are 16-bit little-endian values at offsets 6 and 8.
    header.width = littleEndian(&screen[6], 2);
    header.height = littleEndian(&screen[8], 2);
    header.samplesPerPixel = 1;
    header.bitsPerPixel = 8;
    const GifFrame first = nextGifFrame(file, 0, kMaxHeaderScanBytes);
    // A cut-short walk and a walk with no frame give different damage texts.
    if (first.kind == GifFrame::Kind::kCutShort) return markDamaged(header, kCutShort);
    if (first.kind == GifFrame::Kind::kNone) return markDamaged(header, "it holds no picture");
    header.frameWidth = first.width;
    header.frameHeight = first.height;
    // A screen of no width or height takes the first frame's extent, as decoders do.
    if (header.width == 0) header.width = first.left + first.width;
    if (header.height == 0) header.height = first.top + first.height;
    // After the first frame, damage only ends the look for a second one: decoders show the first.
    header.animated =
        first.next != 0 && nextGifFrame(file, first.next, kMaxHeaderScanBytes).kind != GifFrame::Kind::kNone;
    // This check runs after the fallback, so a zero screen counts as no size only when the first
    // frame gives none either.
    if (header.pixels() == 0) markDamaged(header, "its header states no size");
}

void readBmpHeader(WindowedReader& file, PictureHeader& header) {
    // Thirty bytes reach the bits-per-pixel field of the larger info headers; the first 18 bytes
    // reach the info size field at offset 14.
    std::array<unsigned char, 30> head{};
    if (!file.readExactly(0, head.data(), 18)) return markDamaged(header, kCutShort);
    const std::uint64_t infoSize = littleEndian(&head[14], 4);
    // An info size of 12 is the core header, with 16-bit width and height; any other size is read
    // with the 32-bit layout.
    if (infoSize == 12) {
        if (!file.readExactly(0, head.data(), 26)) return markDamaged(header, kCutShort);
        header.width = littleEndian(&head[18], 2);
        header.height = littleEndian(&head[20], 2);
        header.bitsPerPixel = static_cast<std::uint32_t>(littleEndian(&head[24], 2));
    } else {
        if (!file.readExactly(0, head.data(), head.size())) return markDamaged(header, kCutShort);
        // The fields are read unsigned and cast to signed so that a top-down height comes out
        // negative.
        const auto width = static_cast<std::int32_t>(littleEndian(&head[18], 4));
        const auto height = static_cast<std::int32_t>(littleEndian(&head[22], 4));
        // A negative height stores the rows top-down; a negative width means nothing.
        header.width = width > 0 ? static_cast<std::uint64_t>(width) : 0;
        // Widening to 64 bits before negating keeps the most negative 32-bit height representable.
        header.height = static_cast<std::uint64_t>(height < 0 ? -std::int64_t{height} : std::int64_t{height});
        header.bitsPerPixel = static_cast<std::uint32_t>(littleEndian(&head[28], 2));
    }
    // A width of 0 here also covers a negative stored width.
    if (header.width == 0 || header.height == 0) return markDamaged(header, "its header states no size");
    header.frameWidth = header.width;
    header.frameHeight = header.height;
    header.samplesPerPixel = 1;
    // The whole pixel counts as one sample carrying all of its bits.
    header.bitsPerSample = header.bitsPerPixel;
}

PictureHeader readPictureHeader(const ReadAt& read) {
    WindowedReader file(read);
    // Sixteen bytes cover the longest magic checked: WEBP at offsets 8 to 12, and the 8-byte PNG
    // signature.
    std::array<unsigned char, 16> magic{};
    // read may return fewer bytes, and startsWith checks `got`, so a short file matches no magic
    // beyond its end.
    const std::size_t got = read(0, magic.data(), magic.size());
    const auto startsWith = [&](std::string_view text, std::size_t at = 0) {
        return got >= at + text.size() && std::memcmp(&magic[at], text.data(), text.size()) == 0;
    };
    PictureHeader header;
    if (startsWith("\xFF\xD8")) {
        header.format = PictureFormat::kJpeg;
        readJpegHeader(file, header);
    } else if (startsWith("GIF87a") || startsWith("GIF89a")) {
        header.format = PictureFormat::kGif;
        readGifHeader(file, header);
    } else if (startsWith("BM")) {
        header.format = PictureFormat::kBmp;
        readBmpHeader(file, header);
    } else if (startsWith("\x89PNG\r\n\x1a\n")) {
        header.format = PictureFormat::kPng;
        readPngHeader(file, header);
    } else if (startsWith("RIFF") && startsWith("WEBP", 8)) {
        header.format = PictureFormat::kWebp;
        readWebpHeader(file, header);
    } else if (startsWith(std::string_view("II*\0", 4)) || startsWith(std::string_view("MM\0*", 4)) ||
               startsWith(std::string_view("II+\0", 4)) || startsWith(std::string_view("MM\0+", 4))) {
        header.format = PictureFormat::kTiff;
        readTiffHeader(file, header);
    } else if (startsWith("ftyp", 4) && hasHeifBrand(file)) {
        header.format = PictureFormat::kHeif;
        readHeifHeader(file, header);
    }
    // When no magic matched, the format stays kUnknown with no damage text.
    return header;
}

}  // namespace ombrix
