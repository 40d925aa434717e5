#pragma once
// The formats beyond the seven kinds that the Qt front end shows when AllFormats asks for them.

#include "media_kind.h"

namespace ombrix {

// All of them: Qt reads PNG itself, WebP and TIFF through the image-format plugins the package
// depends on, and the movie component plays every movie format.
inline constexpr ExtraFormats kQtShownFormats = ExtraFormats::all();

}  // namespace ombrix
