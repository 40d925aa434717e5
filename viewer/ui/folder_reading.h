#pragma once
// The show's read of its folder off the window's thread, and the line the window shows while
// a slow read goes on: "Reading folder… N files", from kReadingNoticeDelay until the list is there
// (both in folder_read.h).

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "folder_scan.h"

class QLabel;
class QWidget;

namespace ombrix {

class FolderReading final : public QObject {
    Q_OBJECT

public:
    using Listed = std::function<void(FolderRead read)>;

    // Reads through `folders`; `listed` gets each finished read; `slow` is called once a read
    // has gone on for kReadingNoticeDelay, as the notice appears on `window`.
    FolderReading(QWidget& window, std::shared_ptr<const FolderLister> folders, Listed listed,
                  std::function<void()> slow);
    ~FolderReading() override;

    // Offers a read begun before the window existed; start() uses it when it reads the same folder.
    void adopt(std::shared_ptr<FolderScan> early) { early_ = std::move(early); }
    // Reads `folder` with `options`, through the early read when it is of that folder.
    void start(const std::string& folder, const ScanOptions& options);
    // True from start() until the read's outcome has gone to `listed`.
    bool reading() const { return scan_ != nullptr; }
    // True while the notice is on the window.
    bool noticeShown() const;

private slots:
    void scanFinished();

private:
    void showNotice();
    void updateNotice();
    void hideNotice();

    QWidget& window_;
    std::shared_ptr<const FolderLister> folders_;
    Listed listed_;
    std::function<void()> slow_;
    std::shared_ptr<FolderScan> early_;
    std::shared_ptr<FolderScan> scan_;
    ScanOptions wanted_;
    QTimer noticeDue_;
    QTimer noticeTick_;
    QLabel* notice_ = nullptr;  // made only for a slow read
};

}  // namespace ombrix
