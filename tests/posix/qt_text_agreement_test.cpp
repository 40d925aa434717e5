// The plain C++ text rules give what the Qt versions they replaced gave: lower-casing for
// every code point, the replacement of bytes that are not UTF-8, the UTF-8 check and the
// blanks trimmed off INI lines.

#include <gtest/gtest.h>

#include <QString>
#include <QStringDecoder>
#include <random>
#include <string>
#include <vector>

#include "lower_case.h"
#include "sort_key.h"
#include "utf8_text.h"

namespace ombrix {
namespace {

bool isSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

// Built by hand: QString::fromUcs4 would drop a leading U+FEFF as a byte order mark.
QString qtStringOf(char32_t code) {
    if (!QChar::requiresSurrogates(code)) return QString(QChar(static_cast<char16_t>(code)));
    const QChar pair[] = {QChar(QChar::highSurrogate(code)), QChar(QChar::lowSurrogate(code))};
    return QString(pair, 2);
}

std::string utf8Of(char32_t code) {
    std::string text;
    appendUtf8(text, code);
    return text;
}

TEST(QtTextAgreement, LowerCaseOfEveryCodePoint) {
    int differences = 0;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (isSurrogate(code)) continue;
        const std::string expected = qtStringOf(code).toLower().toStdString();
        const std::string ours = lowerCased(utf8Of(code));
        if (ours != expected && ++differences <= 10) ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(code);
    }
    EXPECT_EQ(differences, 0);
}

TEST(QtTextAgreement, BlanksOfEveryCodePoint) {
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        if (isSurrogate(code)) continue;
        ASSERT_EQ(isBlank(code), qtStringOf(code).trimmed().isEmpty()) << std::hex << static_cast<unsigned>(code);
    }
    const std::string line = "\xe3\x80\x80 \tkey = \xc2\xa0value\xe2\x80\xa8\r\n";
    EXPECT_EQ(std::string(trimmedBlanks(line)), QString::fromStdString(line).trimmed().toStdString());
}

// Byte strings that are partly UTF-8: cut sequences, overlongs, surrogates, values above
// U+10FFFF and stray continuation bytes among good characters.
std::vector<std::string> mixedByteStrings() {
    std::vector<std::string> texts;
    for (int a = 0; a < 256; ++a) {
        texts.emplace_back(1, static_cast<char>(a));
        for (int b = 0x80; b < 256; b += 0x10) texts.push_back({static_cast<char>(a), static_cast<char>(b)});
    }
    const unsigned char pieces[] = {'A', 'z', 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xDF, 0xE0,
                                    0xE1, 0xED, 0xEE, 0xEF, 0xF0, 0xF3, 0xF4, 0xF5, 0xFE, 0xFF};
    std::mt19937 random(20261213);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        const auto length = 2 + random() % 6;
        for (std::size_t k = 0; k < length; ++k) text += static_cast<char>(pieces[random() % std::size(pieces)]);
        texts.push_back(text);
    }
    return texts;
}

TEST(QtTextAgreement, BytesThatAreNotUtf8) {
    for (const std::string& bytes : mixedByteStrings()) {
        const QByteArray raw = QByteArray::fromStdString(bytes);
        ASSERT_EQ(sortKeyOf(bytes), QString::fromUtf8(raw).toLower().toStdString()) << QByteArray(raw.toHex(' ')).constData();
        // Stateless: a text cut short in the middle of a character is no UTF-8 either.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        [[maybe_unused]] const QString decoded = decoder.decode(raw);
        ASSERT_EQ(isUtf8(bytes), !decoder.hasError()) << QByteArray(raw.toHex(' ')).constData();
        const QString qt = QString::fromUtf8(raw);
        ASSERT_EQ(toUtf16(bytes), qt.toStdU16String());
    }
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
