/*
 * Runs one scan of a folder through a wrapper lister that adds one to a shared atomic counter for
 * each entry, so another thread can show how far the read has got. Every failure of the scan
 * becomes the read's error rather than an exception. The options used are stored with the result
 * either way.
 */
#include "folder_read.h"

#include <exception>
#include <new>

#include "error_titles.h"
#include "text_pattern.h"
#include "user_texts.h"

namespace ombrix {

namespace {

// The lister the read goes through: the real one, counting every entry it passes on.
class CountingLister final : public FolderLister {
public:
    CountingLister(const FolderLister& inner, std::atomic<std::size_t>& count) : inner_(inner), count_(count) {}
    bool list(const std::string& folder, const FolderVisitor& visit) const override {
        return inner_.list(folder, [this, &visit](const FolderEntry& entry) {
            // Relaxed order is enough here: the count is only shown and orders nothing else.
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

FolderRead readFolderCounting(const FolderLister& lister, const std::string& folder, const ScanOptions& options,
                              std::atomic<std::size_t>& entriesRead) {
    FolderRead read;
    read.options = options;
    try {
        read.files = scanPictures(CountingLister(lister, entriesRead), folder, options);
    } catch (const AppError& error) {
        read.error = error;
    } catch (const std::bad_alloc&) {
        read.error = folderReadOutOfMemory(folder);
    } catch (const std::exception& error) {
        read.error = titledError(ErrorNumber::kPathFileAccess, folder + " (" + error.what() + ")");
    }
    return read;
}

AppError folderReadOutOfMemory(const std::string& folder) {
    return titledError(ErrorNumber::kOutOfMemory, "reading " + folder);
}

std::string readingNotice(std::size_t entriesRead) {
    return fillPattern(kReadingFolderPattern, {std::to_string(entriesRead)});
}

}  // namespace ombrix
