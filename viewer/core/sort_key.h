#pragma once
// The play list's order: names lower-cased, then compared by UTF-16 code units, done on
// UTF-8 bytes so that the usual ASCII name costs no conversion and no allocation.

#include <cstdint>
#include <string>
#include <string_view>

#include "ascii_text.h"

namespace ombrix {

// `name` lower-cased, as UTF-8. ASCII names are lowered byte by byte; others through
// Unicode case mapping (bytes that are not UTF-8 become U+FFFD).
std::string sortKeyOf(std::string_view name);

// One byte of a key; with `fold` (an ASCII name standing for its key) letters are lowered.
inline unsigned char keyByte(char c, bool fold) {
    return static_cast<unsigned char>(fold ? asciiLower(c) : c);
}

// True for a name whose key is its own bytes with ASCII letters lowered.
bool isAscii(std::string_view name);

// Negative, 0 or positive as `a` sorts before, with or after `b` in UTF-16 code-unit order
// (a prefix first). Each side is a key, or with its fold flag an ASCII name lowered on the
// fly. Equal to byte order except that characters above U+FFFF (surrogates in UTF-16) sort
// before U+E000..U+FFFF.
int compareKeys(std::string_view a, bool foldA, std::string_view b, bool foldB);

// Eight bytes of a key from `offset` on, packed so that comparing two heads as integers
// orders them as compareKeys does (missing bytes count as lowest). Keys whose heads differ
// need no further comparison.
std::uint64_t keyHead(std::string_view key, bool fold, std::size_t offset);

// compareKeys on two keys: true when `a` sorts first.
inline bool keyLess(std::string_view a, std::string_view b) { return compareKeys(a, false, b, false) < 0; }

}  // namespace ombrix
