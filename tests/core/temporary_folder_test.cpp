#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "temporary_folder.h"

namespace ombrix {
namespace {

// Only these folders exist.
bool isFolder(const std::string& path) { return path == "/var/tmp" || path == "/" || path == "//" || path == "/tmp/.."; }

TEST(TemporaryFolder, TmpdirCountsOnlyAsAnExistingAbsoluteFolderBelowTheRoot) {
    struct Case {
        const char* tmpdir;  // nullptr: unset
        const char* folder;
    };
    const Case cases[] = {
        {"/var/tmp", "/var/tmp"},
        {nullptr, "/tmp"},
        {"", "/tmp"},
        {"tmp", "/tmp"},       // relative: it would name a folder below wherever the program started
        {"./var/tmp", "/tmp"},
        {"/missing", "/tmp"},  // the toolkit takes a missing one for "" and puts its files in the root
        {"/", "/tmp"},
        {"//", "/tmp"},
        {"/tmp/..", "/tmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(temporaryFolderFrom(c.tmpdir, isFolder), c.folder) << (c.tmpdir ? c.tmpdir : "(unset)");
}

TEST(TemporaryFolder, RuntimeFolderCountsOnlyAsAnAbsolutePathBelowTheRoot) {
    struct Case {
        const char* runtime;  // nullptr: unset
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {"/run/user/1000", "/run/user/1000"},
        {nullptr, std::nullopt},
        {"", std::nullopt},
        {"run", std::nullopt},
        {"/", std::nullopt},
        {"/run/..", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(runtimeFolderFrom(c.runtime), c.folder) << (c.runtime ? c.runtime : "(unset)");
}

TEST(TemporaryFolder, PrivateRuntimeFolderIsTheUsersOwnBelowTheTemporaryFolder) {
    EXPECT_EQ(privateRuntimeFolder("/tmp", 1000), "/tmp/Ombrix-1000");
    EXPECT_EQ(privateRuntimeFolder(temporaryFolderFrom("", isFolder), 0), "/tmp/Ombrix-0");
}

}  // namespace
}  // namespace ombrix
