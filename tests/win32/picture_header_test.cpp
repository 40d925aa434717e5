/*
 * Checks statedPictureSize, which reads the width and height a file's header declares: JPEG from
 * its start-of-frame segment whether baseline or progressive, GIF from the two values after its
 * signature, and BMP from either header layout. Truncated, broken or zero-sized input, PNG and
 * empty input give no size.
 */
#include "picture_header.h"

#include <gtest/gtest.h>

#include <string>

namespace ombrix {
namespace {

// Makes a byte string from the given values, each kept to its low eight bits.
std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int value : values) text += static_cast<char>(value);
    return text;
}

// SOI, an APP0 segment of 16 bytes, a fill byte, then a start-of-frame giving 0x0280 x 0x01E0.
std::string jpeg(int frameMarker) {
    std::string file = bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10}) + std::string(14, 'j');
    return file + bytes({0xFF, 0xFF, frameMarker, 0x00, 0x11, 0x08, 0x01, 0xE0, 0x02, 0x80, 0x03});
}

// Two signature bytes and twelve zeros put the header size at offset 14, with the size fields
// right after it. Padding to 54 bytes makes room for a 40-byte header after the 14 leading bytes.
std::string bmp(int headerSize, std::string size) {
    std::string file = "BM" + std::string(12, '\0') + bytes({headerSize, 0, 0, 0}) + size;
    file.resize(54, '\0');
    return file;
}

struct Case {
    const char* name;
    std::string file;
    std::optional<PixelSize> expected;
};

TEST(PictureHeader, EachFormatStatesItsSizeAndAnythingElseStatesNone) {
    // The top-down BMP states its height as a negative number, and the expected size is that
    // number's magnitude.
    const Case cases[] = {
        {"baseline JPEG", jpeg(0xC0), PixelSize{640, 480}},
        {"progressive JPEG", jpeg(0xC2), PixelSize{640, 480}},
        {"JPEG cut before its frame", jpeg(0xC0).substr(0, 24), std::nullopt},
        {"JPEG with a broken segment", bytes({0xFF, 0xD8, 0x12, 0x34, 0, 0}), std::nullopt},
        {"GIF89a", "GIF89a" + bytes({0x20, 0x03, 0x58, 0x02}), PixelSize{800, 600}},
        {"GIF87a", "GIF87a" + bytes({0x01, 0x00, 0x02, 0x00}), PixelSize{1, 2}},
        {"BMP, rows bottom-up", bmp(40, bytes({0x00, 0x04, 0, 0, 0x00, 0x03, 0, 0})), PixelSize{1024, 768}},
        {"BMP, rows top-down", bmp(40, bytes({0x0A, 0, 0, 0, 0xF6, 0xFF, 0xFF, 0xFF})), PixelSize{10, 10}},
        {"BMP, old core header", bmp(12, bytes({0x30, 0x00, 0x20, 0x00})), PixelSize{48, 32}},
        {"BMP of zero width", bmp(40, bytes({0, 0, 0, 0, 1, 0, 0, 0})), std::nullopt},
        {"PNG", bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0}), std::nullopt},
        {"empty", "", std::nullopt},
    };
    // Presence is asserted first, so a mismatch stops before an empty optional is read; the sizes
    // are compared only when one was stated.
    for (const Case& c : cases) {
        const std::optional<PixelSize> got = statedPictureSize(c.file);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (got) {
            EXPECT_EQ(got->width, c.expected->width) << c.name;
            EXPECT_EQ(got->height, c.expected->height) << c.name;
        }
    }
}

}  // namespace
}  // namespace ombrix
