/*
 * Parses INI text into lines that each keep their raw bytes, line break included, with the group
 * they fall under and, for key=value lines, the trimmed key and value. Lookups scan for the first
 * line matching both group and key. setValues rewrites a found line in place, keeping its line
 * ending, or inserts a new one after the group's first block of keys, adding the group at the end
 * when it is absent. bytes joins the raw texts, so lines never set come back exactly as read.
 */
#include "ini_text.h"

#include <algorithm>
#include <initializer_list>

#include "ascii_text.h"
#include "utf8_text.h"

namespace ombrix {

namespace {

// Tabs and line ends are text in an INI file.
bool isControl(char byte) { return isControlCharacter(byte) && byte != '\t' && byte != '\r' && byte != '\n'; }

void requireText(std::string_view bytes) {
    if (std::any_of(bytes.begin(), bytes.end(), isControl)) throw IniDamage("it holds control characters");
    if (!isUtf8(bytes)) throw IniDamage("it is not UTF-8 text");
}

bool isHeader(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Appended piece by piece: g++ 12 warns wrongly about overlapping copies in `a + b + c` at -O3.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string all;
    for (const std::string_view part : parts) all += part;
    return all;
}

}  // namespace

IniText IniText::parse(std::string_view bytes) {
    requireText(bytes);
    IniText text;
    std::string group;
    std::size_t start = 0;
    // Splits on '\n' alone, so a '\r' before it stays in the raw text; a last line without a break
    // still counts.
    for (int number = 1; start < bytes.size(); ++number) {
        const std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        Line line{std::string(bytes.substr(start, next - start)), {}, {}, {}, false};
        start = next;
        const std::string_view content = trimmedBlanks(line.raw);
        const std::size_t equals = content.find('=');
        // Tested before '=', so "[a=b]" is a header; a line starting with '=' has no key and is
        // damage.
        if (isHeader(content)) {
            line.header = true;
            group = trimmedBlanks(content.substr(1, content.size() - 2));
        } else if (equals != std::string_view::npos && equals > 0) {
            line.key = trimmedBlanks(content.substr(0, equals));
            line.value = trimmedBlanks(content.substr(equals + 1));
        } else if (!content.empty() && content.front() != ';' && content.front() != '#') {
            throw IniDamage("line " + std::to_string(number) + " is neither a [group], a key=value nor a comment");
        }
        // Lines before the first header get the empty group.
        line.group = group;
        text.lines_.push_back(std::move(line));
    }
    return text;
}

std::optional<std::size_t> IniText::find(std::string_view group, std::string_view key) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].group == group && lines_[i].key == key) return i;
    return std::nullopt;
}

std::optional<std::string> IniText::value(std::string_view group, std::string_view key) const {
    const auto at = find(group, key);
    if (!at) return std::nullopt;
    return lines_[*at].value;
}

std::size_t IniText::insertionPoint(std::string_view group) {
    std::optional<std::size_t> after;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].group == group && (lines_[i].header || !lines_[i].key.empty())) after = i;
        // For "[S]\na=1\n[T]\nx=1\n[S]\nb=2", a new key of S goes after "a=1", not after "b=2".
        if (after && lines_[i].group != group) break;  // only the group's first block grows
    }
    if (!after) {
        // A final line without a break gets one, then a blank line and the new header follow.
        if (!lines_.empty() && !endsWith(lines_.back().raw, "\n")) lines_.back().raw += '\n';
        if (!lines_.empty()) lines_.push_back({"\n", {}, {}, {}, false});
        lines_.push_back({joined({"[", group, "]\n"}), std::string(group), {}, {}, true});
        return lines_.size();
    }
    // The group's last key may be the file's last line, with no break to end it.
    if (!endsWith(lines_[*after].raw, "\n")) lines_[*after].raw += '\n';
    return *after + 1;
}

void IniText::setValues(std::string_view group, const KeyTexts& texts) {
    for (const auto& [key, text] : texts) {
        Line line{joined({key, "=", text, "\n"}), std::string(group), key, text, false};
        if (const auto at = find(group, key)) {
            const std::string& old = lines_[*at].raw;
            line.raw.pop_back();
            // The built "\n" is swapped for the replaced line's own ending, so CRLF files stay
            // CRLF and a last line without a break stays without one.
            line.raw += endsWith(old, "\r\n") ? "\r\n" : endsWith(old, "\n") ? "\n" : "";
            lines_[*at] = std::move(line);
        } else {
            // Recomputed for each key, so a second key of a missing group lands under the header
            // the first one created.
            const auto before = static_cast<std::ptrdiff_t>(insertionPoint(group));
            lines_.insert(lines_.begin() + before, std::move(line));
        }
    }
}

std::string IniText::bytes() const {
    std::string all;
    for (const Line& line : lines_) all += line.raw;
    return all;
}

}  // namespace ombrix
