#pragma once
// What the tracks of the file mpv has opened hold, read from its track list: the kinds of
// track and the largest picture a video track declares.

#include <cstdint>

struct mpv_handle;

namespace ombrix {

struct MpvTracks {
    bool video = false;
    bool audio = false;
    // The largest frame a video track declares (cover art included), by its area.
    std::uint64_t widest = 0;
    std::uint64_t tallest = 0;
};

// The tracks of the file loaded in `mpv`; all empty when the list cannot be read.
MpvTracks readTracks(mpv_handle* mpv);

}  // namespace ombrix
