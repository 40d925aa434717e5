#pragma once
// UTF-8 (the core's text) to and from UTF-16 (the Windows API's text).

#include <string>
#include <string_view>

namespace ombrix {

// `text` as UTF-16; invalid sequences become U+FFFD.
std::wstring toWide(std::string_view text);
// `text` as UTF-8; unpaired surrogates become U+FFFD.
std::string toUtf8(std::wstring_view text);

}  // namespace ombrix
