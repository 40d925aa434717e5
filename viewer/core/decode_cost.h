#pragma once
// What decoding a picture will cost in memory, judged from its header before a decoder runs.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

namespace ombrix {

// The most one picture's decode may take, the decoder's own buffers included: a 64-megapixel
// BMP or GIF, a baseline JPEG of any size and a progressive one of 80 megapixels fit.
inline constexpr std::uint64_t kDecodeBudgetBytes = std::uint64_t{512} << 20;

// Reads up to `bytes` bytes at `offset` into `buffer`; returns how many it read (fewer at the end).
using ReadAt = std::function<std::size_t(std::uint64_t offset, unsigned char* buffer, std::size_t bytes)>;

// The bytes that decoding the JPEG, GIF or BMP file behind `read` takes to produce
// `shownPixels` pixels: the decoder's whole-image buffers (progressive JPEG coefficients, a
// GIF's canvas and first frame, a BMP's full image) and the images made from them. A header
// that is damaged or cannot be found within a few reads costs more than any budget. PNG, WebP
// and TIFF are judged as moreFormatsCostBytes judges them; nullopt for other formats.
std::optional<std::uint64_t> decodeCostBytes(const ReadAt& read, std::uint64_t shownPixels);

}  // namespace ombrix
