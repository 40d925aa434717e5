#pragma once
// Texts made of a fixed wording and inserted values: the English wording keeps %1, %2 ... in
// the places of the values, so that a front end can translate the wording and insert the same
// values into its translation.

#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

// `pattern` with each %1 .. %9 replaced by the matching element of `arguments`, in one pass: a
// value that itself holds "%2" stays as it is. A marker without its argument stays too.
inline std::string fillPattern(std::string_view pattern, const std::vector<std::string>& arguments) {
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < arguments.size()) {
                text += arguments[index];
                ++i;
                continue;
            }
        }
        text += pattern[i];
    }
    return text;
}

// The words of an error's description: `title` (may be empty) and ": " before `pattern` filled
// with `arguments`. The title and the pattern are fixed English texts; the arguments are
// paths, numbers and reasons.
struct ErrorWording {
    std::string_view title;
    std::string_view pattern;
    std::vector<std::string> arguments;
};

// How a title and the rest of a description are joined.
inline constexpr std::string_view kTitledPattern = "%1: %2";

// The English description that `wording` gives.
inline std::string wordingText(const ErrorWording& wording) {
    const std::string filled = fillPattern(wording.pattern, wording.arguments);
    return wording.title.empty() ? filled : fillPattern(kTitledPattern, {std::string(wording.title), filled});
}

}  // namespace ombrix
