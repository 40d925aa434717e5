// OmbrixAttach and OmbrixDetach run at the same moment: the store and the published files
// agree afterwards, every time, nothing is left half-written, and no run fails because
// another one emptied the store under it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <set>

#include "desktop_publisher.h"
#include "desktop_store.h"
#include "file_association.h"
#include "store_fixture.h"
#include "store_lock.h"
#include "verb_parents.h"

namespace fs = std::filesystem;

namespace ombrix {
namespace {

const std::string kVerb = "View in Slideshow";
const std::string kCommand = "/opt/Ombrix \"%1\"";
constexpr int kRounds = 150;
// Enough detaches that an attach may see the store's folder go dozens of times while it waits.
constexpr int kCrowdRounds = 10;
constexpr int kCrowdEach = 50;

using StoreConcurrencyTest = StoreFixture;

// Runs `change` in a child that waits until the pipe `start` is closed, so that all
// children begin together; the child's exit code tells whether the change went well, and
// its stderr what went wrong.
pid_t spawn(const int (&start)[2], const std::function<std::string()>& change) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    ::close(start[1]);
    char ignored;
    while (::read(start[0], &ignored, 1) > 0) {
    }
    const std::string problem = change();
    if (!problem.empty()) std::cerr << problem + "\n";
    ::_exit(problem.empty() ? 0 : 1);
}

// A child that begins at once.
pid_t spawnNow(const std::function<std::string()>& change) {
    int start[2];
    if (::pipe(start) != 0) return -1;
    const pid_t child = spawn(start, change);
    ::close(start[0]);
    ::close(start[1]);
    return child;
}

int exitCode(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}


bool isAttached(const fs::path& data) {
    return DesktopStore(data).load().defaultValue("Folder\\shell\\" + kVerb + "\\command") == kCommand;
}

// Empty when the data folder is consistent, else what is wrong.
std::string inconsistency(const fs::path& data) {
    const bool attached = isAttached(data);
    std::vector<std::string> published;
    for (const std::string& file : filesBelow(data))
        if (file.rfind("Ombrix/", 0) != 0) published.push_back(file);
    std::set<std::string> expected;
    if (attached) {
        MemoryRegistry registry;
        registry.writeDefaultValue("Folder\\shell\\" + kVerb + "\\command", kCommand);
        for (const PublishedFile& file : publishFolderVerbs(registry).files) {
            expected.insert(file.relativePath);
            if (readText(data / file.relativePath) != file.content) return "half-written " + file.relativePath;
        }
    }
    if (std::set<std::string>(published.begin(), published.end()) != expected)
        return std::string(attached ? "attached" : "detached") + " but " + std::to_string(published.size()) +
               " files published";
    std::istringstream list(readText(data / "Ombrix/published.list"));
    std::set<std::string> listed;
    for (std::string line; std::getline(list, line);) listed.insert(line);
    return listed == expected ? std::string() : "the list disagrees with the files";
}

// What OmbrixAttach does to the store: empty when it went well, else the first problem.
std::string attachAsTheTool(const fs::path& data) {
    DesktopStore store(data);
    FileAssociation(store).AddVerbNoDefault("Folder", kVerb, kCommand);
    return store.problems().empty() ? std::string() : "attach: " + store.problems().front();
}

// What OmbrixDetach does to the store: empty when it went well or found nothing to remove.
std::string detachAsTheTool(const fs::path& data) {
    DesktopStore store(data);
    try {
        FileAssociation(store).DeleteVerbOnly("Folder", kVerb);
    } catch (const AssociationError& error) {
        if (std::string(error.what()) != "Key Doesn't Exist") return std::string("detach: ") + error.what();
    }
    if (!store.problems().empty()) return "detach: " + store.problems().front();
    return removeUnusedVerbParents(store, "Folder") ? std::string() : "detach: " + store.failureDescription();
}

TEST_F(StoreConcurrencyTest, ParallelAttachAndDetachEndConsistent) {
    for (int round = 0; round < kRounds; ++round) {
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        const pid_t attach = spawn(start, [&] { return attachAsTheTool(data()); });
        const pid_t detach = spawn(start, [&] { return detachAsTheTool(data()); });
        ::close(start[0]);
        ::close(start[1]);
        EXPECT_EQ(exitCode(attach), 0) << "round " << round;
        EXPECT_EQ(exitCode(detach), 0) << "round " << round;
        const std::string wrong = inconsistency(data());
        ASSERT_EQ(wrong, "") << "round " << round;
    }
}

// A crowd of attaches and detaches, each begun as soon as it is made: a detach that empties
// the store takes its folder and lock with it while others wait for that lock, many times
// over within one round; none of them may fail for it.
TEST_F(StoreConcurrencyTest, ACrowdOfAttachesAndDetachesNeverFailsSpuriously) {
    for (int round = 0; round < kCrowdRounds; ++round) {
        std::vector<std::pair<pid_t, const char*>> children;
        for (int i = 0; i < kCrowdEach; ++i) {
            children.emplace_back(spawnNow([&] { return attachAsTheTool(data()); }), "attach");
            children.emplace_back(spawnNow([&] { return detachAsTheTool(data()); }), "detach");
        }
        for (const auto& [child, what] : children)
            EXPECT_EQ(exitCode(child), 0) << "round " << round << ": a " << what << " failed (its line above)";
        ASSERT_EQ(inconsistency(data()), "") << "round " << round;
        if (HasFailure()) return;
    }
}

// A change that removed its lock file (emptying the store) and removes it again on its way
// out: by then the name may be the next holder's lock, which must stay theirs alone.
TEST_F(StoreConcurrencyTest, ALockFileIsRemovedOnlyByItsHolder) {
    const FileDescriptor folder = openFolder(data().string(), false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    StoreLock first;
    ASSERT_EQ(first.acquire(folder.get(), "lock", "lock", deadline), "");
    first.removeFile(folder.get(), "lock");
    StoreLock next;
    ASSERT_EQ(next.acquire(folder.get(), "lock", "lock", deadline), "");
    first.removeFile(folder.get(), "lock");
    EXPECT_TRUE(fs::exists(data() / "lock")) << "the next holder's lock file was removed";
    StoreLock third;
    EXPECT_NE(third.acquire(folder.get(), "lock", "lock", std::chrono::steady_clock::now()), "")
        << "a third change got the lock while the next holder had it";
}

}  // namespace
}  // namespace ombrix
