#pragma once
// Picture or movie, told by the end of the path as the scan's extension table does.

#include <string_view>

namespace ombrix {

// True for paths ending in "mpg", "mpeg" or "avi" (any letter case); every other entry is a picture.
bool isMovie(std::string_view path);

// True when `name` ends in "." and one of the seven media extensions, any letter case.
bool hasMediaExtension(std::string_view name);

}  // namespace ombrix
