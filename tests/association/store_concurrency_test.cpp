// OmbrixAttach and OmbrixDetach run at the same moment: the store and the published files
// agree afterwards, every time, and nothing is left half-written.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "desktop_publisher.h"
#include "desktop_store.h"
#include "file_association.h"
#include "store_fixture.h"

namespace fs = std::filesystem;

namespace ombrix {
namespace {

const std::string kVerb = "View in Slideshow";
const std::string kCommand = "/opt/Ombrix \"%1\"";
constexpr int kRounds = 150;

using StoreConcurrencyTest = StoreFixture;

// Runs `change` in a child that waits until the pipe `start` is closed, so that both
// children begin together; the child's exit code tells whether the change went well.
pid_t spawn(const int (&start)[2], const std::function<bool()>& change) {
    const pid_t child = ::fork();
    if (child != 0) return child;
    ::close(start[1]);
    char ignored;
    while (::read(start[0], &ignored, 1) > 0) {
    }
    ::_exit(change() ? 0 : 1);
}

int exitCode(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Empty when the data folder is consistent, else what is wrong.
std::string inconsistency(const fs::path& data) {
    const bool attached = DesktopStore(data).load().defaultValue("Folder\\shell\\" + kVerb + "\\command") == kCommand;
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

TEST_F(StoreConcurrencyTest, ParallelAttachAndDetachEndConsistent) {
    for (int round = 0; round < kRounds; ++round) {
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        const pid_t attach = spawn(start, [&] {
            DesktopStore store(data());
            FileAssociation(store).AddVerbNoDefault("Folder", kVerb, kCommand);
            return store.problems().empty();
        });
        const pid_t detach = spawn(start, [&] {
            DesktopStore store(data());
            try {
                FileAssociation(store).DeleteVerbOnly("Folder", kVerb);
            } catch (const AssociationError& error) {
                return std::string(error.what()) == "Key Doesn't Exist";
            }
            return store.problems().empty();
        });
        ::close(start[0]);
        ::close(start[1]);
        EXPECT_EQ(exitCode(attach), 0) << "round " << round;
        EXPECT_EQ(exitCode(detach), 0) << "round " << round;
        const std::string wrong = inconsistency(data());
        ASSERT_EQ(wrong, "") << "round " << round;
    }
}

}  // namespace
}  // namespace ombrix
