#pragma once
// What decoding a picture will cost in memory, judged from its header before a decoder runs,
// for the decoder each front end runs.

#include <cstdint>
#include <string>

#include "picture_header.h"

namespace ombrix {

// The most one picture's decode may take, the decoder's own buffers included: a 64-megapixel
// BMP or GIF, a baseline JPEG of any size and a progressive one of 80 megapixels fit.
inline constexpr std::uint64_t kDecodeBudgetBytes = std::uint64_t{512} << 20;

// A JPEG that keeps its coefficients is passed over once a scan: at most this many scans, ten
// times what encoders write for a progressive photo,
inline constexpr std::uint32_t kMaxJpegScans = 100;
// and at most this many pixels passed over in all (a hundred scans of a 21-megapixel photo,
// about a second's work).
inline constexpr std::uint64_t kMaxJpegScanPixels = std::uint64_t{1} << 31;

// The decoders the front ends run, as far as their memory goes.
enum class DecoderModel {
    // libjpeg scales a JPEG by eighths while decoding it; the other formats are decoded whole
    // by their readers and then scaled.
    kScalingJpeg,
    // Every format is decoded whole at its stored depth (a colour JPEG at three bytes a pixel),
    // then copied into the front end's own 32-bit bitmap and scaled from it.
    kWholeImage,
};

// The bytes that `decoder` takes to make `shownPixels` pixels of the picture whose header is
// `header`: its own whole-image buffers (progressive JPEG coefficients, a GIF's canvas and
// frame, a TIFF strip), a PNG's inflated text and profiles, and the images made from them. kSaturated for a header that could not
// be read; sizes that would wrap saturate too.
std::uint64_t decodeCostBytes(const PictureHeader& header, DecoderModel decoder, std::uint64_t shownPixels);

// Why the decode is refused before it starts, or "" when it may go ahead: the header's damage,
// more scans than a JPEG may have, or a cost above kDecodeBudgetBytes, counting `heldBytes` of
// the file that the reader keeps whole. Formats the header reader does not know are left to the
// decoder's own limits.
std::string decodeRefusal(const PictureHeader& header, DecoderModel decoder, std::uint64_t shownPixels,
                          std::uint64_t heldBytes = 0);

// A movie player holds several decoded frames, their upload to the video output and its scaled
// copy: measured at seven to eight bytes a pixel for 4:2:0 frames of 36 and 256 megapixels.
inline constexpr std::uint64_t kMovieBytesPerPixel = 8;
// The largest frame a movie's decoder may make within kDecodeBudgetBytes (64 megapixels; an
// 8K frame is 33).
inline constexpr std::uint64_t kMaxMovieFramePixels = kDecodeBudgetBytes / kMovieBytesPerPixel;

// Why a movie whose frames are `width` x `height` is refused before its frames are decoded, or
// "" when it may play: frames above kMaxMovieFramePixels, with the same reason as a picture's.
std::string movieRefusal(std::uint64_t width, std::uint64_t height);

// A HEIF's decoder holds its compressed items whole; its header states no size to bound them by.
inline constexpr std::uint64_t kMaxHeifFileBytes = std::uint64_t{128} << 20;

// The header of a HEIF whose decoder states its primary image `width` x `height` (upright),
// `bitsPerSample` a sample and an alpha plane or not, for decodeRefusal and decodeCostBytes.
PictureHeader statedHeifHeader(std::uint64_t width, std::uint64_t height, std::uint32_t bitsPerSample, bool alpha);

// What a still picture's file may hold beside its pixels and still be read whole: profiles,
// previews, text, a phone's clip after a photo.
inline constexpr std::uint64_t kPictureExtraBytes = std::uint64_t{32} << 20;
// A still picture's compressed pixels take at most this many times their stored bytes.
inline constexpr std::uint64_t kCompressedBytesSlack = 4;

// Whether a picture file may be read, judged from its header and its size before any read.
struct FileReadJudgement {
    std::string refusal;                   // why it is refused unread; "" when it may be read
    std::uint64_t maxBytes = kSaturated;   // the most of its bytes a decoder is given
};

// For the picture `header` states in a file of `fileBytes`: first decodeRefusal's reason for a
// decode refused whatever its shown size; then a still picture may take kPictureExtraBytes
// beside kCompressedBytesSlack times its stored pixels (an animation's frames are not counted
// in its header, so only the budget bounds it), and a file that `decoder` holds whole in
// memory takes its bytes from the budget its decode leaves. A file larger than that is
// refused; a format the header reader does not know is left to its decoder.
FileReadJudgement judgeFileSize(const PictureHeader& header, DecoderModel decoder, std::uint64_t fileBytes);

}  // namespace ombrix
