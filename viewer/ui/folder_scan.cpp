#include "folder_scan.h"

#include <exception>
#include <new>
#include <thread>

#include "error_titles.h"

namespace ombrix {

namespace {

// The lister the read goes through: the real one, counting every entry it passes on.
class CountingLister final : public FolderLister {
public:
    CountingLister(const FolderLister& inner, std::atomic<std::size_t>& count) : inner_(inner), count_(count) {}
    bool list(const std::string& folder, const FolderVisitor& visit) const override {
        return inner_.list(folder, [this, &visit](const FolderEntry& entry) {
            count_.fetch_add(1, std::memory_order_relaxed);
            visit(entry);
        });
    }
    std::size_t bytesHint(const std::string& folder) const override { return inner_.bytesHint(folder); }

private:
    const FolderLister& inner_;
    std::atomic<std::size_t>& count_;
};

}  // namespace

FolderScan::FolderScan(std::shared_ptr<const FolderLister> folders, std::string folder)
    : folders_(std::move(folders)), folder_(std::move(folder)) {}

std::shared_ptr<FolderScan> FolderScan::start(std::shared_ptr<const FolderLister> folders, std::string folder,
                                              const ScanOptions& options) {
    auto scan = std::make_shared<FolderScan>(std::move(folders), std::move(folder));
    std::thread([scan, options] { scan->run(options); }).detach();
    return scan;
}

std::string FolderScan::run(const ScanOptions& options) {
    FolderRead read;
    read.options = options;
    // Nothing may leave a read's thread: an escaping exception would end the program.
    try {
        read.files = scanPictures(CountingLister(*folders_, entriesRead_), folder_, options);
    } catch (const AppError& error) {
        read.error = error;
    } catch (const std::bad_alloc&) {
        read.error = titledError(ErrorNumber::kOutOfMemory, "reading " + folder_);
    } catch (const std::exception& error) {
        read.error = titledError(ErrorNumber::kPathFileAccess, folder_ + " (" + error.what() + ")");
    }
    std::string first = read.files.empty() ? std::string() : read.files.openPath(1);
    result_.finish(std::move(read));
    return first;
}

}  // namespace ombrix
