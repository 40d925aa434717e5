#include "picture_list.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "media_kind.h"
#include "sort_key.h"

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

std::uint32_t append(std::string& text, std::string_view part) {
    const auto offset = static_cast<std::uint32_t>(text.size());
    text += part;
    return offset;
}

// Room for what the folder can hold, judged by its size in bytes. Reserved pages that stay
// unused cost nothing, while growing by copying touches fresh memory twice.
void reserveFor(DIR* dir, std::string& text, std::vector<PictureList::Entry>& entries) {
    struct stat info {};
    if (fstat(dirfd(dir), &info) != 0 || info.st_size <= 0) return;
    constexpr off_t kMaxReserveBytes = off_t{64} << 20;
    const auto bytes = static_cast<std::size_t>(std::min(info.st_size, kMaxReserveBytes));
    text.reserve(bytes);
    entries.reserve(bytes / 16);
}

// Lower-cased names by code units, and names equal but for case by their bytes. Keys are
// compared by their heads first: after the prefix every key shares ("img_"), eight bytes
// tell almost every pair apart with one integer comparison.
void sortEntries(const std::string& text, std::vector<PictureList::Entry>& entries) {
    if (entries.empty()) return;
    const char* base = text.data();
    const auto key = [base](const PictureList::Entry& e) { return std::string_view(base + e.key, e.keyLength); };
    const auto name = [base](const PictureList::Entry& e) { return std::string_view(base + e.name, e.nameLength); };

    const PictureList::Entry& first = entries.front();
    std::size_t shared = first.keyLength;
    for (const auto& entry : entries) {
        std::size_t same = 0;
        while (same < shared && same < entry.keyLength &&
               keyByte(base[entry.key + same], entry.asciiName) == keyByte(base[first.key + same], first.asciiName))
            ++same;
        shared = same;
    }
    for (auto& entry : entries) entry.head = keyHead(key(entry), entry.asciiName, shared);

    std::sort(entries.begin(), entries.end(), [&](const PictureList::Entry& a, const PictureList::Entry& b) {
        if (a.head != b.head) return a.head < b.head;
        const int order = compareKeys(key(a), a.asciiName, key(b), b.asciiName);
        if (order != 0) return order < 0;
        return name(a) < name(b);
    });
}

}  // namespace

PictureList::PictureList(std::string folder, std::string text, std::vector<Entry> entries)
    : folder_(std::move(folder)), text_(std::move(text)), entries_(std::move(entries)) {}

std::string_view PictureList::name(std::size_t index) const {
    return std::string_view(text_).substr(at(index).name, at(index).nameLength);
}

std::string PictureList::openPath(std::size_t index) const { return folder_ + std::string(name(index)); }

PictureList FindPictures(const std::string& folder) {
    std::string text;
    std::vector<PictureList::Entry> entries;
    const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (dir) reserveFor(dir.get(), text, entries);
    while (dir) {
        const dirent* found = readdir(dir.get());
        if (!found) break;
        const std::string_view name(found->d_name);
        if (!hasMediaExtension(name) || isFolder(dir.get(), *found)) continue;
        PictureList::Entry entry{};
        entry.name = append(text, name);
        entry.nameLength = static_cast<std::uint32_t>(name.size());
        entry.asciiName = isAscii(name);
        if (entry.asciiName) {
            entry.key = entry.name;
            entry.keyLength = entry.nameLength;
        } else {
            const std::string key = sortKeyOf(name);
            entry.key = append(text, key);
            entry.keyLength = static_cast<std::uint32_t>(key.size());
        }
        entries.push_back(entry);
    }
    sortEntries(text, entries);
    return PictureList(folder, std::move(text), std::move(entries));
}

}  // namespace ombrix
