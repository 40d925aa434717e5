#pragma once
// Turning a decoded picture's colours from its embedded ICC profile into sRGB, the screen's
// colours, through Little CMS.

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <string>

namespace ombrix {

// A decoded picture's colours: as stored, or turned from its embedded profile into sRGB.
enum class Colours { kAsStored, kFromProfile };

// Converts `image` in place from the colours that `profile` (ICC bytes) describes into sRGB,
// perceptual intent, keeping its alpha. Returns "" when it converted or had nothing to convert
// (no profile, or one of a colour space other than RGB); otherwise why the profile could not
// be used, `image` then as it was. Throws std::bad_alloc when a 32-bit copy it needs cannot be made.
std::string convertToSrgb(QImage& image, const QByteArray& profile);

// With `colours` kFromProfile, converts `image` of the picture at `path` by `profile` as
// convertToSrgb does; a profile that cannot be used costs one line on stderr, never the picture.
void showInColours(const std::string& path, QImage& image, const QByteArray& profile, Colours colours);

// What converting `pixels` pixels adds to a decode's memory with `colours`.
std::uint64_t colourBytes(Colours colours, std::uint64_t pixels);

}  // namespace ombrix
