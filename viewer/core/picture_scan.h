#pragma once
// The scan as the opt-in settings shape it: more formats, and the folder's subfolders.

#include <cstddef>
#include <string>

#include "picture_list.h"

namespace ombrix {

struct ScanOptions {
    bool allFormats = false;  // also the extensions hasOtherFormatExtension names
    bool subfolders = false;  // also every subfolder, neither hidden nor reached through a link
};

// FindPictures over `folder` (ending in "/") as `options` widen it. With subfolders, an
// entry's name is its path below `folder` ("trip/day 1/a.jpg") and the whole list is sorted
// by that path as FindPictures sorts names. Default options give exactly FindPictures.
PictureList scanPictures(const std::string& folder, const ScanOptions& options);

// How many non-folders within the scan's reach have an extension that only allFormats adds.
std::size_t countOtherFormats(const std::string& folder, const ScanOptions& options);

}  // namespace ombrix
