/*
 * Computes WCAG relative luminance and contrast ratios for 0xRRGGBB colours, linearising each
 * channel with the sRGB curve, and picks the candidate with the highest ratio against a
 * background.
 */
#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace ombrix {

namespace {

double linearChannel(Rgb colour, int shift) {
    const double srgb = static_cast<double>((colour >> shift) & 0xFFU) / 255.0;
    // Below 0.04045 the sRGB curve is linear; for example, channel 0x80 is 0.502, which linearises
    // to about 0.216.
    return srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(Rgb colour) {
    return 0.2126 * linearChannel(colour, 16) + 0.7152 * linearChannel(colour, 8) + 0.0722 * linearChannel(colour, 0);
}

double contrastRatio(Rgb a, Rgb b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb mostContrasting(Rgb background, std::initializer_list<Rgb> candidates) {
    return *std::max_element(candidates.begin(), candidates.end(), [background](Rgb a, Rgb b) {
        return contrastRatio(a, background) < contrastRatio(b, background);
    });
}

}  // namespace ombrix
