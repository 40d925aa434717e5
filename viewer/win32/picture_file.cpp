#include "picture_file.h"

#include <wincodec.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

#include "app_error.h"
#include "colour_cost.h"
#include "com_ptr.h"
#include "decode_cost.h"
#include "long_path.h"
#include "open_failure.h"
#include "picture_header.h"
#include "profile_colours.h"
#include "user_texts.h"

namespace ombrix {

namespace {

// Rows copied out of the decoder at a time.
constexpr UINT kCopyStripRows = 64;

// Closes the handle on every way out.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }
    // Hands the handle over to the caller.
    HANDLE release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

private:
    HANDLE handle_;
};

FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION& info) {
    const auto join = [](DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; };
    return {info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
            join(info.nFileSizeHigh, info.nFileSizeLow),
            join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)};
}

// Opens for reading only a file on disk; a folder, a device or a pipe is refused before any read.
HANDLE openPictureFile(const std::string& path, FileIdentity& identity) {
    HANDLE handle = CreateFileW(fileSystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        const bool gone = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        throw openFailureError(gone ? OpenFailure::kNotFound : OpenFailure::kRefused, path,
                               "error " + std::to_string(error));
    }
    FileHandle file(handle);
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        throw pictureError(path, "not a regular file");
    identity = identityOf(info);
    return file.release();
}

// Up to `count` bytes at `offset`, fewer at the end of the file. The file is moved to the
// offset and read plainly: a read given an OVERLAPPED position on this synchronous handle now
// and then never came back under Wine, and the picture never showed.
std::size_t readAt(HANDLE file, std::uint64_t offset, unsigned char* buffer, std::size_t count) {
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN)) return 0;
    std::size_t done = 0;
    while (done < count) {
        DWORD got = 0;
        const auto want = static_cast<DWORD>(std::min<std::size_t>(count - done, std::size_t{1} << 24));
        if (!ReadFile(file, buffer + done, want, &got, nullptr) || got == 0) break;
        done += got;
    }
    return done;
}

// The header, then the file's bytes once its size is judged against the picture it states:
// a file far larger than its picture may take is refused before it is read whole.
std::vector<unsigned char> readJudgedFile(const std::string& path, FileIdentity& identity, PictureHeader& header) {
    const FileHandle file(openPictureFile(path, identity));
    const ReadAt read = [&file](std::uint64_t offset, unsigned char* buffer, std::size_t count) {
        return readAt(file.get(), offset, buffer, count);
    };
    header = readPictureHeader(read);
    if (!header.known()) throw pictureError(path, "not a JPEG, GIF or BMP file");
    const std::uint64_t size = identity.sizeBytes;
    const FileReadJudgement judged = judgeFileSize(header, DecoderModel::kWholeImage, size);
    if (!judged.refusal.empty()) throw pictureError(path, judged.refusal);
    if (size > kMaxPictureFileBytes) throw pictureError(path, "file too large");
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    bytes.resize(readAt(file.get(), 0, bytes.data(), bytes.size()));
    return bytes;
}

// A JPEG cut short gets the end marker it lacks, so that the decoder shows what the file holds
// and fills the rest, as a partly copied photo is shown elsewhere, instead of failing.
void endCutJpeg(std::vector<unsigned char>& bytes) {
    const bool ended = bytes.size() >= 2 && bytes[bytes.size() - 2] == 0xFF && bytes.back() == 0xD9;
    if (!ended) {
        bytes.push_back(0xFF);
        bytes.push_back(0xD9);
    }
}

std::uint64_t pixelsOf(PixelSize size) {
    return static_cast<std::uint64_t>(size.width) * static_cast<std::uint64_t>(size.height);
}

void stopIfAbandoned(const std::atomic<bool>& abandoned) {
    if (abandoned.load()) throw DecodeAbandoned();
}

// A codec out of memory (soonest on a 32-bit build) is reported as such, like a failed new.
void check(HRESULT result, const std::string& path, const char* step) {
    if (result == E_OUTOFMEMORY) throw pictureError(path, std::string(kNoMemoryToDecode));
    if (FAILED(result)) throw pictureError(path, std::string(step) + " failed");
}

