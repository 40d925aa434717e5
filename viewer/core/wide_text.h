#pragma once
// The core's UTF-8 text as the Windows API's wide strings and back, by the core's own UTF-16
// conversion, so that both builds turn a stray byte into the same replacement characters.
// For Windows code (the front end, the error box, the tools), where wchar_t is a UTF-16 unit.

#include <string>
#include <string_view>

#include "utf8_text.h"

namespace ombrix {

// `text` as UTF-16; each byte that is not well-formed UTF-8 becomes U+FFFD.
inline std::wstring toWide(std::string_view text) {
    const std::u16string units = toUtf16(text);
    return {units.begin(), units.end()};
}

// `text` as UTF-8; an unpaired surrogate becomes U+FFFD.
inline std::string toUtf8(std::wstring_view text) { return fromUtf16(std::u16string(text.begin(), text.end())); }

}  // namespace ombrix
