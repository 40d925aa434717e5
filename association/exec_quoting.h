#pragma once
// Turning a stored command line into the command forms file managers read, so that no
// path can become extra arguments, extra keys or shell code.

#include <optional>
#include <string>
#include <vector>

namespace ombrix {

// Splits a command line into words at blanks outside double quotes; the quotes go.
// nullopt for an unbalanced quote.
std::optional<std::vector<std::string>> splitCommandLine(const std::string& commandLine);

// One word as a desktop-entry Exec argument, written as the key file stores it (quoted
// when it holds a reserved character, `"` `` ` `` `$` `\` escaped, then the file's own
// string escapes, `%` doubled). nullopt for a word holding a control character.
std::optional<std::string> desktopExecWord(const std::string& word);

// One word in single quotes for sh; nullopt for a word holding a control character.
std::optional<std::string> shellWord(const std::string& word);

// The whole command for a desktop entry: "%1" words become `fieldCode`. nullopt when a word
// cannot be expressed, "%1" stands inside a longer word, or the program path holds "%".
std::optional<std::string> desktopExec(const std::vector<std::string>& words, const std::string& fieldCode);

// The whole command for sh: "%1" words become `folderWord` as given (already quoted).
// nullopt when a word cannot be expressed or holds "%" anywhere but in the placeholder.
std::optional<std::string> shellCommand(const std::vector<std::string>& words, const std::string& folderWord);

// A key-file string value: backslashes doubled; nullopt for control characters.
std::optional<std::string> keyFileString(const std::string& text);

// One item of a key-file string list: as keyFileString, and ";" escaped so that it stays
// inside the item.
std::optional<std::string> keyFileListItem(const std::string& text);

}  // namespace ombrix
