// The PNG, WebP, TIFF and HEIF header readers, and the EXIF orientation (a TIFF directory too).

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "picture_header_formats.h"

namespace ombrix {

namespace {

// Real files hold a few dozen tags in their first directory; more is damage.
constexpr std::uint64_t kMaxTiffTags = 4096;
constexpr std::uint32_t kOrientationTag = 274;

bool startsWith(const unsigned char* bytes, std::string_view text) {
    return std::memcmp(bytes, text.data(), text.size()) == 0;
}

// The brands of HEVC and AV1 still images and image sequences, whose primary image libheif reads.
constexpr std::array<std::string_view, 10> kHeifBrands{"heic", "heix", "heim", "heis", "hevc",
                                                       "hevx", "mif1", "msf1", "avif", "avis"};
// Real ftyp boxes name a handful of brands; a larger one is damage.
constexpr std::uint64_t kMaxFtypBytes = 1024;
constexpr std::uint64_t kFtypHeadBytes = 16;  // size, "ftyp", major brand, minor version

bool isHeifBrand(const unsigned char* brand) {
    return std::any_of(kHeifBrands.begin(), kHeifBrands.end(),
                       [brand](std::string_view known) { return startsWith(brand, known); });
}

// The ftyp box's stated size, when it is one a reader accepts; 0 otherwise.
std::uint64_t ftypBytes(WindowedReader& file) {
    std::array<unsigned char, 4> size{};
    if (!file.readExactly(0, size.data(), size.size())) return 0;
    const std::uint64_t bytes = bigEndian(size.data(), 4);
    const bool whole = bytes >= kFtypHeadBytes && bytes <= kMaxFtypBytes && (bytes - kFtypHeadBytes) % 4 == 0;
    return whole ? bytes : 0;
}

// Deflate turns one byte into at most 1032; libpng inflates no chunk past 8,000,000 bytes.
constexpr std::uint64_t kMaxInflateRatio = 1032;
constexpr std::uint64_t kMaxInflatedChunkBytes = 8'000'000;
// Far more chunks than any real PNG holds; walking more is damage.
constexpr std::uint32_t kMaxPngChunks = 1 << 20;

// Whether the chunk of `type` whose data starts at `at` is compressed text or a compressed
// profile, which its decoder inflates.
bool isCompressedExtra(WindowedReader& file, std::uint64_t at, std::uint64_t length, const unsigned char* type) {
    if (startsWith(type, "zTXt") || startsWith(type, "iCCP")) return true;
    if (!startsWith(type, "iTXt")) return false;
    // The keyword (1 to 79 bytes), its NUL, then the compression flag.
    for (std::uint64_t i = 0; i < 80 && i + 1 < length; ++i)
        if (file.byteAt(at + i) == 0) return file.byteAt(at + i + 1) == 1;
    return false;
}

// Adds up what the compressed chunks after IHDR inflate to, walking chunk headers to IEND or
// the end of the file; false when the walk meets damage.
bool addInflatedChunks(WindowedReader& file, PictureHeader& header) {
    std::uint64_t at = 33;  // past the signature and IHDR
    for (std::uint32_t chunk = 0; chunk < kMaxPngChunks; ++chunk) {
        std::array<unsigned char, 8> head{};
        if (!file.readExactly(at, head.data(), head.size())) return true;  // the decoder judges a cut-short file
        const std::uint64_t length = bigEndian(head.data(), 4);
        if (length > 0x7FFFFFFF) return false;
        if (startsWith(&head[4], "IEND")) return true;
        if (isCompressedExtra(file, at + 8, length, &head[4]))
            header.inflatedChunkBytes = plusSaturating(
                header.inflatedChunkBytes, std::min(timesSaturating(length, kMaxInflateRatio), kMaxInflatedChunkBytes));
        at += 12 + length;
    }
    return false;
}

std::uint32_t pngChannels(unsigned char colourType) {
    switch (colourType) {
        case 2: return 3;
        case 4: return 2;
        case 6: return 4;
        default: return 1;
    }
}

// TIFF's field types: SHORT, LONG and BigTIFF's LONG8.
enum TiffType : std::uint32_t { kShort = 3, kLong = 4, kLong8 = 16 };

struct TiffLayout {
    bool bigEndian;
    bool big;  // BigTIFF: 8-byte offsets and counts

