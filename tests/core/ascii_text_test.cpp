/*
 * Checks two ASCII-only helpers. asciiLowered changes A-Z and nothing else. hasControlCharacter
 * flags the C0 bytes and DEL, but not the bytes of multi-byte UTF-8 sequences.
 */
#include <gtest/gtest.h>

#include "ascii_text.h"

namespace ombrix {
namespace {

TEST(AsciiText, LowersOnlyTheAsciiCapitals) {
    EXPECT_EQ(asciiLowered("Photo_01.JPG"), "photo_01.jpg");
    // These four characters sit just outside A-Z and a-z, so they catch a range that is off by
    // one.
    EXPECT_EQ(asciiLowered("@[`{AZ"), "@[`{az") << "the neighbours of A-Z stay";
    EXPECT_EQ(asciiLowered("\xc3\x89T\xc3\x89"), "\xc3\x89t\xc3\x89") << "UTF-8 bytes stay";
}

TEST(AsciiText, ControlCharactersAreTheC0SetAndDel) {
    const std::pair<const char*, bool> cases[] = {
        {"plain name", false}, {"tab\there", true}, {"line\nend", true}, {"\x1f", true},
        {"\x7f", true},        {"~ last printable", false}, {"\xc2\x85 UTF-8 NEL", false},
    };
    for (const auto& [text, control] : cases) EXPECT_EQ(hasControlCharacter(text), control) << text;
}

}  // namespace
}  // namespace ombrix
