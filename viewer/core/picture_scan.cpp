#include "picture_scan.h"

#include <functional>
#include <string_view>
#include <vector>

#include "media_kind.h"
#include "opt_in_settings.h"

namespace ombrix {

namespace {

// Deeper than any real tree of pictures; it ends the walk where mounts make a folder its own descendant.
constexpr std::size_t kMaxFolderDepth = 64;

// Calls `take` with the path below `folder` of every non-folder within the scan's reach:
// `folder` itself, and with subfolders every folder below it that is neither hidden nor
// reached through a link.
void walk(const FolderLister& lister, const std::string& folder, const ScanOptions& options,
          const std::function<void(std::string_view)>& take) {
    const char separator = folder.empty() ? '/' : folder.back();
    struct Pending {
        std::string below;  // "" or ending in the separator
        std::size_t depth;
    };
    std::vector<Pending> pending{{"", 0}};
    std::string path;
    while (!pending.empty()) {
        const Pending current = std::move(pending.back());
        pending.pop_back();
        lister.list(folder + current.below, [&](const FolderEntry& entry) {
            if (entry.kind == EntryKind::kNonFolder) {
                path.assign(current.below).append(entry.name);
                take(path);
            } else if (entry.kind == EntryKind::kFolder && options.subfolders && !entry.name.starts_with('.') &&
                       current.depth < kMaxFolderDepth) {
                pending.push_back({current.below + std::string(entry.name) + separator, current.depth + 1});
            }
        });
    }
}

// The plain scan, the folder's own entries of the seven extensions: no paths to build, so
// that a folder of 100,000 entries costs little more than its listing.
PictureList FindPictures(const FolderLister& lister, const std::string& folder) {
    PictureListBuilder list;
    list.reserve(lister.bytesHint(folder));
    lister.list(folder, [&](const FolderEntry& found) {
        if (found.kind == EntryKind::kNonFolder && hasMediaExtension(found.name)) list.add(found.name);
    });
    return std::move(list).build(folder);
}

}  // namespace

ScanOptions scanOptionsFrom(const SettingsStore& settings, ExtraFormats shown) {
    return {readSetting(settings, kAllFormats) != 0, readSetting(settings, kSubfolders) != 0, shown};
}

PictureList scanPictures(const FolderLister& lister, const std::string& folder, const ScanOptions& options) {
    if (!options.allFormats && !options.subfolders) return FindPictures(lister, folder);
    PictureListBuilder list;
    list.reserve(lister.bytesHint(folder));
    walk(lister, folder, options, [&](std::string_view path) {
        if (hasMediaExtension(path, options.listed())) list.add(path);
    });
    return std::move(list).build(folder);
}

std::optional<std::string> folderHoldingFile(const FolderLister& lister, const std::string& path,
                                             std::string_view separators) {
    std::string_view named(path);
    while (!named.empty() && separators.find(named.back()) != std::string_view::npos) named.remove_suffix(1);
    if (named.empty() || separators.empty()) return std::nullopt;
    const std::size_t cut = named.find_last_of(separators);
    // A bare name lies in the working folder.
    const std::string folder =
        cut == std::string_view::npos ? std::string(".") + separators.front() : std::string(named.substr(0, cut + 1));
    const std::string_view name = cut == std::string_view::npos ? named : named.substr(cut + 1);
    bool isFile = false;
    lister.list(folder, [&](const FolderEntry& entry) {
        if (entry.name == name && entry.kind == EntryKind::kNonFolder) isFile = true;
    });
    if (!isFile) return std::nullopt;
    return folder;
}

std::size_t countOtherFormats(const FolderLister& lister, const std::string& folder, const ScanOptions& options) {
    std::size_t count = 0;
    walk(lister, folder, options, [&](std::string_view path) { count += hasExtraExtension(path, options.shown) ? 1 : 0; });
    return count;
}

}  // namespace ombrix
