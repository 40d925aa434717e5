/*
 * Runs one folder read at a time through FolderReadJob and turns its end and two window timers
 * into effects on the window. start() launches the job and sets only the due timer. When that
 * fires, showNotice() calls `slow`, starts the tick timer and has paintNotice() draw the running
 * count in a band. The job's posted message makes readEnded() take the result, stop both timers,
 * clear the notice and hand a read, never nothing, to `listed`.
 */
#include "folder_reading.h"

#include <utility>

#include "colour_order.h"
#include "wide_text.h"

namespace ombrix {

FolderReading::FolderReading(HWND window, std::shared_ptr<const FolderLister> folders, Listed listed,
                             std::function<void()> slow)
    : window_(window), folders_(std::move(folders)), listed_(std::move(listed)), slow_(std::move(slow)) {}

// A read still running owns its job and lister; the process may end under it.
FolderReading::~FolderReading() {
    // The timers live on the window, not in this object, so they are stopped by id.
    KillTimer(window_, kNoticeDueTimerId);
    KillTimer(window_, kNoticeTickTimerId);
}

bool FolderReading::start(const std::string& folder, const ScanOptions& options) {
    job_ = FolderReadJob::start(folders_, folder, options, window_);
    if (!job_) return false;
    folder_ = folder;
    // The tick timer waits until the notice is actually shown.
    SetTimer(window_, kNoticeDueTimerId, static_cast<UINT>(kReadingNoticeDelay.count()), nullptr);
    return true;
}

bool FolderReading::handle(UINT message, WPARAM wParam) {
    if (message == kFolderReadMessage) {
        readEnded();
        return true;
    }
    if (message != WM_TIMER) return false;
    if (wParam == kNoticeDueTimerId) {
        KillTimer(window_, kNoticeDueTimerId);
        showNotice();
        return true;
    }
    if (wParam == kNoticeTickTimerId) {
        // Only the band is repainted, so each tick redraws the count without touching the picture.
        if (noticeShown_) InvalidateRect(window_, &band_, FALSE);
        return true;
    }
    return false;
}

void FolderReading::readEnded() {
    // A message with no job, such as one arriving after the read was already handled, does
    // nothing.
    if (!job_) return;
    std::optional<FolderRead> read = job_->take();
    job_.reset();
    KillTimer(window_, kNoticeDueTimerId);
    KillTimer(window_, kNoticeTickTimerId);
    if (std::exchange(noticeShown_, false)) InvalidateRect(window_, &band_, FALSE);
    // nullopt means the job could not keep even its report, so an out-of-memory error is built in
    // its place.
    if (!read) {
        read.emplace();
        read->error = folderReadOutOfMemory(folder_);
    }
    listed_(std::move(*read));
}

void FolderReading::showNotice() {
    if (!job_) return;
    noticeShown_ = true;
    slow_();
    SetTimer(window_, kNoticeTickTimerId, static_cast<UINT>(kReadingNoticeTick.count()), nullptr);
    // The whole window is invalidated because band_ is only measured at the first paint.
    InvalidateRect(window_, nullptr, FALSE);
}

void FolderReading::paintNotice(HDC dc, COLORREF background, HFONT font) {
    if (!noticeShown_ || !job_) return;
    const HGDIOBJ oldFont = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT client{};
    GetClientRect(window_, &client);
    // With a client area from 0 to 1080 and tmHeight 16, middle is 540 and the band spans 524 to
    // 556, with the text's top at 532.
    const LONG middle = (client.top + client.bottom) / 2;
    // Twice the text's height, across the whole width: any count fits.
    band_ = {client.left, middle - metrics.tmHeight, client.right, middle + metrics.tmHeight};
    const std::wstring text = toWide(readingNotice(job_->entriesRead()));
    SetTextColor(dc, toColorref(textColourOn(toRgb(background))));
    SetBkColor(dc, background);
    SetTextAlign(dc, TA_CENTER | TA_TOP);
    // One call fills the band and draws the count on it.
    ExtTextOutW(dc, (client.left + client.right) / 2, middle - metrics.tmHeight / 2, ETO_OPAQUE | ETO_CLIPPED, &band_,
                text.c_str(), static_cast<UINT>(text.size()), nullptr);
    SelectObject(dc, oldFont);
    ExcludeClipRect(dc, band_.left, band_.top, band_.right, band_.bottom);
}

}  // namespace ombrix
