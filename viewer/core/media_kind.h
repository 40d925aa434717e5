#pragma once
// Picture or movie, told by the end of the path as the scan's extension table does.

#include <cstddef>
#include <string>
#include <string_view>

namespace ombrix {

// True for paths ending in "mpg", "mpeg" or "avi", or in one of the other movie extensions
// ("mp4", "mkv", "webm", "mov", "m4v", "ogv"), any letter case; every other entry is a
// picture. The other extensions reach the list only when all formats are scanned.
bool isMovie(std::string_view path);

// True when `name` ends in "." and one of the seven media extensions, any letter case; with
// `allFormats` also in ".png", ".webp", ".tif", ".tiff" or one of the other movie extensions.
bool hasMediaExtension(std::string_view name, bool allFormats = false);

// True when `name` ends in one of the extensions that only `allFormats` adds.
bool hasOtherFormatExtension(std::string_view name);

// The stderr line for a scan that found nothing: the folder searched and the file types looked for.
std::string emptyFolderReport(const std::string& folder);

// The stderr line for a scan that left out `count` files of the other formats, and how to show them.
std::string otherFormatsReport(std::size_t count);

}  // namespace ombrix
