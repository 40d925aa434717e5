/*
 * Converts stored command lines, which use double quotes and "%1" for the folder, into
 * desktop-entry Exec values, sh commands and key-file strings. splitCommandLine yields the words,
 * and desktopExec or shellCommand quote each word and substitute the folder. Each step returns
 * nullopt instead of producing text it cannot express.
 */
#include "exec_quoting.h"

#include <utility>

#include "ascii_text.h"

namespace ombrix {

namespace {

const std::string kFolderPlaceholder = "%1";

// Characters the desktop-entry format reserves: an argument holding one must be quoted.
bool isReserved(char c) {
    // The % sign is missing from this set on purpose: desktopExecWord doubles % separately in
    // every word.
    static const std::string kReserved = " \t\n\"'\\><~|&;$*?#()`";
    return kReserved.find(c) != std::string::npos;
}

// Which word may hold the folder: only a word that is exactly the placeholder.
bool misplacedPlaceholder(const std::string& word) {
    // "%1" inside a longer word, such as "--dir=%1", cannot be replaced by a field code, so it is
    // refused.
    return word != kFolderPlaceholder && word.find(kFolderPlaceholder) != std::string::npos;
}

}  // namespace

// Only spaces split words, not tabs. A quote toggles quoting and joins what surrounds it, so `a"b
// c"d` is the single word "ab cd", and `""` yields one empty word.
std::optional<std::vector<std::string>> splitCommandLine(const std::string& commandLine) {
    std::vector<std::string> words;
    std::string word;
    bool inQuotes = false;
    bool inWord = false;
    for (char c : commandLine) {
        if (c == '"') {
            inQuotes = !inQuotes;
            inWord = true;
        } else if (c == ' ' && !inQuotes) {
            if (inWord) words.push_back(std::exchange(word, {}));
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inQuotes) return std::nullopt;
    if (inWord) words.push_back(word);
    return words;
}

// Example: `a b$` needs quotes because of the blank and becomes `"a b\$"`; the key-file step then
// doubles the backslash, giving `"a b\\$"`. An unquoted "50%" becomes "50%%". An empty word
// becomes `""`.
std::optional<std::string> desktopExecWord(const std::string& word) {
    if (hasControlCharacter(word)) return std::nullopt;
    bool quote = word.empty();
    for (char c : word) quote = quote || isReserved(c);
    std::string quoted;
    if (quote) quoted += '"';
    for (char c : word) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) quoted += '\\';
        quoted += c;
    }
    if (quote) quoted += '"';
    // The key file's string escapes are undone before the quoting, and % starts a field code.
    std::string stored;
    for (char c : quoted) {
        if (c == '\\') stored += '\\';
        if (c == '%') stored += '%';
        stored += c;
    }
    return stored;
}

std::optional<std::string> shellWord(const std::string& word) {
    if (hasControlCharacter(word)) return std::nullopt;
    std::string quoted = "'";
    // Each ' closes the quotes, adds an escaped quote and reopens them, so "it's" becomes
    // 'it'\''s'.
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::optional<std::string> desktopExec(const std::vector<std::string>& words, const std::string& fieldCode) {
    // A % in the program word is refused even when it is exactly "%1", so the folder can never be
    // the program.
    if (words.empty() || words.front().find('%') != std::string::npos) return std::nullopt;
    std::string exec;
    for (const std::string& word : words) {
        if (misplacedPlaceholder(word)) return std::nullopt;
        const auto part = word == kFolderPlaceholder ? std::optional(fieldCode) : desktopExecWord(word);
        if (!part) return std::nullopt;
        exec += (exec.empty() ? "" : " ") + *part;
    }
    return exec;
}

std::optional<std::string> shellCommand(const std::vector<std::string>& words, const std::string& folderWord) {
    if (words.empty()) return std::nullopt;
    std::string command;
    for (const std::string& word : words) {
        // File managers read % as the start of their own codes in these commands.
        if (word != kFolderPlaceholder && word.find('%') != std::string::npos) return std::nullopt;
        const auto part = word == kFolderPlaceholder ? std::optional(folderWord) : shellWord(word);
        if (!part) return std::nullopt;
        command += (command.empty() ? "" : " ") + *part;
    }
    return command;
}

std::optional<std::string> keyFileString(const std::string& text) {
    if (hasControlCharacter(text)) return std::nullopt;
    std::string stored;
    for (char c : text) {
        if (c == '\\') stored += '\\';
        stored += c;
    }
    return stored;
}

std::optional<std::string> keyFileListItem(const std::string& text) {
    const auto stored = keyFileString(text);
    if (!stored) return std::nullopt;
    std::string item;
    for (char c : *stored) {
        // The ; sign is escaped after the backslashes are doubled, so the backslash added here is
        // not doubled.
        if (c == ';') item += '\\';
        item += c;
    }
    return item;
}

}  // namespace ombrix
