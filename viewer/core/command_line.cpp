/*
 * Joins the arguments with blanks and derives from that one text either the folder to show or an
 * info request. A text holding a quote loses its first and last UTF-8 character unless it already
 * names a folder, and a separator is then appended. Each decision that could clash with a real
 * folder's name first asks isExistingFolder, so such a folder wins over the quote rule and over
 * --help, --version and --extras.
 */
#include "command_line.h"

#include <filesystem>
#include <system_error>

namespace ombrix {

namespace {

// Bytes of the form 10xxxxxx continue a UTF-8 sequence; the two length helpers count them so that
// whole characters are stripped.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t firstCharLength(const std::string& text) {
    std::size_t length = 1;
    while (length < text.size() && isContinuationByte(text[length])) ++length;
    return length;
}

std::size_t lastCharLength(const std::string& text) {
    std::size_t length = 1;
    while (length < text.size() && isContinuationByte(text[text.size() - length])) ++length;
    return length;
}

}  // namespace

std::string commandLineText(const std::vector<std::string>& arguments) {
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) text += ' ';
        text += arguments[i];
    }
    return text;
}

std::string applyQuoteRule(const std::string& text) {
    if (text.find('"') == std::string::npos) return text;
    const std::size_t head = firstCharLength(text);
    // A text that is only its first character, such as a lone quote, becomes empty; for a quoted
    // abc, head is 1, rest is abc plus the quote, and the result is abc.
    if (head >= text.size()) return {};
    const std::string rest = text.substr(head);
    return rest.substr(0, rest.size() - lastCharLength(rest));
}

std::string withTrailingSeparator(std::string folder, const FolderSeparators& separators) {
    // An empty folder also gets the separator, so an empty text becomes "/" on POSIX.
    if (folder.empty() || separators.accepted.find(folder.back()) == std::string_view::npos)
        folder += separators.appended;
    return folder;
}

std::string folderFromCommandLine(const std::string& text,
                                  const std::function<bool(const std::string&)>& isExistingFolder,
                                  const FolderSeparators& separators) {
    const bool takeAsItStands = text.find('"') != std::string::npos && isExistingFolder(text);
    return withTrailingSeparator(takeAsItStands ? text : applyQuoteRule(text), separators);
}

std::optional<std::string> requestedInfoText(const std::vector<std::string>& arguments,
                                             const std::function<bool(const std::string&)>& isExistingFolder,
                                             std::string_view version) {
    const std::string text = commandLineText(arguments);
    const bool help = text == "--help" || text == "-h";
    // A folder literally named --help, -h or --version is shown rather than printing the info
    // text.
    if ((!help && text != "--version") || isExistingFolder(text)) return std::nullopt;
    if (!help) return "Ombrix " + std::string(version) + "\n";
    return "Usage: Ombrix [FOLDER]\n"
           "Shows the pictures (JPEG, GIF, BMP) and movies (MPEG, AVI) lying directly in FOLDER\n"
           "as a full-screen slide show, sorted by name. Without FOLDER it asks for one.\n"
           "Every argument is part of FOLDER; a FOLDER wrapped in double quotes loses them.\n"
           "\n"
           "Keys: any character key or a click shows the next entry; Esc ends the show.\n"
           "Moving the mouse shows the button bar: previous, pause, next, options, exit.\n"
           "\n"
           "  --extras       open the dialog of the opt-in settings and exit\n"
           "  -h, --help     print this help and exit\n"
           "  --version      print the version and exit\n"
           "\n"
           "Settings: $XDG_CONFIG_HOME/Ombrix/Ombrix.conf. See Ombrix(1).\n";
}

bool asksForExtras(const std::vector<std::string>& arguments,
                   const std::function<bool(const std::string&)>& isExistingFolder) {
    const std::string text = commandLineText(arguments);
    return text == "--extras" && !isExistingFolder(text);
}

bool isExistingFolder(const std::string& path) {
    std::error_code error;
    // The error_code overload reports failures as false instead of throwing, and is_directory
    // follows links.
    return std::filesystem::is_directory(path, error);
}

}  // namespace ombrix
