/*
 * Tests the UTF-8 helpers: conversion to and from UTF-16 with U+FFFD for bad input, trimming of
 * ASCII and Unicode blanks at the ends, and Unicode lower-casing.
 */
#include <gtest/gtest.h>

#include <string>

#include "lower_case.h"
#include "utf8_text.h"

namespace ombrix {
namespace {

TEST(Utf8Text, Utf16RoundTripsAndReplacesWhatIsNotText) {
    // One character each of one, two, three and four UTF-8 bytes; the last becomes a UTF-16
    // surrogate pair.
    const std::string text = "a\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80";
    EXPECT_EQ(toUtf16(text), u"a\u00e9\u4e2d\U0001f600");
    EXPECT_EQ(fromUtf16(toUtf16(text)), text);
    // The cut-off sequence E4 B8 gives two replacements, one for each of its bytes.
    EXPECT_EQ(toUtf16("\xff" "a\xe4\xb8"), u"\ufffd" "a\ufffd\ufffd") << "one replacement per stray byte";
    EXPECT_EQ(fromUtf16(std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)}),
              "a\xef\xbf\xbd" "b\xef\xbf\xbd")
        << "unpaired surrogates";
}

TEST(Utf8Text, TrimsBlanksOnlyAtTheEnds) {
    // The em space, the no-break space and CR LF are all trimmed, while the space between a and b
    // stays.
    EXPECT_EQ(trimmedBlanks(" \t\xe2\x80\x83 a b\xc2\xa0\r\n"), "a b");
    EXPECT_EQ(trimmedBlanks("\xc2\xa0"), "");
    // 0x85 alone is a stray continuation byte, so it is kept rather than taken as a blank.
    EXPECT_EQ(trimmedBlanks("\x85"), "\x85") << "a stray byte is no blank";
}

TEST(LowerCase, MapsUnicodeLettersIncludingTheLongerOnes) {
    EXPECT_EQ(lowerCased("\xc3\x89T\xc3\x89"), "\xc3\xa9t\xc3\xa9");
    // Every capital sigma lowers to the same σ, even at the end of a word.
    EXPECT_EQ(lowerCased("\xce\xa3\xce\x91\xce\xa3"), "\xcf\x83\xce\xb1\xcf\x83") << "no final-sigma rule";
    EXPECT_EQ(lowerCased("\xc4\xb0"), "i\xcc\x87") << "U+0130 lowers to two characters";
    EXPECT_EQ(lowerCased("\xf0\x90\x90\x80"), "\xf0\x90\x90\xa8") << "a letter above U+FFFF";
    EXPECT_EQ(lowerCased("\xe2\x84\xaa"), "k") << "the Kelvin sign";
}

}  // namespace
}  // namespace ombrix
