#include "attach_command.h"

namespace ombrix {

std::optional<std::string> attachCommandLine(const std::string& folder, char separator,
                                             const std::string& program) {
    if (folder.find('"') != std::string::npos) return std::nullopt;
    std::string appDir = folder;
    if (appDir.empty() || appDir.back() != separator) appDir += separator;
    if (appDir.find(' ') != std::string::npos) return "\"" + appDir + program + "\" \"%1\"";
    return appDir + program + " \"%1\"";
}

namespace {

// The length of the sequence a lead byte starts (0 when it starts none) and the range its
// first continuation byte must fall in.
struct Utf8Lead {
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

Utf8Lead utf8Lead(unsigned char lead) {
    if (lead < 0x80) return {1};
    if (lead >= 0xC2 && lead <= 0xDF) return {2};
    if (lead == 0xE0) return {3, 0xA0, 0xBF};  // no overlong forms
    if (lead == 0xED) return {3, 0x80, 0x9F};  // no surrogates
    if (lead >= 0xE1 && lead <= 0xEF) return {3};
    if (lead == 0xF0) return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3) return {4};
    if (lead == 0xF4) return {4, 0x80, 0x8F};  // nothing past U+10FFFF
    return {0};
}

}  // namespace

bool isValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const Utf8Lead lead = utf8Lead(static_cast<unsigned char>(text[i]));
        if (lead.length == 0 || i + lead.length > text.size()) return false;
        for (std::size_t k = 1; k < lead.length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < (k == 1 ? lead.low : 0x80) || next > (k == 1 ? lead.high : 0xBF)) return false;
        }
        i += lead.length;
    }
    return true;
}

}  // namespace ombrix
