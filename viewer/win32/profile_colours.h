#pragma once
// A decoded frame seen through WIC's colour transform: its embedded ICC profile's colours
// turned into sRGB, the screen's.

#include <wincodec.h>

#include <string>

#include "com_ptr.h"

namespace ombrix {

// What a frame is read through: the frame itself, or a transform of it into sRGB.
struct ColourSource {
    ComPtr<IWICBitmapSource> source;
    std::string damage;  // why an embedded profile could not be used; "" when none was refused
};

// `frame` in sRGB colours when it embeds an ICC profile WIC can use; otherwise `frame` as it
// is, with why its profile was refused when it had one.
ColourSource inSrgbColours(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame);

}  // namespace ombrix
