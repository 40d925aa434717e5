#pragma once
// Lower-casing by Unicode's case mapping, as the sort key needs it: the same result for
// every code point as the toolkit the viewer was first written on.

#include <string>
#include <string_view>

namespace ombrix {

// `text` lower-cased, as UTF-8. Bytes that are not well-formed UTF-8 become U+FFFD one each;
// a few characters lower to more than one (U+0130 to "i" and a combining dot).
std::string lowerCased(std::string_view text);

// Appends the lower case of the scalar value `code` to `text` as UTF-8.
void appendLowerCase(std::string& text, char32_t code);

}  // namespace ombrix
