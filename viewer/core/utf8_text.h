#pragma once
// UTF-8 text in plain C++: decoding with replacement, encoding, validity and the blanks
// trimmed around INI lines.

#include <string>
#include <string_view>

namespace ombrix {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the character starting at `at` and moves `at` past it. A byte that does not start
// a well-formed sequence (overlong, surrogate, above U+10FFFF, cut short) gives
// U+FFFD and moves one byte on, so every stray byte becomes one replacement.
char32_t decodeUtf8(std::string_view text, std::size_t& at);

// Appends `code` (a scalar value) to `text` as UTF-8.
void appendUtf8(std::string& text, char32_t code);

// True when `text` is well-formed UTF-8 throughout.
bool isUtf8(std::string_view text);

// True for the blanks a line is trimmed of: tab to carriage return, space, U+0085,
// U+00A0 and the Unicode space, line and paragraph separators.
bool isBlank(char32_t code);

// `text` (UTF-8) without the blanks at either end.
std::string_view trimmedBlanks(std::string_view text);

}  // namespace ombrix
