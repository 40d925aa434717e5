// A read of the show's folder as a front end runs it on a thread of its own: whatever the
// listing throws comes back as the read's error (an escape would end the program), and the
// running count covers every entry passed on, also when the read fails part-way.

#include "folder_read.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "error_titles.h"

namespace ombrix::test {
namespace {

// Lists `names`, then fails the way `fail` does (nothing: the listing ends well).
class FailingLister final : public FolderLister {
public:
    FailingLister(std::vector<std::string> names, std::function<void()> fail)
        : names_(std::move(names)), fail_(std::move(fail)) {}
    bool list(const std::string& /*folder*/, const FolderVisitor& visit) const override {
        for (const std::string& name : names_) visit({name, EntryKind::kNonFolder});
        if (fail_) fail_();
        return true;
    }
    std::size_t bytesHint(const std::string& /*folder*/) const override { return 0; }

private:
    std::vector<std::string> names_;
    std::function<void()> fail_;
};

TEST(FolderRead, EveryFailureOfTheListingIsTheReadsError) {
    const struct {
        const char* label;
        std::function<void()> fail;
        int number;  // 0: no error
        std::string text;
    } cases[] = {
        {"the listing ends well", nullptr, 0, ""},
        {"out of memory", [] { throw std::bad_alloc(); }, ErrorNumber::kOutOfMemory, "reading /pics/"},
        {"the scan's own error", [] { throw titledError(ErrorNumber::kPermissionDenied, "/pics/"); },
         ErrorNumber::kPermissionDenied, "/pics/"},
        {"any other failure", [] { throw std::runtime_error("disk gone"); }, ErrorNumber::kPathFileAccess,
         "/pics/ (disk gone)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const FailingLister lister({"b.jpg", "notes.txt", "a.gif"}, c.fail);
        std::atomic<std::size_t> entriesRead{0};
        const FolderRead read = readFolderCounting(lister, "/pics/", ScanOptions{}, entriesRead);
        EXPECT_EQ(entriesRead.load(), 3U);
        if (c.number == 0) {
            ASSERT_FALSE(read.error);
            ASSERT_EQ(read.files.count(), 2U);
            EXPECT_EQ(read.files.openPath(1), "/pics/a.gif");
            continue;
        }
        ASSERT_TRUE(read.error);
        EXPECT_EQ(read.error->number(), c.number);
        EXPECT_NE(std::string(read.error->what()).find(c.text), std::string::npos) << read.error->what();
    }
}

TEST(FolderRead, TheNoticeCountsTheEntriesRead) {
    EXPECT_EQ(readingNotice(0), "Reading folder\u2026 0 files");
    EXPECT_EQ(readingNotice(123456), "Reading folder\u2026 123456 files");
}

}  // namespace
}  // namespace ombrix::test
