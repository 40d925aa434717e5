#include "picture_list.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "media_kind.h"

namespace ombrix {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// d_type says enough for most entries; links and unknown types need a stat that follows links.
bool isFolder(DIR* dir, const dirent& entry) {
    if (entry.d_type == DT_DIR) return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    struct stat info {};
    return fstatat(dirfd(dir), entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

PictureList::PictureList(std::string folder, std::vector<MediaEntry> entries)
    : folder_(std::move(folder)), entries_(std::move(entries)) {}

std::string PictureList::openPath(std::size_t index) const { return folder_ + at(index).name; }

QString PictureList::displayPath(std::size_t index) const {
    return QString::fromUtf8(folder_) + at(index).sortKey;
}

QString sortKeyOf(const std::string& name) { return QString::fromUtf8(name).toLower(); }

PictureList FindPictures(const std::string& folder) {
    std::vector<MediaEntry> entries;
    const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (dir) {
        while (const dirent* entry = readdir(dir.get())) {
            const std::string_view name(entry->d_name);
            if (!hasMediaExtension(name) || isFolder(dir.get(), *entry)) continue;
            entries.push_back({std::string(name), sortKeyOf(std::string(name))});
        }
    }
    // Names differing only in letter case share a key; the raw name keeps their order stable.
    std::sort(entries.begin(), entries.end(), [](const MediaEntry& a, const MediaEntry& b) {
        const int byKey = QString::compare(a.sortKey, b.sortKey, Qt::CaseSensitive);
        return byKey != 0 ? byKey < 0 : a.name < b.name;
    });
    return PictureList(folder, std::move(entries));
}

}  // namespace ombrix
