/*
 * Parses a scale factor text, keeping only whole numbers within the taken range.
 */
#include "scale_factor.h"

#include <charconv>

namespace ombrix {

std::optional<double> saneScaleFactor(std::string_view text) {
    double factor = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, factor, std::chars_format::general);
    // Any parse error or unparsed trailing text fails.
    if (error != std::errc() || stop != end) return std::nullopt;
    // Written so that nan fails too.
    if (!(factor >= kMinScaleFactor && factor <= kMaxScaleFactor)) return std::nullopt;
    return factor;
}

}  // namespace ombrix
