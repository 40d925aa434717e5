#pragma once
// The folder to show, from the program's command line.
//
// Paths are byte strings: Linux file names need not be valid UTF-8.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

// The program's arguments (without the program name) joined by one blank; "" for none.
std::string commandLineText(const std::vector<std::string>& arguments);

// The quote rule: a text holding a double quote anywhere loses its first and last
// character (whole UTF-8 sequences); a lone quote becomes "". Other texts are unchanged.
std::string applyQuoteRule(const std::string& text);

// How a platform writes folders: the separator it appends, and every character that already
// ends a folder ("/" on Linux; "\\" and "/" on Windows).
struct FolderSeparators {
    char appended;
    std::string_view accepted;
};
inline constexpr FolderSeparators kPosixSeparators{'/', "/"};
inline constexpr FolderSeparators kWindowsSeparators{'\\', "\\/"};

// `folder` with `separators.appended` added unless it already ends in an accepted separator.
std::string withTrailingSeparator(std::string folder, const FolderSeparators& separators);

// True when `path` names a folder (a link to one counts); false for anything else or on error.
bool isExistingFolder(const std::string& path);

// Non-empty command-line text to the folder to show, ending in a separator. A text that
// already names an existing folder is taken as it stands, so that a folder whose name
// holds a double quote can be shown; any other text goes through the quote rule.
std::string folderFromCommandLine(const std::string& text,
                                  const std::function<bool(const std::string&)>& isExistingFolder,
                                  const FolderSeparators& separators);

// The text that `--help`, `-h` or `--version` asks for when it is the whole command line and
// no folder of that name exists; nullopt when the arguments name a folder to show.
std::optional<std::string> requestedInfoText(const std::vector<std::string>& arguments,
                                             const std::function<bool(const std::string&)>& isExistingFolder,
                                             std::string_view version);

// True when `--extras` is the whole command line and no folder of that name exists: the
// extras dialog opens instead of a show.
bool asksForExtras(const std::vector<std::string>& arguments,
                   const std::function<bool(const std::string&)>& isExistingFolder);

}  // namespace ombrix
