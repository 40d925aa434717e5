#include "sort_key.h"

#include <algorithm>

#include "lower_case.h"

namespace ombrix {

namespace {

constexpr unsigned char kFirstLeadAboveE000 = 0xEE;  // UTF-8 lead bytes of U+E000..U+FFFF
constexpr unsigned char kFirstFourByteLead = 0xF0;  // UTF-8 lead bytes above U+FFFF

// Where UTF-16 puts a character relative to others, told by its UTF-8 lead byte.
int utf16Rank(unsigned char lead) {
    if (lead >= kFirstFourByteLead) return 1;   // surrogate pairs, 0xD800..0xDFFF
    if (lead >= kFirstLeadAboveE000) return 2;  // 0xE000..0xFFFF
    return 0;
}

}  // namespace

bool isAscii(std::string_view name) {
    return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string sortKeyOf(std::string_view name) {
    if (!isAscii(name)) return lowerCased(name);
    return asciiLowered(name);
}

std::uint64_t keyHead(std::string_view key, bool fold, std::size_t offset) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        unsigned byte = offset + i < key.size() ? keyByte(key[offset + i], fold) : 0U;
        // Lead bytes reordered as UTF-16 orders their characters: four-byte leads before
        // the leads of U+E000..U+FFFF. Continuation bytes never reach these values.
        if (byte >= kFirstFourByteLead)
            byte = byte - kFirstFourByteLead + kFirstLeadAboveE000;
        else if (byte >= kFirstLeadAboveE000)
            byte = byte - kFirstLeadAboveE000 + 0xF3U;
        head = (head << 8) | byte;
    }
    return head;
}

int compareKeys(std::string_view a, bool foldA, std::string_view b, bool foldB) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char byteA = keyByte(a[i], foldA);
        const unsigned char byteB = keyByte(b[i], foldB);
        if (byteA == byteB) continue;
        const int rankA = utf16Rank(byteA);
        const int rankB = utf16Rank(byteB);
        // Only lead bytes differ in rank here: equal bytes before them end on a character boundary.
        if (rankA != rankB && rankA != 0 && rankB != 0) return rankA - rankB;
        return byteA < byteB ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace ombrix
