#pragma once
// The folder listing on Linux: readdir, with a stat only where d_type cannot tell.

#include "folder_listing.h"

namespace ombrix {

class PosixFolderLister final : public FolderLister {
public:
    // Names are the raw bytes; a link is followed to tell its kind.
    bool list(const std::string& folder, const FolderVisitor& visit) const override;
    // The folder's own size, which grows with the names it holds.
    std::size_t bytesHint(const std::string& folder) const override;
};

}  // namespace ombrix
