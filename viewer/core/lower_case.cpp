/*
 * Lower-cases one code point by a binary search of the sorted one-to-one table, then a linear scan
 * of the table of multi-character results, and otherwise keeps the code point. lowerCased applies
 * this to each decoded character of a string.
 */
#include "lower_case.h"

#include <algorithm>
#include <iterator>

#include "utf8_text.h"

namespace ombrix {

namespace {

struct LowerMapping {
    char32_t from;
    char32_t to;
};

struct LowerText {
    char32_t from;
    const char* to;
};

#include "lower_case_table.inc"

}  // namespace

void appendLowerCase(std::string& text, char32_t code) {
    const auto* const mapping = std::lower_bound(std::begin(kLowerMappings), std::end(kLowerMappings), code,
                                                 [](const LowerMapping& m, char32_t c) { return m.from < c; });
    if (mapping != std::end(kLowerMappings) && mapping->from == code) {
        appendUtf8(text, mapping->to);
        return;
    }
    for (const LowerText& special : kLowerTexts) {
        if (special.from == code) {
            text += special.to;
            return;
        }
    }
    appendUtf8(text, code);
}

std::string lowerCased(std::string_view text) {
    std::string lowered;
    lowered.reserve(text.size());
    // Each decodeUtf8 call moves `at` past the bytes it consumed.
    for (std::size_t at = 0; at < text.size();) appendLowerCase(lowered, decodeUtf8(text, at));
    return lowered;
}

}  // namespace ombrix
