/*
 * Decides by case-insensitive suffix whether a name is a listed picture or movie, and builds the
 * stderr lines for an empty folder and for left-out formats. The seven base extensions always
 * match. An extra format's extensions match only when its bit is in the given ExtraFormats, which
 * selects rows of kExtraKinds.
 */
#include "media_kind.h"

#include <array>

#include "ascii_text.h"

namespace ombrix {

namespace {

template <std::size_t N>
bool endsWithAny(std::string_view text, const std::array<std::string_view, N>& lowerSuffixes) {
    for (std::string_view suffix : lowerSuffixes)
        if (!suffix.empty() && endsWithNoCase(text, suffix)) return true;
    return false;
}

constexpr std::array<std::string_view, 7> kDottedExtensions{".jpg", ".jpeg", ".gif", ".bmp",
                                                            ".mpg", ".mpeg", ".avi"};
constexpr std::array<std::string_view, 6> kOtherMovieExtensions{".mp4", ".mkv", ".webm", ".mov", ".m4v", ".ogv"};

struct ExtraKind {
    ExtraFormat format;
    std::array<std::string_view, 6> extensions;  // unused places empty, which ends nothing
    std::string_view names;                       // as the left-out report lists them
};
constexpr std::array<ExtraKind, 5> kExtraKinds{{
    {ExtraFormat::kPng, {".png"}, "PNG"},
    {ExtraFormat::kWebp, {".webp"}, "WebP"},
    {ExtraFormat::kTiff, {".tif", ".tiff"}, "TIFF"},
    {ExtraFormat::kHeif, {".heic", ".heif", ".avif"}, "HEIC, HEIF, AVIF"},
    {ExtraFormat::kOtherMovies, kOtherMovieExtensions, "MP4, MKV, WebM, MOV, M4V, OGV"},
}};

}  // namespace

bool isMovie(std::string_view path) {
    // No dot is required here, unlike hasMediaExtension's base list.
    if (endsWithNoCase(path, "mpg") || endsWithNoCase(path, "mpeg") || endsWithNoCase(path, "avi")) return true;
    return endsWithAny(path, kOtherMovieExtensions);
}

bool hasExtraExtension(std::string_view name, ExtraFormats among) {
    for (const ExtraKind& kind : kExtraKinds)
        if (among.has(kind.format) && endsWithAny(name, kind.extensions)) return true;
    return false;
}

bool hasMediaExtension(std::string_view name, ExtraFormats extras) {
    return endsWithAny(name, kDottedExtensions) || hasExtraExtension(name, extras);
}

std::string emptyFolderReport(const std::string& folder) {
    std::string patterns;
    for (std::string_view extension : kDottedExtensions) {
        if (!patterns.empty()) patterns += ", ";
        patterns += "*";
        patterns += extension;
    }
    // Lists only the seven base patterns: "*.jpg, *.jpeg, *.gif, *.bmp, *.mpg, *.mpeg, *.avi".
    return "Ombrix: no pictures found in " + folder + " (looked for " + patterns + ", any letter case)\n";
}

std::string otherFormatsReport(std::size_t count, ExtraFormats shown) {
    std::string names;
    // Names follow kExtraKinds order: shown {kTiff, kPng} gives "PNG, TIFF" and, for a count of 1,
    // "left out 1 file".
    for (const ExtraKind& kind : kExtraKinds) {
        if (!shown.has(kind.format)) continue;
        if (!names.empty()) names += ", ";
        names += kind.names;
    }
    return "Ombrix: left out " + std::to_string(count) + (count == 1 ? " file" : " files") + " of other formats (" +
           names + "); AllFormats=1 in [Settings] shows them\n";
}

}  // namespace ombrix
