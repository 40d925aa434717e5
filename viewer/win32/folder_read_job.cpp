#include "folder_read_job.h"

#include <new>
#include <system_error>
#include <utility>

#include "detached_thread.h"

namespace ombrix {

std::shared_ptr<FolderReadJob> FolderReadJob::start(std::shared_ptr<const FolderLister> lister,
                                                    const std::string& folder, const ScanOptions& options,
                                                    HWND window) {
    try {
        std::shared_ptr<FolderReadJob> job(new FolderReadJob);
        startDetachedThread([job, lister, folder, options, window] { job->run(*lister, folder, options, window); });
        return job;
    } catch (const std::system_error&) {
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Nothing may leave this thread: an escaping exception would end the program.
void FolderReadJob::run(const FolderLister& lister, const std::string& folder, const ScanOptions& options,
                        HWND window) {
    try {
        result_.finish(readFolderCounting(lister, folder, options, entriesRead_));
    } catch (...) {
        // Not even the report could be kept: the window, finding no result, reports the memory.
    }
    result_.finish(std::nullopt);
    // Fails only when the window has gone; the result then goes with the job.
    PostMessageW(window, kFolderReadMessage, 0, 0);
}

}  // namespace ombrix
