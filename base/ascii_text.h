#pragma once
// Byte-wise text rules for names, keys and paths: ASCII case folding and control characters.
// Bytes outside ASCII (UTF-8 sequences included) pass through unchanged.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace ombrix {

// `c` with A-Z lowered; every other byte as it is.
constexpr char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// `text` with A-Z lowered.
inline std::string asciiLowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), asciiLower);
    return lowered;
}

// True when `text` ends in `lowerSuffix` (lower case), any letter case.
constexpr bool endsWithNoCase(std::string_view text, std::string_view lowerSuffix) {
    if (text.size() < lowerSuffix.size()) return false;
    const std::string_view tail = text.substr(text.size() - lowerSuffix.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (asciiLower(tail[i]) != lowerSuffix[i]) return false;
    return true;
}

// True for the C0 controls (below a blank) and DEL.
constexpr bool isControlCharacter(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// True when `text` holds a control character.
inline bool hasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), isControlCharacter);
}

}  // namespace ombrix
