/*
 * Tests Win32FolderLister on Windows with real files: the kind and UTF-8 name it reports for each
 * entry, a false result for a path it cannot open as a folder, and, through scanPictures, a folder
 * whose path is longer than MAX_PATH. Each test builds its own tree in a test::TempFolder and
 * joins names straight onto its path().
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "picture_scan.h"
#include "temp_folder.h"
#include "utf8_text.h"
#include "win32_folder_lister.h"

namespace ombrix {
namespace {

// Copies each UTF-16 unit of toUtf16 into a wchar_t, which is 16 bits on Windows, so a surrogate
// pair stays two units.
std::wstring wide(const std::string& text) {
    const std::u16string units = toUtf16(text);
    return {units.begin(), units.end()};
}

TEST(ListFolderOnWindows, TellsFoldersLinkedFoldersAndFilesWithUtf8Names) {
    test::TempFolder folder;
    folder.folder("sub");
    folder.file("file.jpg");
    // Multi-byte UTF-8, including a four-byte sequence, checks that the name comes back as the
    // same UTF-8 bytes it was made with.
    folder.file("\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80.gif");
    std::map<std::string, EntryKind> expected{{"sub", EntryKind::kFolder},
                                              {"file.jpg", EntryKind::kNonFolder},
                                              {"\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80.gif", EntryKind::kNonFolder}};
    // A folder link; the unprivileged flag lets creation work without elevation where the system
    // permits it, and otherwise the link is dropped from the expected entries.
    const DWORD flags = SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
    const std::wstring link = wide(folder.path() + "to-sub");
    // Wine reports success without making the link; only one that exists is looked for.
    if (CreateSymbolicLinkW(link.c_str(), wide(folder.path() + "sub").c_str(), flags) &&
        GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES)
        expected["to-sub"] = EntryKind::kLinkedFolder;
    else
        std::printf("not run here: a symbolic link to a folder (error %lu)\n", GetLastError());

    // Keyed by name, so comparing the two maps checks the set of names and each kind at once; a
    // reported "." or ".." shows up as an extra key.
    std::map<std::string, EntryKind> seen;
    const auto see = [&](const FolderEntry& entry) { seen[std::string(entry.name)] = entry.kind; };
    ASSERT_TRUE(Win32FolderLister().list(folder.path(), see));
    EXPECT_EQ(seen, expected) << "\".\" and \"..\" are left out";
}

// A missing folder and a file named as a folder must both give false, while the parent folder
// gives true, so the false results come from the paths themselves.
TEST(ListFolderOnWindows, AFolderThatCannotBeOpenedIsReported) {
    test::TempFolder folder;
    folder.file("plain.jpg");
    const Win32FolderLister folders;
    const auto nothing = [](const FolderEntry&) {};
    EXPECT_FALSE(folders.list(folder.path() + "missing\\", nothing));
    EXPECT_FALSE(folders.list(folder.path() + "plain.jpg\\", nothing));
    EXPECT_TRUE(folders.list(folder.path(), nothing));
}

// Past MAX_PATH, with either separator: only the long form of the path reaches there.
TEST(ListFolderOnWindows, AFolderDeeperThanMaxPathIsListed) {
    test::TempFolder folder;
    std::string deep = folder.path() + std::string(200, 'a') + "\\" + std::string(100, 'b') + "\\";
    ASSERT_TRUE(CreateDirectoryW(wide("\\\\?\\" + folder.path() + std::string(200, 'a')).c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(wide("\\\\?\\" + deep).c_str(), nullptr));
    const HANDLE file = CreateFileW(wide("\\\\?\\" + deep + "x.jpg").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    ASSERT_GT(deep.size(), static_cast<std::size_t>(MAX_PATH));
    // The forward pass turns every backslash from index 3 on into a slash, keeping the drive head
    // such as "C:\" and changing all later separators.
    for (const bool forward : {false, true}) {
        std::string path = deep;
        if (forward)
            for (std::size_t i = 3; i < path.size(); ++i)
                if (path[i] == '\\') path[i] = '/';
        // Exactly one picture must be found, and name(1) shows the list counts from 1.
        const PictureList list = scanPictures(Win32FolderLister(), path, {});
        ASSERT_EQ(list.count(), 1U) << path;
        EXPECT_EQ(list.name(1), "x.jpg");
    }
}

}  // namespace
}  // namespace ombrix
