// The movie-head judgement on any beginning of a file, under each name it knows: it reads only
// the bytes given and always answers.

#include <cstdint>
#include <span>
#include <vector>

#include "movie_head.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly `size` bytes, so that the sanitizer sees any read past the head.
    const std::vector<unsigned char> head(data, data + size);
    for (const char* name : {"a.avi", "a.mpg", "a.MPEG", "a.mp4", "a.mov", "a.mkv", "a.webm", "a.ogv", "a.txt"})
        (void)ombrix::movieHeadRefusal(name, std::span<const unsigned char>(head));
    return 0;
}
