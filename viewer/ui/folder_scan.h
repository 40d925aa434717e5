#pragma once
// One read of the show's folder off the window's thread, counting the entries read so far so
// that a slow folder can say how far it has got.

#include <QObject>
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "folder_listing.h"
#include "folder_read.h"
#include "picture_scan.h"
#include "thread_result.h"

namespace ombrix {

class FolderScan {
public:
    // A read of `folder` (ending in its separator) through `folders`, not yet begun.
    FolderScan(std::shared_ptr<const FolderLister> folders, std::string folder);

    // Starts a read with `options` on a thread of its own.
    static std::shared_ptr<FolderScan> start(std::shared_ptr<const FolderLister> folders, std::string folder,
                                             const ScanOptions& options);
    // Reads the folder with `options` on the calling thread and hands the list over; returns
    // the open path of the list's first entry, "" when it has none or the read failed.
    std::string run(const ScanOptions& options);

    const std::string& folder() const { return folder_; }
    // How many entries have been read so far, from any thread.
    std::size_t entriesRead() const { return entriesRead_.load(std::memory_order_relaxed); }
    bool finished() const { return result_.finished(); }
    // The read's outcome once finished, moved out; nullopt before and after the first take.
    std::optional<FolderRead> take() { return result_.take(); }
    // As ThreadResult's: once finished, queues a call of `receiver`'s slot named `slot`.
    void whenFinished(QObject* receiver, const char* slot) { result_.whenFinished(receiver, slot); }
    void forget() { result_.forget(); }

private:
    std::shared_ptr<const FolderLister> folders_;
    std::string folder_;
    std::atomic<std::size_t> entriesRead_{0};
    ThreadResult<FolderRead> result_;
};

}  // namespace ombrix
