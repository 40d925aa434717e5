// Reading what a picture's header states: size, frames, orientation and damage, per format.

#include <gtest/gtest.h>

#include <string>

#include "picture_bytes.h"
#include "picture_header.h"

using namespace ombrix;
using namespace ombrix::test;

namespace {

// `segments` comment segments, then an EXIF segment stating `orientation`, then a 640x480 JPEG's
// frame header and first scan.
Bytes jpegWith(int segments, unsigned orientation) {
    // After SOI come the comment segments, five bytes each, whose stated length of 3 counts the
    // two length bytes and the single 'c'; 2000 of them put the EXIF segment 10,000 bytes in.
    Bytes bytes{0xFF, 0xD8};
    for (int i = 0; i < segments; ++i) append(bytes, {0xFF, 0xFE, 0x00, 0x03, 'c'});
    // A big-endian TIFF body after the six-byte Exif head: directory at offset 8, one entry with
    // tag 0x0112, type 3 (SHORT) and count 1, and the value in the first two of its four value
    // bytes; 28 bytes in all.
    const Bytes exif{'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1,
                     0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, static_cast<unsigned char>(orientation), 0, 0};
    append(bytes, {0xFF, 0xE1});
    // The segment length counts its own two bytes, so 28 + 2 = 30.
    put16(bytes, static_cast<unsigned>(exif.size() + 2), true);
    bytes.insert(bytes.end(), exif.begin(), exif.end());
    const Bytes rest = jpeg(0xC0, 640, 480, 3);
    // jpeg()'s first 8 bytes are its SOI and a 4-byte APP0 segment; skipping them puts its frame
    // header right after the EXIF segment and keeps a single SOI.
    bytes.insert(bytes.end(), rest.begin() + 8, rest.end());
    return bytes;
}

// gif()'s one frame, then a second 10x10 frame descriptor with its LZW code size and no data, then
// the trailer 0x3B; the row expects this second frame to make the file animated.
Bytes twoFrameGif() {
    Bytes bytes = gif(10, 10, 10, 10);
    append(bytes, {0x2C, 0, 0, 0, 0, 10, 0, 10, 0, 0, 0x02, 0x00, 0x3B});
    return bytes;
}

// Writes a value of at most 32 bits as 8 bytes: the zero high half goes first when big-endian and
// last when little-endian.
void put64(Bytes& bytes, std::uint32_t value, bool bigEndian) {
    put32(bytes, bigEndian ? 0 : value, bigEndian);
    put32(bytes, bigEndian ? value : 0, bigEndian);
}

// A BigTIFF of one directory: width, height and orientation as SHORT values.
Bytes bigTiff(bool bigEndian, unsigned width, unsigned height, unsigned orientation) {
    // BigTIFF header: magic 43, offset size 8, a zero reserved word and a 64-bit first-directory
    // offset of 16, which is where this 16-byte header ends.
    Bytes bytes = bigEndian ? Bytes{'M', 'M', 0, 43} : Bytes{'I', 'I', 43, 0};
    put16(bytes, 8, bigEndian);
    put16(bytes, 0, bigEndian);
    put64(bytes, 16, bigEndian);
    const std::pair<unsigned, unsigned> tags[] = {{256, width}, {257, height}, {274, orientation}};
    put64(bytes, 3, bigEndian);
    // Each entry is 20 bytes: tag, type 3 (SHORT), a 64-bit count of 1 and an 8-byte value field
    // whose first two bytes hold the value and whose other six are zero.
    for (const auto& [tag, value] : tags) {
        put16(bytes, tag, bigEndian);
        put16(bytes, 3, bigEndian);
        put64(bytes, 1, bigEndian);
        put16(bytes, value, bigEndian);
        append(bytes, {0, 0, 0, 0, 0, 0});
    }
    return bytes;
}

struct Row {
    const char* name;
    Bytes file;
    PictureFormat format;
    std::uint64_t width;
    std::uint64_t height;
    std::string damage;
    int orientation = 1;
    bool animated = false;
};

}  // namespace

