/*
 * Builds a temporary folder with one entry of each kind and checks how PosixFolderLister
 * classifies them through its callback. A real folder and a link that resolves to one each get
 * their own kind. Files, links to files, dangling links and FIFOs all come back as non-folders.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <map>
#include <string>

#include "posix_folder_lister.h"

namespace ombrix {
namespace {

TEST(PosixFolderLister, TellsFoldersLinkedFoldersAndTheRest) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/";
    ASSERT_EQ(mkdir((path + "sub").c_str(), 0755), 0);
    ASSERT_EQ(close(creat((path + "file").c_str(), 0644)), 0);
    ASSERT_EQ(symlink("sub", (path + "to-sub").c_str()), 0);
    ASSERT_EQ(symlink("file", (path + "to-file").c_str()), 0);
    ASSERT_EQ(symlink("missing", (path + "dangling").c_str()), 0);
    ASSERT_EQ(mkfifo((path + "fifo").c_str(), 0600), 0);
    const PosixFolderLister folders;
    std::map<std::string, EntryKind> seen;
    ASSERT_TRUE(folders.list(path, [&](const FolderEntry& entry) { seen[std::string(entry.name)] = entry.kind; }));
    const std::map<std::string, EntryKind> expected{
        {"sub", EntryKind::kFolder},        {"file", EntryKind::kNonFolder},     {"to-sub", EntryKind::kLinkedFolder},
        {"to-file", EntryKind::kNonFolder}, {"dangling", EntryKind::kNonFolder}, {"fifo", EntryKind::kNonFolder}};
    EXPECT_EQ(seen, expected) << "\".\" and \"..\" are left out";
    // A path that does not exist, or a regular file followed by a slash, makes list return false.
    EXPECT_FALSE(folders.list(path + "missing/", [](const FolderEntry&) {}));
    EXPECT_FALSE(folders.list(path + "file/", [](const FolderEntry&) {}));
}

}  // namespace
}  // namespace ombrix
