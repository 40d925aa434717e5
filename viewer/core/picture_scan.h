#pragma once
// The scan of a folder for the show, as the opt-in settings shape it: the seven kinds of
// the folder's own entries, or more formats, or the folder's subfolders too.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "folder_listing.h"
#include "media_kind.h"
#include "picture_list.h"
#include "settings.h"

namespace ombrix {

struct ScanOptions {
    bool allFormats = false;  // also the extra formats that the front end can show
    bool subfolders = false;  // also every subfolder, neither hidden nor reached through a link
    ExtraFormats shown = ExtraFormats::all();  // the extra formats the front end can show

    // The extra formats the scan lists.
    ExtraFormats listed() const { return allFormats ? shown : ExtraFormats{}; }
    bool operator==(const ScanOptions&) const = default;
};

// The options as the stored AllFormats and Subfolders settings choose them, for a front end
// that can show the `shown` extra formats.
ScanOptions scanOptionsFrom(const SettingsStore& settings, ExtraFormats shown);

// Scans `folder` (ending in its separator) through `lister`, once. Default options: every
// non-folder directly in it whose name ends in a dot and a media extension (any case),
// hidden files included. With subfolders, an entry's name is its path below `folder`
// ("trip/day 1/a.jpg"). Sorted ascending by lower-cased name (path) in UTF-16 code-unit
// order, names equal but for case by their bytes. A missing or unreadable folder gives an
// empty list.
PictureList scanPictures(const FolderLister& lister, const std::string& folder, const ScanOptions& options);

// The folder that holds `path` (a folder path ending in one of `separators`) when `path`
// really names a file or a link to one: someone gave a picture where a folder was wanted.
// nullopt when it names a folder, nothing, or cannot be told.
std::optional<std::string> folderHoldingFile(const FolderLister& lister, const std::string& path,
                                             std::string_view separators);

// How many non-folders within the scan's reach are of an extra format the front end can show.
std::size_t countOtherFormats(const FolderLister& lister, const std::string& folder, const ScanOptions& options);

}  // namespace ombrix
