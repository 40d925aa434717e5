/*
 * Runs one FolderScan at a time for the window and shows a counting notice while it is slow.
 * start() reuses an adopted early scan of the same folder or starts a fresh one, and arms a
 * single-shot timer; if that fires first, a centred label appears, refreshed on a second timer,
 * and slow_ is called. scanFinished() either reads again with the wanted options or stops both
 * timers, hides the label and hands the read to listed_.
 */
#include "folder_reading.h"

#include <QLabel>
#include <QWidget>
#include <climits>

#include "contrast.h"
#include "shown_text.h"
#include "user_texts.h"

namespace ombrix {

FolderReading::FolderReading(QWidget& window, std::shared_ptr<const FolderLister> folders, Listed listed,
                             std::function<void()> slow)
    : window_(window), folders_(std::move(folders)), listed_(std::move(listed)), slow_(std::move(slow)) {
    noticeDue_.setSingleShot(true);
    noticeDue_.setInterval(kReadingNoticeDelay);
    connect(&noticeDue_, &QTimer::timeout, this, [this] { showNotice(); });
    noticeTick_.setInterval(kReadingNoticeTick);
    connect(&noticeTick_, &QTimer::timeout, this, [this] { updateNotice(); });
}

FolderReading::~FolderReading() {
    // The scan's thread may still be running; it is told to forget this object, the receiver given
    // to whenFinished.
    if (scan_) scan_->forget();
}

void FolderReading::start(const std::string& folder, const ScanOptions& options) {
    wanted_ = options;
    // An early scan of "/pics/" is used for start("/pics/"); for any other folder a new scan
    // starts and the early one is dropped on the next line.
    scan_ = early_ && early_->folder() == folder ? std::move(early_) : FolderScan::start(folders_, folder, options);
    early_.reset();
    noticeDue_.start();
    scan_->whenFinished(this, "scanFinished");
}

bool FolderReading::noticeShown() const { return notice_ && notice_->isVisible(); }

void FolderReading::scanFinished() {
    if (!scan_) return;
    std::optional<FolderRead> read = scan_->take();
    // take() gives nothing after its first call, so a repeated finish signal does nothing.
    if (!read) return;
    // The early read guessed the settings; read again with the show's own when they differ.
    if (!read->error && read->options != wanted_) {
        // The notice and its timers stay on, and the count restarts from the new scan's zero.
        scan_ = FolderScan::start(folders_, scan_->folder(), wanted_);
        scan_->whenFinished(this, "scanFinished");
        return;
    }
    // Cleared before listed_ runs, so reading() is already false inside it.
    scan_.reset();
    noticeDue_.stop();
    noticeTick_.stop();
    hideNotice();
    listed_(std::move(*read));
}

void FolderReading::showNotice() {
    if (!scan_) return;
    if (!notice_) {
        notice_ = new QLabel(&window_);
        notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice_->setAlignment(Qt::AlignCenter);
    }
    const QColor back = window_.palette().color(QPalette::Window);
    // The mask drops QRgb's alpha byte, leaving the plain red, green and blue.
    const Rgb text = textColourOn(static_cast<Rgb>(back.rgb() & 0xFFFFFFU));
    QPalette colours = notice_->palette();
    colours.setColor(QPalette::WindowText, QColor::fromRgb(static_cast<QRgb>(text)));
    notice_->setPalette(colours);
    updateNotice();
    notice_->show();
    noticeTick_.start();
    slow_();
}

void FolderReading::updateNotice() {
    if (!notice_ || !scan_) return;
    const std::size_t read = scan_->entriesRead();
    // shownCount takes an int, so larger counts show as INT_MAX.
    notice_->setText(shownCount(kReadingFolderPattern, read > INT_MAX ? INT_MAX : static_cast<int>(read)));
    notice_->adjustSize();
    notice_->move((window_.width() - notice_->width()) / 2, (window_.height() - notice_->height()) / 2);
}

void FolderReading::hideNotice() {
    if (notice_) notice_->hide();
}

}  // namespace ombrix
