/*
 * Reads a folder in the background: start() runs run() on a detached thread whose lambda holds a
 * shared_ptr, keeping the scan alive until the read ends. run() counts entries into entriesRead_
 * and finishes result_, from which take() moves the outcome.
 */
#include "folder_scan.h"

#include <thread>

namespace ombrix {

FolderScan::FolderScan(std::shared_ptr<const FolderLister> folders, std::string folder)
    : folders_(std::move(folders)), folder_(std::move(folder)) {}

std::shared_ptr<FolderScan> FolderScan::start(std::shared_ptr<const FolderLister> folders, std::string folder,
                                              const ScanOptions& options) {
    auto scan = std::make_shared<FolderScan>(std::move(folders), std::move(folder));
    std::thread([scan, options] { scan->run(options); }).detach();
    return scan;
}

std::string FolderScan::run(const ScanOptions& options) {
    FolderRead read = readFolderCounting(*folders_, folder_, options, entriesRead_);
    // Taken before finish() moves the read into the result.
    std::string first = read.files.empty() ? std::string() : read.files.openPath(1);
    result_.finish(std::move(read));
    return first;
}

}  // namespace ombrix
