#pragma once
// Waiting in tests for decodes that run off the window's thread: for their end, never for a time.

#include <QCoreApplication>
#include <QEventLoop>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "decode_job.h"
#include "frmMain.h"
#include "picture_preparer.h"

namespace ombrix::test {

inline PreparedPicture resultOf(const std::shared_ptr<DecodeJob>& job) {
    while (!job->finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return *job->result();
}

inline void waitUntilPrepared(const PicturePreparer& preparer, const std::string& path) {
    while (preparer.working(path)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Runs the event loop until the folder has been read and the picture the window loads is on
// screen or has failed.
inline void waitForPicture(const frmMain& window) {
    const auto waiting = [&window] {
        const OnShow now = window.engine().onShow();
        return now == OnShow::kReading || now == OnShow::kPictureLoading;
    };
    while (waiting() && !window.exitCode())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace ombrix::test
