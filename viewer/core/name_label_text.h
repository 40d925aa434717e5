#pragma once
// The text of the name label beside the bar (ShowFileName), for both front ends: a file's name
// made safe to show on one line, its direction kept to itself, and its place in the list.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ombrix {

// The label's two parts; both empty for a bar of the five buttons alone.
struct NameLabelText {
    std::string name;   // visibleName of the entry's file name
    std::string place;  // "12/80"
    bool empty() const { return place.empty(); }
};

// `fileName` (UTF-8, or any bytes) as it may be shown: C0 controls and DEL as their control
// pictures (a newline as U+240A), C1 controls, the line and paragraph separators and bytes that
// are no UTF-8 as U+FFFD, and its own directional isolates balanced (a stray U+2069 as U+FFFD,
// an open one closed at its end), so that an isolate around it ends where it ends.
std::string visibleName(std::string_view fileName);

// The label for the entry `fileName` at the 1-based `index` of `count`.
NameLabelText nameLabelText(std::string_view fileName, std::size_t index, std::size_t count);

// The label's line, "name — 12/80": `name` (the label's, or an elided form of it; made visible
// again) isolated between U+2068 and U+2069, so that no character of it turns the place around.
std::string nameLabelLine(std::string_view name, std::string_view place);

// The ellipsis that stands for what an elided name leaves out.
inline constexpr std::string_view kElision = "\u2026";

// `name` (visible, UTF-8) whole when `fits` takes it, else its first and last characters
// around kElision, as many as `fits` takes, the end given one more when they cannot be even:
// an elision in the middle for a front end whose toolkit has none.
std::string elidedInTheMiddle(std::string_view name, const std::function<bool(std::string_view)>& fits);

}  // namespace ombrix
