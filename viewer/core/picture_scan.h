#pragma once
// The scan of a folder for the show, as the opt-in settings shape it: the seven kinds of
// the folder's own entries, or more formats, or the folder's subfolders too.

#include <cstddef>
#include <string>

#include "folder_listing.h"
#include "picture_list.h"
#include "settings.h"

namespace ombrix {

struct ScanOptions {
    bool allFormats = false;  // also the extensions hasOtherFormatExtension names
    bool subfolders = false;  // also every subfolder, neither hidden nor reached through a link
};

// The options as the stored AllFormats and Subfolders settings choose them.
ScanOptions scanOptionsFrom(const SettingsStore& settings);

// Scans `folder` (ending in its separator) through `lister`, once. Default options: every
// non-folder directly in it whose name ends in a dot and a media extension (any case),
// hidden files included. With subfolders, an entry's name is its path below `folder`
// ("trip/day 1/a.jpg"). Sorted ascending by lower-cased name (path) in UTF-16 code-unit
// order, names equal but for case by their bytes. A missing or unreadable folder gives an
// empty list.
PictureList scanPictures(const FolderLister& lister, const std::string& folder, const ScanOptions& options);

// How many non-folders within the scan's reach have an extension that only allFormats adds.
std::size_t countOtherFormats(const FolderLister& lister, const std::string& folder, const ScanOptions& options);

}  // namespace ombrix