// A JPEG without EXIF expects orientation 1, while one whose EXIF states 9 or has a spoiled
// byte-order mark expects 0. A top-down BMP's negative height expects its magnitude, and a GIF
// whose screen has no size expects its first frame's size.
TEST(PictureHeader, StatesEachFormatsSizeFramesAndOrientation) {
    const Row rows[] = {
        {"baseline JPEG", jpeg(0xC0, 640, 480, 3), PictureFormat::kJpeg, 640, 480, ""},
        {"JPEG turned by its EXIF", jpegWith(0, 6), PictureFormat::kJpeg, 640, 480, "", 6},
        {"JPEG whose EXIF states a turn that does not exist", jpegWith(0, 9), PictureFormat::kJpeg, 640, 480, "", 0},
        {"JPEG with 2000 comment segments before its frame", jpegWith(2000, 1), PictureFormat::kJpeg, 640, 480, ""},
        {"JPEG whose EXIF cannot be read", [] {
             // Offset 12 is 2 (SOI) + 2 (marker) + 2 (length) + 6 (Exif head).
             Bytes file = jpegWith(0, 6);
             file[12] = 'X';  // the EXIF body's byte-order mark
             return file;
         }(), PictureFormat::kJpeg, 640, 480, "", 0},
        {"JPEG of no height", jpeg(0xC0, 640, 0, 3), PictureFormat::kJpeg, 640, 0, "its header states no size"},
        {"JPEG cut before its frame", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10}, PictureFormat::kJpeg, 0, 0,
         "its header is cut short"},
        {"JPEG with a broken segment", Bytes{0xFF, 0xD8, 0x12, 0x34, 0, 0}, PictureFormat::kJpeg, 0, 0,
         "its header is damaged"},
        {"still GIF: the screen's size", gif(800, 600, 20, 10), PictureFormat::kGif, 800, 600, ""},
        {"GIF whose screen has no size: its first frame's", gif(0, 0, 20, 10), PictureFormat::kGif, 20, 10, ""},
        {"GIF of no size at all", gif(0, 0, 0, 0), PictureFormat::kGif, 0, 0, "its header states no size"},
        {"animated GIF", twoFrameGif(), PictureFormat::kGif, 10, 10, "", 1, true},
        {"BMP, rows bottom-up", bmp(1024, 768, 24), PictureFormat::kBmp, 1024, 768, ""},
        {"BMP, rows top-down", bmp(10, -10, 24), PictureFormat::kBmp, 10, 10, ""},
        {"BMP of zero width", bmp(0, 1, 24), PictureFormat::kBmp, 0, 1, "its header states no size"},
        {"PNG", png(300, 200, 8), PictureFormat::kPng, 300, 200, ""},
        {"lossless WebP", losslessWebp(1000, 500), PictureFormat::kWebp, 1000, 500, ""},
        {"TIFF", tiff(false, 4000, 3000, 16), PictureFormat::kTiff, 4000, 3000, ""},
        {"little-endian BigTIFF, turned", bigTiff(false, 5000, 4000, 8), PictureFormat::kTiff, 5000, 4000, "", 8},
        {"big-endian BigTIFF", bigTiff(true, 300, 200, 1), PictureFormat::kTiff, 300, 200, ""},
        {"a format of none of the readers", Bytes{'P', '6', '\n', '1', ' ', '1'}, PictureFormat::kUnknown, 0, 0, ""},
        {"empty", Bytes{}, PictureFormat::kUnknown, 0, 0, ""},
    };
    for (const Row& row : rows) {
        const PictureHeader header = readPictureHeader(readerOf(row.file));
        EXPECT_EQ(header.format, row.format) << row.name;
        EXPECT_EQ(header.damage, row.damage) << row.name;
        // For a damaged header, only the format and the damage text must match; its size,
        // orientation and animation are left unchecked.
        if (!row.damage.empty()) continue;
        EXPECT_EQ(header.width, row.width) << row.name;
        EXPECT_EQ(header.height, row.height) << row.name;
        EXPECT_EQ(header.orientation, row.orientation) << row.name;
        EXPECT_EQ(header.animated, row.animated) << row.name;
    }
}

