#include "media_kind.h"

#include <array>

#include "ascii_text.h"

namespace ombrix {

namespace {

bool endsWithNoCase(std::string_view text, std::string_view lowerSuffix) {
    if (text.size() < lowerSuffix.size()) return false;
    const std::string_view tail = text.substr(text.size() - lowerSuffix.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (asciiLower(tail[i]) != lowerSuffix[i]) return false;
    return true;
}

constexpr std::array<std::string_view, 7> kDottedExtensions{".jpg", ".jpeg", ".gif", ".bmp",
                                                            ".mpg", ".mpeg", ".avi"};

}  // namespace

bool isMovie(std::string_view path) {
    return endsWithNoCase(path, "mpg") || endsWithNoCase(path, "mpeg") || endsWithNoCase(path, "avi");
}

bool hasMediaExtension(std::string_view name) {
    for (std::string_view extension : kDottedExtensions)
        if (endsWithNoCase(name, extension)) return true;
    return false;
}

std::string emptyFolderReport(const std::string& folder) {
    std::string patterns;
    for (std::string_view extension : kDottedExtensions) {
        if (!patterns.empty()) patterns += ", ";
        patterns += "*";
        patterns += extension;
    }
    return "Ombrix: no pictures found in " + folder + " (looked for " + patterns + ", any letter case)\n";
}

}  // namespace ombrix
