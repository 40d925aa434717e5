// The folder from the command line: always one folder ending in "/", never longer than
// the text plus that separator, and valid UTF-8 in gives valid UTF-8 out.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "command_line.h"

namespace {

bool validUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string folder = ombrix::folderFromCommandLine(text, [](const std::string&) { return false; },
                                                                ombrix::kPosixSeparators);
    if (folder.empty() || folder.back() != '/' || folder.size() > text.size() + 1) std::abort();
    if (validUtf8(text) && !validUtf8(folder)) std::abort();
    return 0;
}