// The ftyp box is 16 bytes of size, type, major brand and minor version, plus 4 per compatible
// brand, and ftyp() adds a 12-byte meta start. So ftyp("heic", {"mif1"}) is 32 bytes: cut to 20 it
// is the ftyp alone, cut to 14 it ends two bytes into the minor version, and a stated size of 18
// leaves half a brand. In each of these cases the format is still expected to be HEIF.
TEST(PictureHeader, TellsHeifAndAvifByTheBrandsOfTheirFtypBox) {
    const auto cut = [](Bytes file, std::size_t bytes) {
        file.resize(bytes);
        return file;
    };
    const auto withSize = [](Bytes file, unsigned char size) {
        // Byte 3 is the low byte of the box's big-endian 32-bit size; every size used here fits in
        // it.
        file[3] = size;
        return file;
    };
    const struct {
        const char* name;
        Bytes file;
        PictureFormat format;
        std::string damage;
    } rows[] = {
        {"HEIC", ftyp("heic", {"mif1", "heic"}), PictureFormat::kHeif, ""},
        {"AVIF", ftyp("avif", {"mif1", "miaf"}), PictureFormat::kHeif, ""},
        {"HEIF named by a compatible brand only", ftyp("miaf", {"MiHB", "mif1"}), PictureFormat::kHeif, ""},
        {"HEIC image sequence", ftyp("hevc", {}), PictureFormat::kHeif, ""},
        {"MP4 movie", ftyp("isom", {"iso2", "avc1", "mp41"}), PictureFormat::kUnknown, ""},
        {"QuickTime movie", ftyp("qt  ", {"qt  "}), PictureFormat::kUnknown, ""},
        {"brand in the wrong case", ftyp("HEIC", {}), PictureFormat::kUnknown, ""},
        {"ftyp alone", cut(ftyp("heic", {"mif1"}), 20), PictureFormat::kHeif, "its header is cut short"},
        {"ftyp cut in its brands", cut(ftyp("heic", {"mif1"}), 14), PictureFormat::kHeif,
         "its header is cut short"},
        {"ftyp stating less than its own head", withSize(ftyp("heic", {}), 8), PictureFormat::kHeif,
         "its header is damaged"},
        {"ftyp stating a part of a brand", withSize(ftyp("heic", {"mif1"}), 18), PictureFormat::kHeif,
         "its header is damaged"},
        {"ftyp of the major brand only, cut", cut(ftyp("avif", {}), 12), PictureFormat::kHeif,
         "its header is cut short"},
    };
    for (const auto& row : rows) {
        const PictureHeader header = readPictureHeader(readerOf(row.file));
        EXPECT_EQ(header.format, row.format) << row.name;
        EXPECT_EQ(header.damage, row.damage) << row.name;
        // Its size lies deeper, where the decoder reads it.
        EXPECT_EQ(header.pixels(), 0U) << row.name;
    }
}

// Each further scan adds 25 bytes (a 6-byte table, a 10-byte scan header and a 9-byte run), so
// 3000 scans come to about 75,000 bytes. Progressive frames count every scan, and so do sequential
// ones whose first scan holds one component. One whose first scan holds all three counts 1, and
// past kMaxCountedScans the count stops one above the cap.
TEST(PictureHeader, CountsTheScansOfAJpegThatKeepsItsCoefficients) {
    const struct {
        const char* name;
        Bytes file;
        std::uint32_t scans;
    } rows[] = {
        {"progressive, one scan", jpegScans(0xC2, 64, 64, 3, 1), 1},
        {"progressive, ten scans past tables, restarts and fill bytes", jpegScans(0xC2, 64, 64, 3, 10), 10},
        {"progressive, 3000 scans", jpegScans(0xC2, 2000, 1500, 3, 3000), 3000},
        {"progressive, cut short after its fifth scan", jpegScans(0xC2, 64, 64, 3, 5, false), 5},
        {"sequential, a component a scan", jpegScans(0xC0, 64, 64, 1, 3), 3},
        {"baseline in one scan: the rest is never decoded, so not counted", jpegScans(0xC0, 64, 64, 3, 50), 1},
        {"past what is counted", jpegScans(0xC2, 64, 64, 3, kMaxCountedScans + 5), kMaxCountedScans + 1},
    };
    for (const auto& row : rows) {
        const PictureHeader header = readPictureHeader(readerOf(row.file));
        EXPECT_TRUE(header.readable()) << row.name;
        EXPECT_EQ(header.scans, row.scans) << row.name;
    }
}

