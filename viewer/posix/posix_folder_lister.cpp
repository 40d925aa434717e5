// The folder listing on Linux: readdir, with a stat only where d_type cannot tell.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "posix_folder_lister.h"

namespace ombrix {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// d_type says enough for most entries; links and unknown types need a stat that follows links.
EntryKind kindOf(DIR* dir, const dirent& entry) {
    if (entry.d_type == DT_DIR) return EntryKind::kFolder;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return EntryKind::kNonFolder;
    struct stat info {};
    if (fstatat(dirfd(dir), entry.d_name, &info, 0) != 0 || !S_ISDIR(info.st_mode)) return EntryKind::kNonFolder;
    if (entry.d_type == DT_LNK) return EntryKind::kLinkedFolder;
    struct stat own {};
    const bool link = fstatat(dirfd(dir), entry.d_name, &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(own.st_mode);
    return link ? EntryKind::kLinkedFolder : EntryKind::kFolder;
}

bool isDotOrDotDot(std::string_view name) { return name == "." || name == ".."; }

}  // namespace

bool PosixFolderLister::list(const std::string& folder, const FolderVisitor& visit) const {
    const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) return false;
    // Each listing reads its own stream, which is all readdir needs to be safe across threads
    // (readdir_r, its old alternative, is deprecated).
    while (const dirent* found = readdir(dir.get())) {  // NOLINT(concurrency-mt-unsafe)
        const std::string_view name(found->d_name);
        if (isDotOrDotDot(name)) continue;
        visit({name, kindOf(dir.get(), *found)});
    }
    return true;
}

// A folder's size in bytes grows with the names it holds (ext4, tmpfs, btrfs alike).
std::size_t PosixFolderLister::bytesHint(const std::string& folder) const {
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0 || info.st_size <= 0) return 0;
    return std::min(static_cast<std::size_t>(info.st_size), kMaxFolderHintBytes);
}

}  // namespace ombrix
