#include "name_label_text.h"

#include <vector>

#include "utf8_text.h"

namespace ombrix {

namespace {

constexpr char32_t kControlPictures = 0x2400;  // U+2400 pictures U+0000, on to U+241F for U+001F
constexpr char32_t kDeletePicture = 0x2421;
constexpr char32_t kFirstStrongIsolate = 0x2068;
constexpr char32_t kPopIsolate = 0x2069;

// U+2066 to U+2068 each open an isolate; U+2069 closes the innermost one.
bool opensIsolate(char32_t code) { return code >= 0x2066 && code <= kFirstStrongIsolate; }

// The character shown for `code`: itself, or what stands for a control.
char32_t shownFor(char32_t code) {
    // C0 controls keep their order among the control pictures: a newline, 0x0A, becomes U+240A.
    if (code < 0x20) return kControlPictures + code;
    if (code == 0x7F) return kDeletePicture;
    const bool c1 = code >= 0x80 && code <= 0x9F;
    const bool breaksTheLine = code == 0x2028 || code == 0x2029;
    return c1 || breaksTheLine ? kReplacementCharacter : code;
}

std::vector<char32_t> decoded(std::string_view text) {
    std::vector<char32_t> codes;
    // The loop has no step of its own, so decodeUtf8 must move `at` forward on every call.
    for (std::size_t at = 0; at < text.size();) codes.push_back(decodeUtf8(text, at));
    return codes;
}

std::string encoded(const std::vector<char32_t>& codes) {
    std::string text;
    for (const char32_t code : codes) appendUtf8(text, code);
    return text;
}

}  // namespace

std::string visibleName(std::string_view fileName) {
    std::string shown;
    // Counts isolates the name has opened and not yet closed, so a pop can only close one of the
    // name's own.
    int open = 0;
    for (char32_t code : decoded(fileName)) {
        if (opensIsolate(code)) ++open;
        if (code == kPopIsolate) {
            // A pop with nothing open would close an isolate around the name, so it is shown as
            // U+FFFD instead.
            if (open == 0) code = kReplacementCharacter;
            else --open;
        }
        appendUtf8(shown, shownFor(code));
    }
    // Closing every isolate still open makes an outer U+2069 match its own U+2068.
    for (; open > 0; --open) appendUtf8(shown, kPopIsolate);
    return shown;
}

NameLabelText nameLabelText(std::string_view fileName, std::size_t index, std::size_t count) {
    return {visibleName(fileName), std::to_string(index) + "/" + std::to_string(count)};
}

std::string nameLabelLine(std::string_view name, std::string_view place) {
    std::string line;
    appendUtf8(line, kFirstStrongIsolate);
    line += visibleName(name);
    appendUtf8(line, kPopIsolate);
    return line + " \u2014 " + std::string(place);
}

std::string elidedInTheMiddle(std::string_view name, const std::function<bool(std::string_view)>& fits) {
    if (fits(name)) return std::string(name);
    const std::vector<char32_t> codes = decoded(name);
    const auto elided = [&](std::size_t kept) {
        // The tail takes the odd character: keeping 5 gives the first 2 and the last 3.
        const std::size_t tail = (kept + 1) / 2;
        std::vector<char32_t> head(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(kept - tail));
        std::string text = encoded(head) + std::string(kElision);
        return text + encoded({codes.end() - static_cast<std::ptrdiff_t>(tail), codes.end()});
    };
    // The most characters kept that still fit: fitting shrinks as more are kept.
    std::size_t low = 0;
    std::size_t high = codes.size();
    while (low < high) {
        // Rounding up makes every pass shrink the range: with low 2 and high 3 it tries 3, where
        // rounding down would retry 2 and loop forever.
        const std::size_t middle = (low + high + 1) / 2;
        if (fits(elided(middle))) low = middle;
        else high = middle - 1;
    }
    // A low of 0 gives the ellipsis alone, which is returned even when fits rejects it.
    return elided(low);
}

}  // namespace ombrix
