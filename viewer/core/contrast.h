#pragma once
// Legibility of one colour on another: the contrast ratio of the WCAG 2 definition.

#include <cstdint>
#include <initializer_list>

namespace ombrix {

// Colours are 0xRRGGBB; any bits above the low 24 (an alpha byte) are ignored.
using Rgb = std::uint32_t;

// The least contrast that keeps normal-size text readable (WCAG level AA).
inline constexpr double kReadableContrast = 4.5;

// Relative luminance from 0 (black) to 1 (white), on linearised sRGB channels.
double relativeLuminance(Rgb colour);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours up to 21 for black on white.
double contrastRatio(Rgb a, Rgb b);
// The candidate that contrasts most with `background`; the earliest on a tie. Needs one.
Rgb mostContrasting(Rgb background, std::initializer_list<Rgb> candidates);
// Black or white, whichever reads better on `background`: for a line of text drawn straight on it.
inline Rgb textColourOn(Rgb background) { return mostContrasting(background, {0x000000, 0xFFFFFF}); }

}  // namespace ombrix
