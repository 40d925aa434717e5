#pragma once
// The play list: the pictures and movies lying directly in one folder, sorted.

#include <QString>
#include <cstddef>
#include <string>
#include <vector>

namespace ombrix {

// One media file. `name` is the on-disk name (raw bytes, used to open the file);
// `sortKey` is the lower-cased name that orders the list.
struct MediaEntry {
    std::string name;
    QString sortKey;
};

class PictureList {
public:
    PictureList() = default;
    PictureList(std::string folder, std::vector<MediaEntry> entries);

    bool empty() const { return entries_.empty(); }
    // The upper bound: indices run from 1 to count().
    std::size_t count() const { return entries_.size(); }
    // The full on-disk path of entry `index` (1-based) for opening it.
    std::string openPath(std::size_t index) const;
    // The folder followed by the lower-cased name, as the list shows the entry.
    QString displayPath(std::size_t index) const;
    const MediaEntry& at(std::size_t index) const { return entries_.at(index - 1); }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::vector<MediaEntry> entries_;
};

// Scans `folder` (ending in "/") once: every non-folder whose name ends in a dot and a
// media extension (any case), hidden files included, sorted ascending by lower-cased
// name in UTF-16 code-unit order. A missing or unreadable folder gives an empty list.
PictureList FindPictures(const std::string& folder);

// Sort key of one on-disk name: decoded as UTF-8 (bad bytes become U+FFFD), lower-cased.
QString sortKeyOf(const std::string& name);

}  // namespace ombrix
