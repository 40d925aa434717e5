#include <gtest/gtest.h>

#include <QString>
#include <random>
#include <vector>

#include "sort_key.h"

namespace ombrix {
namespace {

TEST(SortKey, AsciiNamesFoldWhenCompared) {
    EXPECT_EQ(compareKeys("IMG_2.JPG", true, "img_10.jpg", false), 1);
    EXPECT_EQ(compareKeys("A.gif", true, "a.gif", true), 0);
    EXPECT_LT(keyHead("Zebra", true, 0), keyHead("zebra1", true, 0));
}

TEST(SortKey, LowerCasesAsciiAndUnicode) {
    EXPECT_EQ(sortKeyOf("IMG_0001.JPG"), "img_0001.jpg");
    EXPECT_EQ(sortKeyOf("\xc3\x89T\xc3\x89.JPG"), "\xc3\xa9t\xc3\xa9.jpg");
    EXPECT_EQ(sortKeyOf("\xff.jpg"), "\xef\xbf\xbd.jpg") << "a byte that is not UTF-8 becomes U+FFFD";
}

// keyLess must agree with comparing the same texts as UTF-16, whatever they hold.
TEST(SortKey, OrderEqualsUtf16CodeUnitOrder) {
    const char32_t alphabet[] = {U'a', U'b', U'0', U'_', U'.', U'\u00e9', U'\u4e2d', U'\ue000', U'\uff01', U'\uffff',
                                 U'\U0001f600', U'\U00010000'};
    std::mt19937 random(7);
    std::vector<QString> texts;
    for (int i = 0; i < 400; ++i) {
        QString text;
        const int length = static_cast<int>(random() % 4);
        for (int k = 0; k < length; ++k) {
            const char32_t c = alphabet[random() % std::size(alphabet)];
            text += QString::fromUcs4(&c, 1);
        }
        texts.push_back(text);
    }
    for (const QString& a : texts) {
        for (const QString& b : texts) {
            const bool utf16 = QString::compare(a, b, Qt::CaseSensitive) < 0;
            const std::string keyA = a.toStdString();
            const std::string keyB = b.toStdString();
            ASSERT_EQ(keyLess(keyA, keyB), utf16) << keyA << " / " << keyB;
            // Heads that differ must already give the same answer.
            const std::uint64_t headA = keyHead(keyA, false, 0);
            const std::uint64_t headB = keyHead(keyB, false, 0);
            if (headA != headB) {
                ASSERT_EQ(headA < headB, utf16) << keyA << " / " << keyB;
            }
        }
    }
}

}  // namespace
}  // namespace ombrix
