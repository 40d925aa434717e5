/*
 * Decodes and encodes UTF-8 by hand. decodeUtf8 reads one character at a time: a table keyed by
 * the lead byte gives the sequence length, the lead byte's bits and the allowed range of the
 * second byte. A start that is not well-formed gives U+FFFD and advances a single byte. The UTF-16
 * conversion, the validity check and the trimming all walk text through decodeUtf8, so they agree
 * on what one bad byte is. appendUtf8 encodes the other way, and fromUtf16 joins surrogate pairs
 * before calling it.
 */
#include "utf8_text.h"

#include <algorithm>
#include <array>

namespace ombrix {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

struct SequenceRule {
    int length;
    char32_t leadBits;
    unsigned char secondLow;   // the second byte's range excludes overlongs and surrogates
    unsigned char secondHigh;
};

// The rule for a lead byte; length 0 for a byte that cannot start a character.
SequenceRule ruleFor(unsigned char lead) {
    // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only begin overlong two-byte
    // forms.
    if (lead < 0xC2) return {0, 0, 0, 0};
    if (lead < 0xE0) return {2, lead & 0x1FU, 0x80, 0xBF};
    // After E0 the second byte must be at least A0, or the value falls below U+0800. After ED it
    // must be at most 9F, or the value falls in the surrogates D800 to DFFF.
    if (lead == 0xE0) return {3, 0, 0xA0, 0xBF};
    if (lead == 0xED) return {3, 0xD, 0x80, 0x9F};
    if (lead < 0xF0) return {3, lead & 0x0FU, 0x80, 0xBF};
    // F0 needs a second byte of 90 or more to reach U+10000. F4 stops at 8F so nothing passes
    // U+10FFFF, and F5 and above fall through to length 0.
    if (lead == 0xF0) return {4, 0, 0x90, 0xBF};
    if (lead < 0xF4) return {4, lead & 0x07U, 0x80, 0xBF};
    if (lead == 0xF4) return {4, 4, 0x80, 0x8F};
    return {0, 0, 0, 0};
}

}  // namespace

char32_t decodeUtf8(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    const SequenceRule rule = ruleFor(lead);
    const auto length = static_cast<std::size_t>(rule.length);
    // A sequence cut off by the end of the text, such as a lone E2 as the last byte, is one
    // replacement.
    if (length == 0 || text.size() - at < length) {
        ++at;
        return kReplacementCharacter;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < rule.secondLow || second > rule.secondHigh) {
        ++at;
        return kReplacementCharacter;
    }
    // For E2 82 AC, leadBits is 2, so this gives (2 << 6) | 2 = 0x82. The third byte then makes
    // (0x82 << 6) | 0x2C = 0x20AC.
    char32_t code = (rule.leadBits << 6) | (second & 0x3FU);
    for (std::size_t i = 2; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(next)) {
            // Only the lead byte is consumed here. The next call starts at the following byte, and
            // a continuation byte there becomes a replacement of its own.
            ++at;
            return kReplacementCharacter;
        }
        code = (code << 6) | (next & 0x3FU);
    }
    at += length;
    return code;
}

void appendUtf8(std::string& text, char32_t code) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (code < 0x80) {
        text += byte(code);
    } else if (code < 0x800) {
        // U+00E9 gives C3 (0xC0 | 3) then A9 (0x80 | 0x29).
        text += byte(0xC0 | (code >> 6));
        text += byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += byte(0xE0 | (code >> 12));
        text += byte(0x80 | ((code >> 6) & 0x3F));
        text += byte(0x80 | (code & 0x3F));
    } else {
        text += byte(0xF0 | (code >> 18));
        text += byte(0x80 | ((code >> 12) & 0x3F));
        text += byte(0x80 | ((code >> 6) & 0x3F));
        text += byte(0x80 | (code & 0x3F));
    }
}

std::u16string toUtf16(std::string_view text) {
    std::u16string wide;
    // A character never takes more UTF-16 units than UTF-8 bytes, so this reservation is enough.
    wide.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const char32_t code = decodeUtf8(text, at);
        if (code < 0x10000) {
            wide += static_cast<char16_t>(code);
        } else {
            // U+1F600 minus 0x10000 is 0xF600. Its top ten bits give D83D and its low ten bits
            // give DE00.
            wide += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            wide += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return wide;
}

std::string fromUtf16(std::u16string_view text) {
    std::string narrow;
    narrow.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool lowNext = at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] <= 0xDFFF;
        if (high && lowNext) {
            const char32_t highBits = char32_t{unit} - char32_t{0xD800};
            const char32_t lowBits = char32_t{text[at + 1]} - char32_t{0xDC00};
            appendUtf8(narrow, char32_t{0x10000} + (highBits << 10) + lowBits);
            // Skips the low surrogate just used.
            ++at;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(narrow, kReplacementCharacter);
        } else {
            appendUtf8(narrow, unit);
        }
    }
    return narrow;
}

bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        // A real U+FFFD in the text takes three bytes; a replacement for a bad byte takes one.
        if (decodeUtf8(text, at) == kReplacementCharacter && at - start == 1) return false;
    }
    return true;
}

bool isBlank(char32_t code) {
    static constexpr std::array<char32_t, 9> kWideBlanks{0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
                                                         0x0085, 0x00A0, 0x0020};
    // Tab, line feed, vertical tab, form feed and carriage return.
    if (code >= 0x09 && code <= 0x0D) return true;
    if (code >= 0x2000 && code <= 0x200A) return true;
    return std::find(kWideBlanks.begin(), kWideBlanks.end(), code) != kWideBlanks.end();
}

std::string_view trimmedBlanks(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t next = begin;
        // A stray byte decodes to U+FFFD, which is not a blank, so trimming stops there.
        if (!isBlank(decodeUtf8(text, next))) break;
        begin = next;
    }
    std::size_t end = text.size();
    while (end > begin) {
        // Back to the start of the last character: at most three continuation bytes.
        std::size_t start = end - 1;
        while (start > begin && end - start < 4 && isContinuation(static_cast<unsigned char>(text[start]))) --start;
        std::size_t next = start;
        const char32_t code = decodeUtf8(text, next);
        // If decoding from start does not end exactly at end, the last bytes are not one whole
        // character, and trimming stops.
        if (next != end || !isBlank(code)) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

}  // namespace ombrix