// The frame as it is shown: in sRGB when profiled colours are asked for and its profile allows.
ComPtr<IWICBitmapSource> readColours(IWICImagingFactory& factory, IWICBitmapFrameDecode& frame,
                                     const std::string& path, bool profiledColours) {
    ColourSource colours;
    if (profiledColours) colours = inSrgbColours(factory, frame);
    else frame.QueryInterface(IID_PPV_ARGS(colours.source.put()));
    if (!colours.damage.empty()) {
        std::fputs(damagedProfileNote(path, colours.damage).c_str(), stderr);
        std::fflush(stderr);
    }
    if (!colours.source) throw pictureError(path, "decoding failed");
    return std::move(colours.source);
}

// The first frame of the picture in `bytes`, through WIC, and its size.
struct OpenFrame {
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    UINT width = 0;
    UINT height = 0;
};

OpenFrame openFrame(const std::string& path, std::vector<unsigned char>& bytes) {
    OpenFrame opened;
    check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_PPV_ARGS(opened.factory.put())),
          path, "WIC");
    check(opened.factory->CreateStream(opened.stream.put()), path, "stream");
    check(opened.stream->InitializeFromMemory(bytes.data(), static_cast<DWORD>(bytes.size())), path, "stream");
    check(opened.factory->CreateDecoderFromStream(opened.stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                  opened.decoder.put()),
          path, "decoding");
    check(opened.decoder->GetFrame(0, opened.frame.put()), path, "decoding");
    check(opened.frame->GetSize(&opened.width, &opened.height), path, "decoding");
    return opened;
}

// The frame's pixels, premultiplied, scaled by area averaging to `shown` (none: as they are).
Bitmap copyScaled(OpenFrame& opened, const std::string& path, PixelSize shown, const std::atomic<bool>& abandoned,
                  bool profiledColours) {
    const UINT width = opened.width;
    const UINT height = opened.height;
    ComPtr<IWICBitmapSource> source = readColours(*opened.factory.get(), *opened.frame.get(), path, profiledColours);
    ComPtr<IWICFormatConverter> converter;
    check(opened.factory->CreateFormatConverter(converter.put()), path, "conversion");
    check(converter->Initialize(source.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                WICBitmapPaletteTypeCustom),
          path, "conversion");
    Bitmap full{static_cast<int>(width), static_cast<int>(height),
                std::vector<std::uint32_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))};
    // In strips, so that an abandoned decode stops between them.
    const UINT stride = width * 4;
    for (UINT top = 0; top < height; top += kCopyStripRows) {
        stopIfAbandoned(abandoned);
        const UINT rows = std::min(kCopyStripRows, height - top);
        const WICRect strip{0, static_cast<INT>(top), static_cast<INT>(width), static_cast<INT>(rows)};
        check(converter->CopyPixels(&strip, stride, stride * rows,
                                    reinterpret_cast<BYTE*>(full.pixels.data() + std::size_t{top} * width)),
              path, "decoding");
    }
    if (shown.width <= 0 || shown.height <= 0) return full;
    stopIfAbandoned(abandoned);
    return scaleByArea(full, shown.width, shown.height);
}

// A HEIF file states its size only inside boxes WIC's codec reads: the size its frame states
// is judged against the budget before any pixel is copied out.
Bitmap loadHeifFile(const std::string& path, std::vector<unsigned char>& bytes, const SizeForNatural& sizeFor,
                    const std::atomic<bool>& abandoned, bool profiledColours) {
    OpenFrame opened = openFrame(path, bytes);
    const PictureHeader header = statedHeifHeader(opened.width, opened.height, 8, true);
    if (!header.damage.empty()) throw pictureError(path, header.damage);
    const PixelSize natural{static_cast<int>(opened.width), static_cast<int>(opened.height)};
    const PixelSize shown = sizeFor(natural);
    const std::uint64_t colourBytes = profiledColours ? colourConversionBytes(pixelsOf(shown)) : 0;
    const std::string refusal =
        decodeRefusal(header, DecoderModel::kWholeImage, pixelsOf(shown), plusSaturating(bytes.size(), colourBytes));
    if (!refusal.empty()) throw pictureError(path, refusal);
    stopIfAbandoned(abandoned);
    return copyScaled(opened, path, shown, abandoned, profiledColours);
}

}  // namespace

