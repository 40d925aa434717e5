#pragma once
// Picture or movie, told by the end of the path as the scan's extension table does.

#include <string>
#include <string_view>

namespace ombrix {

// True for paths ending in "mpg", "mpeg" or "avi" (any letter case); every other entry is a picture.
bool isMovie(std::string_view path);

// True when `name` ends in "." and one of the seven media extensions, any letter case.
bool hasMediaExtension(std::string_view name);

// The stderr line for a scan that found nothing: the folder searched and the file types looked for.
std::string emptyFolderReport(const std::string& folder);

}  // namespace ombrix
