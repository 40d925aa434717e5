#pragma once
// The per-format header readers behind readPictureHeader: each fills `header` (whose format
// is already known from the file's magic) or sets its damage text.

#include "picture_header.h"

namespace ombrix {

// Real files reach what the readers need well within this; deeper is treated as damage.
inline constexpr std::uint64_t kMaxHeaderScanBytes = std::uint64_t{16} << 20;

void readJpegHeader(WindowedReader& file, PictureHeader& header);
void readGifHeader(WindowedReader& file, PictureHeader& header);
void readBmpHeader(WindowedReader& file, PictureHeader& header);
void readPngHeader(WindowedReader& file, PictureHeader& header);
void readWebpHeader(WindowedReader& file, PictureHeader& header);
void readTiffHeader(WindowedReader& file, PictureHeader& header);
// True when the file starts with an ISO-BMFF ftyp box naming a HEIF or AVIF still-image brand.
bool hasHeifBrand(WindowedReader& file);
void readHeifHeader(WindowedReader& file, PictureHeader& header);

// Marks `header` as damaged with `why`, as the readers report it.
inline void markDamaged(PictureHeader& header, const char* why) { header.damage = why; }

// The texts the readers give.
inline constexpr const char* kCutShort = "its header is cut short";
inline constexpr const char* kDamagedHeader = "its header is damaged";

}  // namespace ombrix
