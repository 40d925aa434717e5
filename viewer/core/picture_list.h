#pragma once
// The play list: the pictures and movies a scan found, sorted (the scan: picture_scan.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

class PictureList {
public:
    // Offsets into one shared text: a list of 100,000 names costs two allocations, not
    // 200,000. An ASCII name is its own key, lowered when compared; others store theirs.
    struct Entry {
        std::uint32_t name;
        std::uint32_t nameLength;
        std::uint32_t key;
        std::uint32_t keyLength;
        bool asciiName;
        std::uint64_t head;  // the key's first bytes after what all keys share, for a fast sort
    };

    PictureList() = default;
    PictureList(std::string folder, std::string text, std::vector<Entry> entries);

    bool empty() const { return entries_.empty(); }
    // The upper bound: indices run from 1 to count().
    std::size_t count() const { return entries_.size(); }
    // The on-disk name of entry `index` (1-based): raw bytes, used to open the file.
    std::string_view name(std::size_t index) const;
    // The full on-disk path of entry `index` for opening it.
    std::string openPath(std::size_t index) const;
    const std::string& folder() const { return folder_; }

private:
    const Entry& at(std::size_t index) const { return entries_.at(index - 1); }

    std::string folder_;
    std::string text_;
    std::vector<Entry> entries_;
};

// Collects names (paths below the list's folder, raw bytes) and sorts them: ascending by
// lower-cased name in UTF-16 code-unit order, names equal but for case by their bytes.
class PictureListBuilder {
public:
    void add(std::string_view name);
    // Makes room for names of about `nameBytes` in all, so that adding them copies nothing.
    void reserve(std::size_t nameBytes);
    // The sorted list of every name added, under `folder` (ending in its separator).
    PictureList build(std::string folder) &&;

private:
    std::string text_;
    std::vector<PictureList::Entry> entries_;
};

}  // namespace ombrix
