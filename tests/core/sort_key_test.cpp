/*
 * Tests the sort keys of file names: case folding of ASCII and Unicode, and UTF-8 repair.
 */
#include <gtest/gtest.h>

#include "sort_key.h"

namespace ombrix {
namespace {

TEST(SortKey, AsciiNamesFoldWhenCompared) {
    // "2" sorts after "1" once case is folded, so img_2 comes after img_10.
    EXPECT_EQ(compareKeys("IMG_2.JPG", true, "img_10.jpg", false), 1);
    EXPECT_EQ(compareKeys("A.gif", true, "a.gif", true), 0);
    EXPECT_LT(keyHead("Zebra", true, 0), keyHead("zebra1", true, 0));
}

TEST(SortKey, LowerCasesAsciiAndUnicode) {
    EXPECT_EQ(sortKeyOf("IMG_0001.JPG"), "img_0001.jpg");
    EXPECT_EQ(sortKeyOf("\xc3\x89T\xc3\x89.JPG"), "\xc3\xa9t\xc3\xa9.jpg");
    // The lone byte 0xFF becomes the three bytes of U+FFFD.
    EXPECT_EQ(sortKeyOf("\xff.jpg"), "\xef\xbf\xbd.jpg") << "a byte that is not UTF-8 becomes U+FFFD";
}

}  // namespace
}  // namespace ombrix
