#pragma once
// The two byte orders of a colour: Windows' COLORREF (0x00BBGGRR) and the core's Rgb (0xRRGGBB).

#include <windows.h>

#include "contrast.h"

namespace ombrix {

inline Rgb toRgb(COLORREF colour) {
    return (static_cast<Rgb>(GetRValue(colour)) << 16) | (static_cast<Rgb>(GetGValue(colour)) << 8) | GetBValue(colour);
}

inline COLORREF toColorref(Rgb colour) { return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF); }

}  // namespace ombrix
