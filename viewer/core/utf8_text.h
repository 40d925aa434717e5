#pragma once
// UTF-8 text in plain C++: decoding with replacement, encoding, validity, conversion to and
// from UTF-16 (the Windows API's text) and the blanks trimmed around INI lines.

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

// `text` as UTF-16; bytes that are not well-formed UTF-8 become U+FFFD one each.
std::u16string toUtf16(std::string_view text);

// `text` as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string fromUtf16(std::u16string_view text);

// True when `text` is well-formed UTF-8 throughout.
bool isUtf8(std::string_view text);

// True for the blanks a line is trimmed of: tab to carriage return, space, U+0085,
// U+00A0 and the Unicode space, line and paragraph separators.
bool isBlank(char32_t code);

// `text` (UTF-8) without the blanks at either end.
std::string_view trimmedBlanks(std::string_view text);

}  // namespace ombrix