// Attributes only: the open neither waits for a pipe nor conflicts with another program's
// sharing, and reads nothing.
std::optional<FileIdentity> currentIdentity(const std::string& path) {
    FileHandle file(CreateFileW(fileSystemPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                                nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (file.get() == INVALID_HANDLE_VALUE || GetFileType(file.get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(file.get(), &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return std::nullopt;
    return identityOf(info);
}

Bitmap loadPictureFile(const std::string& path, const SizeForNatural& sizeFor, const std::atomic<bool>& abandoned,
                       FileIdentity& file, bool profiledColours) {
    stopIfAbandoned(abandoned);
    PictureHeader header;
    std::vector<unsigned char> bytes = readJudgedFile(path, file, header);
    if (header.format == PictureFormat::kJpeg) endCutJpeg(bytes);
    if (header.format == PictureFormat::kHeif) return loadHeifFile(path, bytes, sizeFor, abandoned, profiledColours);
    if (header.width == 0 || header.height == 0) throw pictureError(path, "its header states no size");
    constexpr std::uint64_t kMaxSide = std::numeric_limits<int>::max();
    if (header.width > kMaxSide || header.height > kMaxSide) {
        // Sides no window can place cost more than any budget before anything is shown.
        const std::string refusal = decodeRefusal(header, DecoderModel::kWholeImage, 0);
        throw pictureError(path, refusal.empty() ? "its sides pass 2^31 pixels" : refusal);
    }
    const PixelSize stated{static_cast<int>(header.width), static_cast<int>(header.height)};
    PixelSize natural = stated;
    PixelSize shown = sizeFor(natural);
    // Judged before WIC runs, which under Wine decodes a whole JPEG as it opens it.
    const std::uint64_t colourBytes = profiledColours ? colourConversionBytes(pixelsOf(shown)) : 0;
    const std::string refusal = decodeRefusal(header, DecoderModel::kWholeImage, pixelsOf(shown), colourBytes);
    if (!refusal.empty()) throw pictureError(path, refusal);
    stopIfAbandoned(abandoned);

    OpenFrame opened = openFrame(path, bytes);
    // A GIF's first frame may be smaller than its stated screen: then it is the picture, and
    // still within what was judged. Anything larger was not judged.
    if (static_cast<int>(opened.width) > stated.width || static_cast<int>(opened.height) > stated.height)
        throw pictureError(path, "its header does not match its picture");
    if (static_cast<int>(opened.width) != stated.width || static_cast<int>(opened.height) != stated.height) {
        natural = PixelSize{static_cast<int>(opened.width), static_cast<int>(opened.height)};
        shown = sizeFor(natural);
    }
    return copyScaled(opened, path, shown, abandoned, profiledColours);
}

ExtraFormats wicShownFormats() {
    ExtraFormats formats{ExtraFormat::kPng, ExtraFormat::kTiff, ExtraFormat::kOtherMovies};
    ComPtr<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.put()))))
        return formats;
    // WebP and HEIF (HEIC, and AVIF with the AV1 extension) only where the system has their codecs.
    const auto hasDecoder = [&factory](const GUID& container) {
        ComPtr<IWICBitmapDecoder> decoder;
        return SUCCEEDED(factory->CreateDecoder(container, nullptr, decoder.put()));
    };
    if (hasDecoder(GUID_ContainerFormatWebp)) formats = formats.with(ExtraFormat::kWebp);
    if (hasDecoder(GUID_ContainerFormatHeif)) formats = formats.with(ExtraFormat::kHeif);
    return formats;
}

}  // namespace ombrix
