#pragma once
// Picture or movie, told by the end of the path as the scan's extension table does.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ombrix {

// True for paths ending in "mpg", "mpeg" or "avi", or in one of the other movie extensions
// ("mp4", "mkv", "webm", "mov", "m4v", "ogv"), any letter case; every other entry is a
// picture. The other extensions reach the list only when all formats are scanned.
bool isMovie(std::string_view path);

// The formats beyond the seven kinds: listed only when AllFormats asks for them, and only
// those the front end states it can show.
enum class ExtraFormat : std::uint8_t { kPng = 1, kWebp = 2, kTiff = 4, kOtherMovies = 8, kHeif = 16 };

// A set of extra formats, such as the ones a front end can show.
class ExtraFormats {
public:
    constexpr ExtraFormats() = default;
    constexpr ExtraFormats(std::initializer_list<ExtraFormat> formats) {
        for (ExtraFormat format : formats) mask_ |= static_cast<std::uint8_t>(format);
    }
    static constexpr ExtraFormats all() {
        return {ExtraFormat::kPng, ExtraFormat::kWebp, ExtraFormat::kTiff, ExtraFormat::kHeif, ExtraFormat::kOtherMovies};
    }
    constexpr bool has(ExtraFormat format) const { return (mask_ & static_cast<std::uint8_t>(format)) != 0; }
    // This set and `format`.
    constexpr ExtraFormats with(ExtraFormat format) const {
        ExtraFormats more = *this;
        more.mask_ |= static_cast<std::uint8_t>(format);
        return more;
    }
    constexpr bool operator==(const ExtraFormats&) const = default;

private:
    std::uint8_t mask_ = 0;
};

// True when `name` ends in "." and one of the seven media extensions, any letter case, or in
// an extension of one of the `extras` (".png", ".webp", ".tif", ".tiff", ".heic", ".heif",
// ".avif", or a movie's "mp4",
// "mkv", "webm", "mov", "m4v", "ogv").
bool hasMediaExtension(std::string_view name, ExtraFormats extras = {});

// True when `name` ends in an extension of one of `among`, any letter case.
bool hasExtraExtension(std::string_view name, ExtraFormats among);

// The stderr line for a scan that found nothing: the folder searched and the file types looked for.
std::string emptyFolderReport(const std::string& folder);

// The stderr line for a scan that left out `count` files of the `shown` formats, and how to show them.
std::string otherFormatsReport(std::size_t count, ExtraFormats shown);

}  // namespace ombrix
