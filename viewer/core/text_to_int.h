#pragma once
// The one text-to-integer conversion every settings reader uses.
//
// Accepted: optional blanks (space, tab) around an optional sign and decimal digits,
// fitting in 32 bits ("7000", " -5 ", "+12", "007"). Rejected: empty text, fractions,
// hex and any other character (error 13), and values beyond 32 bits (error 6).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ombrix {

enum class ParseFailure { kNotANumber, kOutOfRange };

struct ParsedInt {
    std::optional<std::int32_t> value;
    ParseFailure failure = ParseFailure::kNotANumber;
};

// Pure parse; never throws.
ParsedInt parseInt32(std::string_view text);

// Parse `text` read from setting `key`; throws AppError (13 or 6) naming both on failure.
std::int32_t textToInt(std::string_view text, std::string_view key);

}  // namespace ombrix
