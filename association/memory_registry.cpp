/*
 * Keeps every key in one map ordered by its lower-cased path, so all keys below a key form one
 * contiguous run starting at that path plus a backslash, which deleteKeyTree, removeKeyIfUnused
 * and subkeys find with lower_bound. Writes create missing ancestors with no value. serialize and
 * parse turn the map into tab-separated lines and back, with fields backslash-escaped so that a
 * tab or newline inside a name or value cannot split a line.
 */
#include "memory_registry.h"

#include <sstream>

#include "ascii_text.h"

namespace ombrix {

namespace {

// Doubling the backslash keeps an escaped tab distinct from a real backslash followed by t: a tab
// becomes \t while backslash-t becomes \\t.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

// Reverses escaped. A trailing lone backslash or an unknown escape such as \x gives nullopt, and
// parse then skips the line.
std::optional<std::string> unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

}  // namespace

// Splits at every backslash, leading and trailing ones included, so "a\\b", "\a" or "a\" contain
// an empty name and fail. The empty path fails too, because its single name is empty.
bool isValidKeyPath(const std::string& keyPath) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = keyPath.find('\\', start);
        const std::string name = keyPath.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (name.empty() || name == "." || name == "..") return false;
        if (hasControlCharacter(name)) return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

// An invalid path is dropped without any error reaching the caller.
void MemoryRegistry::writeDefaultValue(const std::string& keyPath, const std::string& text) {
    if (!isValidKeyPath(keyPath)) return;
    // Every key above it comes into being too.
    for (std::size_t at = keyPath.find('\\'); at != std::string::npos; at = keyPath.find('\\', at + 1)) {
        // try_emplace leaves an existing parent's spelling and value alone. Writing "A\B\C" adds
        // "A" and "A\B" only where they are absent.
        const std::string parent = keyPath.substr(0, at);
        keys_.try_emplace(asciiLowered(parent), RegistryKey{parent, std::nullopt});
    }
    // For an existing key only the value changes and the first spelling stays, so writing "EXT"
    // after "ext" still stores the path "ext".
    keys_.try_emplace(asciiLowered(keyPath), RegistryKey{keyPath, std::nullopt}).first->second.value = text;
}

// Returns false for an invalid path or a missing key. Otherwise it erases the key and everything
// below it.
bool MemoryRegistry::deleteKeyTree(const std::string& keyPath) {
    if (!isValidKeyPath(keyPath)) return false;
    const std::string key = asciiLowered(keyPath);
    const auto found = keys_.find(key);
    if (found == keys_.end()) return false;
    // The separator is needed: with the bare key as prefix, deleting "ab" would also take the
    // sibling "abc".
    const std::string below = key + "\\";
    auto end = keys_.lower_bound(below);
    while (end != keys_.end() && end->first.compare(0, below.size(), below) == 0) ++end;
    keys_.erase(keys_.lower_bound(below), end);
    keys_.erase(key);
    return true;
}

// Returns true on every path. It erases only a key that exists, has no value and has no key below
// it.
bool MemoryRegistry::removeKeyIfUnused(const std::string& keyPath) {
    const std::string key = asciiLowered(keyPath);
    const auto found = keys_.find(key);
    if (found == keys_.end() || found->second.value) return true;
    // Any key below, even one whose parents a damaged store lost, keeps it.
    const std::string below = key + "\\";
    const auto next = keys_.lower_bound(below);
    if (next != keys_.end() && next->first.compare(0, below.size(), below) == 0) return true;
    keys_.erase(found);
    return true;
}

// Lookups lower-case the path, so "EXT" and "ext" find the same key.
bool MemoryRegistry::exists(const std::string& keyPath) const { return keys_.count(asciiLowered(keyPath)) > 0; }

std::optional<std::string> MemoryRegistry::defaultValue(const std::string& keyPath) const {
    const auto found = keys_.find(asciiLowered(keyPath));
    return found == keys_.end() ? std::nullopt : found->second.value;
}

// Walks every key below and keeps those whose remainder, cut from the stored spelling, has no
// further backslash. Under "a", the keys "a\B" and "a\B\c" give just "B".
std::vector<std::string> MemoryRegistry::subkeys(const std::string& keyPath) const {
    const std::string below = asciiLowered(keyPath) + "\\";
    std::vector<std::string> names;
    for (auto it = keys_.lower_bound(below); it != keys_.end() && it->first.compare(0, below.size(), below) == 0;
         ++it) {
        const std::string rest = it->second.path.substr(below.size());
        if (rest.find('\\') == std::string::npos) names.push_back(rest);
    }
    return names;
}

// Lines come out in lower-cased path order, so a parent precedes its children.
std::string MemoryRegistry::serialize() const {
    std::string out;
    for (const auto& [lowerPath, key] : keys_) {
        out += escaped(key.path);
        if (key.value) {
            out += "\t=";
            out += escaped(*key.value);
        } else {
            out += "\t-";
        }
        out += '\n';
    }
    return out;
}

// Entries go straight into the map without writeDefaultValue, so a parent that is absent from the
// text stays absent.
MemoryRegistry MemoryRegistry::parse(const std::string& text) {
    MemoryRegistry registry;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t tab = line.find('\t');
        // Splitting at the first tab works because an escaped path never holds a raw tab.
        if (tab == std::string::npos) continue;
        const auto path = unescaped(line.substr(0, tab));
        const std::string rest = line.substr(tab + 1);
        if (!path || !isValidKeyPath(*path)) continue;
        RegistryKey key{*path, std::nullopt};
        // The rest must be "=" followed by the escaped value, which may be empty, or exactly "-".
        // Any other line is skipped.
        if (rest.rfind('=', 0) == 0) {
            key.value = unescaped(rest.substr(1));
            if (!key.value) continue;
        } else if (rest != "-") {
            continue;
        }
        // Assignment means a later line for the same lower-cased path replaces an earlier one.
        registry.keys_[asciiLowered(*path)] = key;
    }
    return registry;
}

}  // namespace ombrix