// Each compressed byte is expected to count as 1032 inflated bytes: one 7700-byte zTXt gives
// 7,946,400, and thirty give 238,392,000. A 20000-byte iCCP would give 20,640,000 but is expected
// at 8,000,000. iTXt counts only when the byte after the keyword's null is 1, and then all its 100
// bytes count: 2 × 100 × 1032 = 206,400.
TEST(PictureHeader, AddsUpWhatAPngsCompressedChunksInflateTo) {
    const Bytes text(7700, 'x');
    Bytes compressedInternational{'k', 'e', 'y', 0, 1, 0, 0, 0};
    compressedInternational.resize(100, 'x');
    Bytes plainInternational{'k', 'e', 'y', 0, 0, 0, 0, 0};
    plainInternational.resize(100, 'x');
    const struct {
        const char* name;
        Bytes file;
        std::uint64_t inflated;
    } rows[] = {
        {"plain text: nothing inflates", pngWithChunks("tEXt", text, 30), 0},
        {"thirty compressed texts", pngWithChunks("zTXt", text, 30), 30 * 7700 * 1032},
        {"a compressed profile, capped at what the decoder inflates", pngWithChunks("iCCP", Bytes(20000, 'x'), 1),
         8'000'000},
        {"international text, compressed", pngWithChunks("iTXt", compressedInternational, 2), 2 * 100 * 1032},
        {"international text, plain", pngWithChunks("iTXt", plainInternational, 2), 0},
    };
    for (const auto& row : rows) {
        const PictureHeader header = readPictureHeader(readerOf(row.file));
        EXPECT_TRUE(header.readable()) << row.name;
        EXPECT_EQ(header.inflatedChunkBytes, row.inflated) << row.name;
    }
    // This zTXt chunk states a length of 0xFFFFFFFF, far past the end of the file.
    Bytes broken = png(64, 48, 8);
    append(broken, {0xFF, 0xFF, 0xFF, 0xFF, 'z', 'T', 'X', 't'});
    EXPECT_EQ(readPictureHeader(readerOf(broken)).damage, "its chunks are damaged");
}

TEST(PictureHeader, AGifsFirstFrameIsItsOwnRectangle) {
    const PictureHeader header = readPictureHeader(readerOf(gif(800, 600, 20, 10)));
    EXPECT_EQ(header.frameWidth, 20u);
    EXPECT_EQ(header.frameHeight, 10u);
}

// 20000 five-byte comment segments put the frame about 100,000 bytes in, so walking them, and the
// 3000-scan file, in fewer than ten ReadAt calls means each call must fetch far more than one
// segment.
TEST(PictureHeader, WalksThousandsOfSegmentsInAFewReadsOfTheFile) {
    const Bytes file = jpegWith(20000, 1);
    int reads = 0;
    // readerOf captures `file` by reference, so each reader it makes is valid only while `file`
    // lives, which holds for the whole test.
    const ReadAt counted = [&](std::uint64_t offset, unsigned char* buffer, std::size_t bytes) {
        ++reads;
        return readerOf(file)(offset, buffer, bytes);
    };
    EXPECT_TRUE(readPictureHeader(counted).readable());
    EXPECT_LT(reads, 10);
    reads = 0;
    const Bytes scans = jpegScans(0xC2, 64, 64, 3, 3000);
    const ReadAt countedScans = [&](std::uint64_t offset, unsigned char* buffer, std::size_t bytes) {
        ++reads;
        return readerOf(scans)(offset, buffer, bytes);
    };
    EXPECT_EQ(readPictureHeader(countedScans).scans, 3000U);
    EXPECT_LT(reads, 10);
}
