#pragma once
// Which scale factor from the environment the viewer takes.

#include <optional>
#include <string_view>

namespace ombrix {

// The smallest and largest scale factor taken; outside them a window would be too small to see
// or too large for the toolkit's integer geometry.
inline constexpr double kMinScaleFactor = 0.1;
inline constexpr double kMaxScaleFactor = 10;

// `text` as a scale factor when it is a whole decimal number from kMinScaleFactor to
// kMaxScaleFactor; nullopt for anything else (empty, trailing text, inf, nan, out of range).
std::optional<double> saneScaleFactor(std::string_view text);

}  // namespace ombrix
