#pragma once
// Turning a decoded picture's colours from its embedded ICC profile into sRGB, the screen's
// colours, through Little CMS.

#include <QByteArray>
#include <QImage>
#include <string>

namespace ombrix {

// Converts `image` in place from the colours that `profile` (ICC bytes) describes into sRGB,
// perceptual intent, keeping its alpha. Returns "" when it converted or had nothing to convert
// (no profile, or one of a colour space other than RGB); otherwise why the profile could not
// be used, `image` then as it was. Throws std::bad_alloc when a 32-bit copy it needs cannot be made.
std::string convertToSrgb(QImage& image, const QByteArray& profile);

}  // namespace ombrix