    std::uint64_t number(const unsigned char* at, int bytes) const {
        return bigEndian ? ombrix::bigEndian(at, bytes) : littleEndian(at, bytes);
    }
    int offsetBytes() const { return big ? 8 : 4; }
    int entryBytes() const { return big ? 20 : 12; }
};

struct TiffImage {
    std::uint64_t rowsPerStrip = 0;
    std::uint64_t tileWidth = 0;
    std::uint64_t tileHeight = 0;
};

// The first value of a SHORT, LONG or LONG8 entry, whether stored in the entry or beyond it.
bool readTagValue(WindowedReader& file, const TiffLayout& tiff, const unsigned char* entry, std::uint64_t& value) {
    const auto type = static_cast<std::uint32_t>(tiff.number(entry + 2, 2));
    const std::uint64_t count = tiff.number(entry + 4, tiff.offsetBytes());
    const int valueBytes = type == kShort ? 2 : type == kLong ? 4 : type == kLong8 ? 8 : 0;
    if (valueBytes == 0 || count == 0) return false;
    const unsigned char* field = entry + 4 + tiff.offsetBytes();
    if (timesSaturating(count, static_cast<std::uint64_t>(valueBytes)) <= static_cast<std::uint64_t>(tiff.offsetBytes())) {
        value = tiff.number(field, valueBytes);
        return true;
    }
    std::array<unsigned char, 8> stored{};
    if (!file.readExactly(tiff.number(field, tiff.offsetBytes()), stored.data(), static_cast<std::size_t>(valueBytes)))
        return false;
    value = tiff.number(stored.data(), valueBytes);
    return true;
}

// Reads the first directory's tags at `directory`; false when they cannot be read.
bool readTiffDirectory(WindowedReader& file, const TiffLayout& tiff, std::uint64_t directory, PictureHeader& header,
                       TiffImage& image) {
    std::array<unsigned char, 20> entry{};
    const int countBytes = tiff.big ? 8 : 2;
    if (!file.readExactly(directory, entry.data(), static_cast<std::size_t>(countBytes))) return false;
    const std::uint64_t tags = tiff.number(entry.data(), countBytes);
    if (tags > kMaxTiffTags) return false;
    for (std::uint64_t i = 0; i < tags; ++i) {
        const std::uint64_t at = directory + static_cast<std::uint64_t>(countBytes) + tiff.entryBytes() * i;
        if (!file.readExactly(at, entry.data(), static_cast<std::size_t>(tiff.entryBytes()))) return false;
        const auto tag = static_cast<std::uint32_t>(tiff.number(entry.data(), 2));
        const bool wanted = (tag >= 256 && tag <= 258) || tag == 277 || tag == 278 || tag == 322 || tag == 323 ||
                            tag == kOrientationTag;
        if (!wanted) continue;
        std::uint64_t value = 0;
        if (!readTagValue(file, tiff, entry.data(), value)) return false;
        switch (tag) {
            case 256: header.width = value; break;
            case 257: header.height = value; break;
            case 258: header.bitsPerSample = static_cast<std::uint32_t>(std::min<std::uint64_t>(value, 65)); break;
            case 277: header.samplesPerPixel = static_cast<std::uint32_t>(std::min<std::uint64_t>(value, 17)); break;
            case 278: image.rowsPerStrip = value; break;
            case 322: image.tileWidth = value; break;
            case 323: image.tileHeight = value; break;
            default: header.orientation = value >= 1 && value <= 8 ? static_cast<int>(value) : 1; break;
        }
    }
    return true;
}

}  // namespace

void readPngHeader(WindowedReader& file, PictureHeader& header) {
    std::array<unsigned char, 29> head{};
    if (!file.readExactly(0, head.data(), head.size())) return markDamaged(header, kCutShort);
    if (!startsWith(&head[12], "IHDR")) return markDamaged(header, kDamagedHeader);
    header.width = bigEndian(&head[16], 4);
    header.height = bigEndian(&head[20], 4);
    header.bitsPerSample = head[24];
    header.samplesPerPixel = pngChannels(head[25]);
    header.bitsPerPixel = header.bitsPerSample * header.samplesPerPixel;
    header.progressive = head[28] != 0;  // interlaced
    if (header.pixels() == 0) return markDamaged(header, "its header states no size");
    if (!addInflatedChunks(file, header)) return markDamaged(header, "its chunks are damaged");
    header.frameWidth = header.width;
    header.frameHeight = header.height;
}

void readWebpHeader(WindowedReader& file, PictureHeader& header) {
    std::array<unsigned char, 30> head{};
    if (!file.readExactly(0, head.data(), head.size())) return markDamaged(header, kCutShort);
    if (startsWith(&head[12], "VP8 ")) {
        if (head[23] != 0x9D || head[24] != 0x01 || head[25] != 0x2A) return markDamaged(header, kDamagedHeader);
        header.width = littleEndian(&head[26], 2) & 0x3FFF;
        header.height = littleEndian(&head[28], 2) & 0x3FFF;
    } else if (startsWith(&head[12], "VP8L")) {
        if (head[20] != 0x2F) return markDamaged(header, kDamagedHeader);
        const std::uint64_t bits = littleEndian(&head[21], 4);
        header.width = (bits & 0x3FFF) + 1;
        header.height = ((bits >> 14) & 0x3FFF) + 1;
        header.samplesPerPixel = 4;
    } else if (startsWith(&head[12], "VP8X")) {
        header.animated = (head[20] & 0x02) != 0;
        header.width = littleEndian(&head[24], 3) + 1;
        header.height = littleEndian(&head[27], 3) + 1;
        header.samplesPerPixel = 4;
    } else {
        return markDamaged(header, kDamagedHeader);
    }
    if (header.pixels() == 0) return markDamaged(header, "its header states no size");
    header.bitsPerPixel = 8 * header.samplesPerPixel;
    header.frameWidth = header.width;
    header.frameHeight = header.height;
}

void readTiffHeader(WindowedReader& file, PictureHeader& header) {
    std::array<unsigned char, 16> head{};
    if (!file.readExactly(0, head.data(), 8)) return markDamaged(header, kCutShort);
    const TiffLayout tiff{head[0] == 'M', head[2] == '+' || head[3] == '+'};
    std::uint64_t directory = tiff.number(&head[4], 4);
    if (tiff.big) {
        if (!file.readExactly(8, &head[8], 8)) return markDamaged(header, kCutShort);
        if (tiff.number(&head[4], 2) != 8) return markDamaged(header, kDamagedHeader);
        directory = tiff.number(&head[8], 8);
    }
    header.bitsPerSample = 1;
    header.samplesPerPixel = 1;
    TiffImage image;
    if (!readTiffDirectory(file, tiff, directory, header, image)) return markDamaged(header, kDamagedHeader);
    if (header.pixels() == 0) return markDamaged(header, "its header states no size");
    if (header.bitsPerSample == 0 || header.bitsPerSample > 64 || header.samplesPerPixel > 16)
        return markDamaged(header, kDamagedHeader);
    header.bitsPerPixel = header.bitsPerSample * header.samplesPerPixel;
    // Without tiles the decoder reads a strip at a time; a file of one strip holds the whole image.
    const std::uint64_t rows = image.rowsPerStrip == 0 ? header.height : std::min(image.rowsPerStrip, header.height);
    header.blockPixels = image.tileWidth && image.tileHeight ? timesSaturating(image.tileWidth, image.tileHeight)
                                                             : timesSaturating(header.width, rows);
    header.frameWidth = header.width;
    header.frameHeight = header.height;
}

bool hasHeifBrand(WindowedReader& file) {
    std::array<unsigned char, 4> brand{};
    if (!file.readExactly(8, brand.data(), brand.size())) return false;
    if (isHeifBrand(brand.data())) return true;
    const std::uint64_t bytes = ftypBytes(file);
    for (std::uint64_t at = kFtypHeadBytes; at + 4 <= bytes; at += 4)
        if (file.readExactly(at, brand.data(), brand.size()) && isHeifBrand(brand.data())) return true;
    return false;
}

void readHeifHeader(WindowedReader& file, PictureHeader& header) {
    const std::uint64_t bytes = ftypBytes(file);
    if (bytes == 0) return markDamaged(header, kDamagedHeader);
    std::array<unsigned char, 4> next{};
    if (!file.readExactly(bytes, next.data(), next.size())) return markDamaged(header, kCutShort);
    // The size lies in the meta box's item properties, which the decoder reads and states.
}

int exifOrientation(const unsigned char* body, std::size_t bytes) {
    if (bytes < 6 || std::memcmp(body, "Exif\0\0", 6) != 0) return 1;
    const unsigned char* tiff = body + 6;
    const std::size_t size = bytes - 6;
    if (size < 8 || tiff[0] != tiff[1] || (tiff[0] != 'I' && tiff[0] != 'M')) return 0;
    const TiffLayout layout{tiff[0] == 'M', false};
    const std::uint64_t first = layout.number(tiff + 4, 4);
    if (size < 2 || first > size - 2) return 0;
    const std::uint64_t entries = layout.number(tiff + first, 2);
    for (std::uint64_t i = 0; i < entries; ++i) {
        const std::uint64_t at = first + 2 + 12 * i;
        if (at + 12 > size) return 0;
        if (layout.number(tiff + at, 2) != kOrientationTag) continue;
        const std::uint64_t orientation = layout.number(tiff + at + 8, 2);
        return orientation >= 1 && orientation <= 8 ? static_cast<int>(orientation) : 0;
    }
    return 1;
}

}  // namespace ombrix
