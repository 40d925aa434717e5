#include "movie_head.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "ascii_text.h"
#include "decode_cost.h"
#include "user_texts.h"

namespace ombrix {

namespace {

using Head = std::span<const unsigned char>;

constexpr std::size_t kTransportPacketBytes = 188;
constexpr unsigned char kTransportSync = 0x47;

bool holdsAt(Head head, std::size_t at, std::string_view bytes) {
    if (head.size() < at + bytes.size()) return false;
    return std::equal(bytes.begin(), bytes.end(), head.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char expected, unsigned char got) { return static_cast<unsigned char>(expected) == got; });
}

bool isAvi(Head head) { return holdsAt(head, 0, "RIFF") && holdsAt(head, 8, "AVI "); }

// An AVI's main header comes first, after the RIFF and LIST headers: its frame width and height
// lie at these offsets of the file.
constexpr std::size_t kAviMainHeaderAt = 24;
constexpr std::size_t kAviWidthAt = 64;
constexpr std::size_t kAviHeightAt = 68;

std::uint32_t little32(Head head, std::size_t at) {
    return static_cast<std::uint32_t>(head[at]) | static_cast<std::uint32_t>(head[at + 1]) << 8 |
           static_cast<std::uint32_t>(head[at + 2]) << 16 | static_cast<std::uint32_t>(head[at + 3]) << 24;
}

// What the frame size an AVI declares costs: judged here, before a player whose decoder would
// make the first frame while it opens the file.
std::string declaredSizeRefusal(Head head) {
    if (!holdsAt(head, kAviMainHeaderAt, "avih") || head.size() < kAviHeightAt + 4) return {};
    return movieRefusal(little32(head, kAviWidthAt), little32(head, kAviHeightAt));
}

// A pack header or a video sequence header first, or transport packets whose sync byte repeats.
bool isMpeg(Head head) {
    using namespace std::string_view_literals;
    if (holdsAt(head, 0, "\x00\x00\x01\xBA"sv) || holdsAt(head, 0, "\x00\x00\x01\xB3"sv)) return true;
    return !head.empty() && head[0] == kTransportSync &&
           (head.size() <= kTransportPacketBytes || head[kTransportPacketBytes] == kTransportSync);
}

// A box's size, then one of the box types that begin such files.
bool isIsoMedia(Head head) {
    constexpr std::array<std::string_view, 8> kFirstBoxes{"ftyp", "moov", "mdat", "free", "skip", "wide", "pnot", "uuid"};
    return std::any_of(kFirstBoxes.begin(), kFirstBoxes.end(), [head](std::string_view box) { return holdsAt(head, 4, box); });
}

bool isEbml(Head head) {
    using namespace std::string_view_literals;
    return holdsAt(head, 0, "\x1A\x45\xDF\xA3"sv);
}

bool isOgg(Head head) { return holdsAt(head, 0, "OggS"); }

struct Container {
    std::array<std::string_view, 3> extensions;  // unused places empty
    bool (*begins)(Head head);
};

constexpr std::array<Container, 5> kContainers{{
    {{".avi"}, isAvi},
    {{".mpg", ".mpeg"}, isMpeg},
    {{".mp4", ".mov", ".m4v"}, isIsoMedia},
    {{".mkv", ".webm"}, isEbml},
    {{".ogv"}, isOgg},
}};

}  // namespace

std::string movieHeadRefusal(std::string_view name, Head head) {
    for (const Container& container : kContainers) {
        const bool named = std::any_of(container.extensions.begin(), container.extensions.end(), [name](std::string_view extension) {
            return !extension.empty() && endsWithNoCase(name, extension);
        });
        if (!named) continue;
        if (!container.begins(head)) return std::string(kNotItsMovieKind);
        return container.begins == isAvi ? declaredSizeRefusal(head) : std::string();
    }
    return std::string(kNotItsMovieKind);
}

}  // namespace ombrix
