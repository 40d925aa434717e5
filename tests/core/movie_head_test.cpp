// Judging a movie by its first bytes against the container its name claims.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "movie_head.h"

using namespace ombrix;

namespace {

// Copies the bytes of the text, including embedded NULs when a string_view literal is passed, so
// binary heads can be written as text.
std::vector<unsigned char> bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Two transport packets, or one and the first byte of a second that is `next`.
std::vector<unsigned char> transport(unsigned char next) {
    // 189 bytes: a 188-byte transport packet opening with the 0x47 sync byte, then the first byte
    // of the next packet. The 0xFF filler keeps any other 0x47 out. With next set to 0x47 a second
    // sync falls on the packet boundary; with 0x00 the lone sync must not be enough.
    std::vector<unsigned char> head(189, 0xFF);
    head[0] = 0x47;
    head[188] = next;
    return head;
}

// An AVI's first chunks as encoders write them, its main header declaring `width` x `height`.
std::vector<unsigned char> avi(std::uint32_t width, std::uint32_t height) {
    using namespace std::string_view_literals;
    // RIFF with a zero size, form type AVI, a LIST of hdrl, then an avih chunk of size 0x38 (56).
    // That makes 32 header bytes, and the resize appends the 56-byte avih body for 88 in all.
    std::vector<unsigned char> head = bytes("RIFF\0\0\0\0AVI LIST\0\0\0\0hdrlavih\x38\0\0\0"sv);
    head.resize(head.size() + 56);
    // Writes width and height little-endian at offsets 64 and 68, which are 32 and 36 bytes into
    // the avih body where the AVI main header keeps them. For example, 7680 is 0x1E00, written as
    // 00 1E 00 00.
    for (int i = 0; i < 4; ++i) {
        head[64 + i] = static_cast<unsigned char>(width >> (8 * i));
        head[68 + i] = static_cast<unsigned char>(height >> (8 * i));
    }
    return head;
}

}  // namespace

TEST(MovieHead, PlaysOnlyAFileThatBeginsAsItsNameSays) {
    using namespace std::string_view_literals;
    struct Case {
        const char* name;
        std::vector<unsigned char> head;
        bool plays;
    };
    // Each head is judged against the container its extension names. A valid head of another
    // container, a text playlist, edit list or session description, an empty or cut head, a name
    // without a movie extension, or oversized declared frames is expected to be refused.
    const Case cases[] = {
        {"clip.avi", bytes("RIFF\x10\0\0\0AVI LIST"sv), true},
        {"CLIP.AVI", bytes("RIFF\x10\0\0\0AVI LIST"sv), true},
        {"wave.avi", bytes("RIFF\x10\0\0\0WAVEfmt "sv), false},
        {"program.mpg", bytes("\0\0\x01\xBA\x44\0"sv), true},
        {"video.mpeg", bytes("\0\0\x01\xB3\x14\0"sv), true},
        {"transport.mpg", transport(0x47), true},
        {"short transport.mpg", bytes("\x47\x40\x00\x10"sv), true},
        {"one sync byte by chance.mpg", transport(0x00), false},
        {"film.mp4", bytes("\0\0\0\x20" "ftypisom"sv), true},
        {"film.mov", bytes("\0\0\0\x08" "wide\0\0\0\0mdat"sv), true},
        {"film.m4v", bytes("\0\0\0\x20" "ftypM4V "sv), true},
        {"film.mkv", bytes("\x1A\x45\xDF\xA3\x9F"sv), true},
        {"film.webm", bytes("\x1A\x45\xDF\xA3\x9F"sv), true},
        {"film.ogv", bytes("OggS\0\x02"sv), true},
        {"an MPEG stream named AVI.avi", bytes("\0\0\x01\xBA\x44\0"sv), false},
        {"an AVI named MPEG.mpg", bytes("RIFF\x10\0\0\0AVI LIST"sv), false},
        {"playlist.avi", bytes("#EXTM3U\nhttp://127.0.0.1/clip.mpg\n"), false},
        {"hls.mpg", bytes("#EXTM3U\n#EXT-X-VERSION:3\n"), false},
        {"edl.avi", bytes("# mpv EDL v0\nclip.mpg,0,2\n"), false},
        {"concat.mpg", bytes("ffconcat version 1.0\nfile clip.mpg\n"), false},
        {"session.mpg", bytes("v=0\r\no=- 0 0 IN IP4 127.0.0.1\r\n"), false},
        {"empty.avi", {}, false},
        {"cut.avi", bytes("RIF"), false},
        {"no extension of a movie.txt", bytes("RIFF\x10\0\0\0AVI LIST"sv), false},
        {"an AVI that declares 8K frames.avi", avi(7680, 4320), true},
        {"an AVI that declares 16000 x 16000 frames.avi", avi(16000, 16000), false},
    };
    for (const Case& c : cases) {
        const std::string refusal = movieHeadRefusal(c.name, c.head);
        // An empty refusal means the file plays; otherwise the refusal is the reason, printed when
        // the expectation fails.
        EXPECT_EQ(refusal.empty(), c.plays) << c.name << ": " << refusal;
    }
}
