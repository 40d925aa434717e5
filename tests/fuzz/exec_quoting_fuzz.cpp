// Desktop-entry Exec quoting: every command that is published splits back, as glib and the
// desktop-entry rules undo the quoting, into exactly the stored words with the folder as
// one argument of its own.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "exec_quoting.h"

namespace {

// Undo the key file's escapes, then the Exec quoting, as a launcher does.
std::vector<std::string> launcherWords(const std::string& stored) {
    std::string value;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] == '\\' && i + 1 < stored.size()) {
            const char next = stored[++i];
            value += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
        } else {
            value += stored[i];
        }
    }
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (quoted) {
            if (c == '"') quoted = false;
            else if (c == '\\' && i + 1 < value.size()) word += value[++i];
            else word += c;
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == ' ') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted) std::abort();
    if (inWord) words.push_back(word);
    // Field codes: %% is a literal percent, %f the folder.
    for (std::string& w : words) {
        std::string out;
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (w[i] != '%') { out += w[i]; continue; }
            if (i + 1 >= w.size()) std::abort();
            const char code = w[++i];
            if (code == '%') out += '%';
            else if (code == 'f' && w.size() == 2) out += "\x01FOLDER";
            else std::abort();
        }
        w = out;
    }
    return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string commandLine(reinterpret_cast<const char*>(data), size);
    const auto words = ombrix::splitCommandLine(commandLine);
    if (!words) return 0;
    const auto exec = ombrix::desktopExec(*words, "%f");
    if (!exec) return 0;
    std::vector<std::string> expected = *words;
    for (std::string& w : expected)
        if (w == "%1") w = "\x01FOLDER";
    if (launcherWords(*exec) != expected) std::abort();
    return 0;
}
