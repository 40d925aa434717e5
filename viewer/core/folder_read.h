#pragma once
// One read of the show's folder as a front end runs it off its window's thread: the list or
// why it could not be had, the running count of entries for a slow folder's notice, and when
// that notice is due.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "app_error.h"
#include "folder_listing.h"
#include "picture_list.h"
#include "picture_scan.h"

namespace ombrix {

// A read shorter than this shows nothing: most folders are read before the window could appear.
inline constexpr auto kReadingNoticeDelay = std::chrono::milliseconds(500);
// How often the notice's count follows the read.
inline constexpr auto kReadingNoticeTick = std::chrono::milliseconds(100);

// What a read of a folder found, or why it could not be finished.
struct FolderRead {
    PictureList files;
    std::optional<AppError> error;
    ScanOptions options;  // what the read was made with
};

// Scans `folder` (ending in its separator) through `lister` with `options`, adding one to
// `entriesRead` for every entry passed on. Never throws: a failure, running out of memory
// included, is the read's error.
FolderRead readFolderCounting(const FolderLister& lister, const std::string& folder, const ScanOptions& options,
                              std::atomic<std::size_t>& entriesRead);

// The error of a read of `folder` that ran out of memory.
AppError folderReadOutOfMemory(const std::string& folder);

// The notice's line for `entriesRead` entries, untranslated.
std::string readingNotice(std::size_t entriesRead);

}  // namespace ombrix
