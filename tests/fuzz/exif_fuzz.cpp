// The EXIF parser on any APP1 body: it reads only the body and gives an orientation from 0 to 8.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "picture_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly `size` bytes, so that the sanitizer sees any read past the body.
    const std::vector<unsigned char> body(data, data + size);
    const int orientation = ombrix::exifOrientation(body.data(), body.size());
    if (orientation < 0 || orientation > 8) std::abort();
    return 0;
}
