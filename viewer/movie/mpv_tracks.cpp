/*
 * Reads mpv's "track-list" as a node tree and folds each map entry into one MpvTracks: an audio
 * track sets audio, a video track sets video, and the video track with the largest declared area
 * fills widest and tallest.
 */
#include "mpv_tracks.h"

#include <mpv/client.h>

#include <algorithm>
#include <cstring>

#include "header_bytes.h"

namespace ombrix {

namespace {

// A side as the demuxer declared it; 0 when absent or nonsense.
std::uint64_t side(const mpv_node& value) {
    return value.format == MPV_FORMAT_INT64 ? static_cast<std::uint64_t>(std::max<std::int64_t>(value.u.int64, 0)) : 0;
}

void addTrack(const mpv_node_list& track, MpvTracks& tracks) {
    bool video = false;
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    for (int k = 0; k < track.num; ++k) {
        const char* key = track.keys[k];
        const mpv_node& value = track.values[k];
        if (std::strcmp(key, "type") == 0 && value.format == MPV_FORMAT_STRING) {
            video = std::strcmp(value.u.string, "video") == 0;
            tracks.audio = tracks.audio || std::strcmp(value.u.string, "audio") == 0;
        } else if (std::strcmp(key, "demux-w") == 0) {
            width = side(value);
        } else if (std::strcmp(key, "demux-h") == 0) {
            height = side(value);
        }
    }
    if (!video) return;
    tracks.video = true;
    // Areas are compared through timesSaturating, and a tie keeps the earlier track: 2000x1000
    // (2,000,000) does not replace an earlier 1920x1080 (2,073,600).
    if (timesSaturating(width, height) <= timesSaturating(tracks.widest, tracks.tallest)) return;
    tracks.widest = width;
    tracks.tallest = height;
}

}  // namespace

MpvTracks readTracks(mpv_handle* mpv) {
    MpvTracks tracks;
    mpv_node list{};
    if (mpv_get_property(mpv, "track-list", MPV_FORMAT_NODE, &list) < 0) return tracks;
    if (list.format == MPV_FORMAT_NODE_ARRAY) {
        for (int i = 0; i < list.u.list->num; ++i) {
            const mpv_node& track = list.u.list->values[i];
            if (track.format == MPV_FORMAT_NODE_MAP) addTrack(*track.u.list, tracks);
        }
    }
    // The tree is mpv's allocation and is freed once read; a failed read returns earlier, with
    // nothing to free.
    mpv_free_node_contents(&list);
    return tracks;
}

}  // namespace ombrix
