/*
 * Turns settings text into a 32-bit integer. parseInt32 trims spaces and tabs, takes one optional
 * sign, then reads decimal digits, and it reports a failure in the result instead of throwing.
 * textToInt calls it and turns a failure into a titled error that names the setting and a copy of
 * its text cut to 40 characters.
 */
#include "text_to_int.h"

#include "error_titles.h"

namespace ombrix {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

ParsedInt parseInt32(std::string_view text) {
    text = trimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A sign with no digits after it, or text that is only blanks, gives no value with the failure
    // kNotANumber.
    if (text.empty()) return {};

    // Accumulate as a negative number so that INT32_MIN fits.
    constexpr std::int64_t kMin = INT32_MIN;
    std::int64_t value = 0;
    bool overflow = false;
    for (char c : text) {
        if (c < '0' || c > '9') return {};
        // Once below kMin it stops accumulating, so the 64-bit value cannot itself overflow. The
        // scan goes on, so "99999999999x" still gives kNotANumber rather than kOutOfRange.
        if (!overflow) {
            value = value * 10 - (c - '0');
            overflow = value < kMin;
        }
    }
    // "-2147483648" reaches exactly kMin and is kept. "2147483648" reaches kMin too, but negating
    // gives 2147483648, which exceeds INT32_MAX and so is out of range.
    if (!negative) value = -value;
    if (overflow || value > INT32_MAX) return {std::nullopt, ParseFailure::kOutOfRange};
    return {static_cast<std::int32_t>(value), ParseFailure::kNotANumber};
}

std::int32_t textToInt(std::string_view text, std::string_view key) {
    const ParsedInt parsed = parseInt32(text);
    if (parsed.value) return *parsed.value;

    constexpr std::size_t kShownChars = 40;
    std::string shown(text.substr(0, kShownChars));
    if (text.size() > kShownChars) shown += "...";
    if (parsed.failure == ParseFailure::kOutOfRange)
        throw titledError(ErrorNumber::kOverflow, "setting %1 holds \"%2\", beyond a 32-bit integer",
                          {std::string(key), shown});
    throw titledError(ErrorNumber::kTypeMismatch, "setting %1 holds \"%2\", not a whole number",
                      {std::string(key), shown});
}

}  // namespace ombrix
