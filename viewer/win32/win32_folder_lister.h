#pragma once
// The folder listing on Windows: FindFirstFileW, names converted from UTF-16 to UTF-8.

#include "folder_listing.h"

namespace ombrix {

class Win32FolderLister final : public FolderLister {
public:
    // Names in UTF-8; a folder past MAX_PATH is listed through its long form.
    bool list(const std::string& folder, const FolderVisitor& visit) const override;
    // Always 0: Windows file systems keep no size for a folder.
    std::size_t bytesHint(const std::string& folder) const override;
};

}  // namespace ombrix
