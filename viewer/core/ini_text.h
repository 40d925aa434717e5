#pragma once
// The text of an INI file: finding a key's value in a group, and setting keys of one group
// while every other line stays as it was, byte for byte.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ombrix {

// Why a text is no INI file (e.g. "line 3 is neither ...").
class IniDamage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Keys with their texts, all UTF-8.
using KeyTexts = std::vector<std::pair<std::string, std::string>>;

class IniText {
public:
    // Throws IniDamage unless `bytes` is UTF-8 without control characters in which every
    // line is blank, a comment (";" or "#"), a "[group]" or a "key=value".
    static IniText parse(std::string_view bytes);

    // The first value of `key` in `group`, blanks around it removed; nullopt when absent.
    std::optional<std::string> value(std::string_view group, std::string_view key) const;

    // Replaces the first line of each key in `group`; a missing key goes after the group's
    // last key, a missing group at the end. Texts must not hold line breaks.
    void setValues(std::string_view group, const KeyTexts& texts);

    std::string bytes() const;

private:
    struct Line {
        std::string raw;    // with its line break, if it had one
        std::string group;  // the group the line belongs to (for a header: its own)
        std::string key;    // empty unless the line is "key=value"
        std::string value;
        bool header = false;
    };

    std::optional<std::size_t> find(std::string_view group, std::string_view key) const;
    std::size_t insertionPoint(std::string_view group);

    std::vector<Line> lines_;
};

}  // namespace ombrix
