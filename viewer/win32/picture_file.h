#pragma once
// Reading a picture file that may be hostile: opened without following it into a device or
// folder, checked to be a regular file, its decode cost judged from the header, then decoded
// with WIC into a 32-bit bitmap; and what tells that file from a replacement made since.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "area_scale.h"
#include "media_kind.h"
#include "show_stage.h"

namespace ombrix {

// The most bytes of one picture file read into memory for the decoder.
inline constexpr std::uint64_t kMaxPictureFileBytes = std::uint64_t{256} << 20;

// The shown size in pixels for a picture of `natural` pixels.
using SizeForNatural = std::function<PixelSize(PixelSize natural)>;

// Thrown by a decode that stopped because it was abandoned: there is nothing to report.
class DecodeAbandoned final : public std::exception {
public:
    const char* what() const noexcept override { return "decode abandoned"; }
};

// What tells one file from its replacement: a rename, a rewrite or a truncation changes one of these.
struct FileIdentity {
    std::uint32_t volumeSerial = 0;
    std::uint64_t fileIndex = 0;
    std::uint64_t sizeBytes = 0;
    std::uint64_t lastWriteTime = 0;  // 100 ns units since 1601
    bool operator==(const FileIdentity&) const = default;
};

// The identity of what `path` names now, read from its attributes without reading its
// contents and without blocking; nullopt when it cannot be read or is no file on disk.
std::optional<FileIdentity> currentIdentity(const std::string& path);

// Decodes `path` (UTF-8) and scales it by area averaging to what `sizeFor` asks for its
// natural size. Throws AppError 53 for a missing file (or folder on its way), 70 for one that
// exists but cannot be opened, 481 for one that is not a regular file, is too large, does not
// decode, or whose decode would not fit the decode budget; throws DecodeAbandoned once it sees `abandoned` set (before decoding, between strips of
// rows, before scaling). Sets `file` to the identity of the file as it opened it. With
// `profiledColours`, an embedded ICC profile turns the colours into sRGB; one that cannot be
// used costs a line on stderr, never the picture. Needs COM on the calling thread.
Bitmap loadPictureFile(const std::string& path, const SizeForNatural& sizeFor, const std::atomic<bool>& abandoned,
                       FileIdentity& file, bool profiledColours = false);

// The formats beyond the seven kinds this build shows: PNG and TIFF, which WIC always reads,
// WebP and HEIF (HEIC, AVIF) where WIC has a codec for them, and the other movies, left to the
// movie player.
// Needs COM on the calling thread.
ExtraFormats wicShownFormats();

}  // namespace ombrix
