#include "picture_list.h"

#include <algorithm>

#include "sort_key.h"

namespace ombrix {

namespace {

std::uint32_t append(std::string& text, std::string_view part) {
    const auto offset = static_cast<std::uint32_t>(text.size());
    text += part;
    return offset;
}

// An ASCII name serves as its own key; any other gets its key stored beside it.
void addEntry(std::string& text, std::vector<PictureList::Entry>& entries, std::string_view name) {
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

void PictureListBuilder::add(std::string_view name) { addEntry(text_, entries_, name); }

// Reserved pages that stay unused cost nothing, while growing by copying touches fresh
// memory twice.
void PictureListBuilder::reserve(std::size_t nameBytes) {
    text_.reserve(nameBytes);
    entries_.reserve(nameBytes / 16);
}

PictureList PictureListBuilder::build(std::string folder) && {
    sortEntries(text_, entries_);
    return PictureList(std::move(folder), std::move(text_), std::move(entries_));
}

}  // namespace ombrix
