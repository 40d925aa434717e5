#pragma once
// The show's read of its folder off the window's thread, and the line the window shows while
// a slow read goes on: "Reading folder… N files", from kReadingNoticeDelay until the list is
// there (both in folder_read.h).

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "folder_read_job.h"

namespace ombrix {

// The window timers of the notice; the window's own use lower numbers.
inline constexpr UINT_PTR kNoticeDueTimerId = 3;
inline constexpr UINT_PTR kNoticeTickTimerId = 4;

class FolderReading {
public:
    using Listed = std::function<void(FolderRead read)>;

    // Reads through `folders` for `window`; `listed` gets each finished read; `slow` is called
    // once a read has gone on for kReadingNoticeDelay, as the notice is due on the window.
    FolderReading(HWND window, std::shared_ptr<const FolderLister> folders, Listed listed,
                  std::function<void()> slow);
    ~FolderReading();
    FolderReading(const FolderReading&) = delete;
    FolderReading& operator=(const FolderReading&) = delete;

    // Reads `folder` with `options` off the window's thread; false when no thread can be
    // started and the caller must read it itself.
    bool start(const std::string& folder, const ScanOptions& options);
    // True while the notice is on the window.
    bool noticeShown() const { return noticeShown_; }
    // Acts on the read's end and the notice's timers; true when `message` was one of those.
    bool handle(UINT message, WPARAM wParam);
    // Draws the notice, if shown, on the window's band across its middle in `font`, on
    // `background`, and takes that band out of `dc`'s clip region: what is painted after
    // leaves it alone, so that the count never flickers.
    void paintNotice(HDC dc, COLORREF background, HFONT font);

private:
    void readEnded();
    void showNotice();

    HWND window_;
    std::shared_ptr<const FolderLister> folders_;
    Listed listed_;
    std::function<void()> slow_;
    std::shared_ptr<FolderReadJob> job_;
    std::string folder_;
    bool noticeShown_ = false;
    RECT band_{};  // where the notice was last drawn
};

}  // namespace ombrix
