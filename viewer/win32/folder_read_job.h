#pragma once
// One read of the show's folder on a thread of its own, its running count of entries, and
// the message that tells the window the read has ended.
//
// The thread owns the job and the lister with the window (shared ownership): the show may
// end, and the process with it, while a slow read still runs.

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "folder_read.h"
#include "work_result.h"

namespace ombrix {

// Posted to the window when a read has ended.
inline constexpr UINT kFolderReadMessage = WM_APP + 4;

class FolderReadJob {
public:
    // Reads `folder` with `options` through `lister` on a new thread, then posts
    // kFolderReadMessage to `window`; nullptr when no thread can be started.
    static std::shared_ptr<FolderReadJob> start(std::shared_ptr<const FolderLister> lister, const std::string& folder,
                                                const ScanOptions& options, HWND window);

    // How many entries have been read so far, from any thread.
    std::size_t entriesRead() const { return entriesRead_.load(std::memory_order_relaxed); }
    // The outcome once the read has ended; nullopt before, once taken, and when the read ran
    // out of memory even for its report.
    std::optional<FolderRead> take() { return result_.take(); }

private:
    FolderReadJob() = default;
    void run(const FolderLister& lister, const std::string& folder, const ScanOptions& options, HWND window);

    std::atomic<std::size_t> entriesRead_{0};
    WorkResult<FolderRead> result_;
};

}  // namespace ombrix
