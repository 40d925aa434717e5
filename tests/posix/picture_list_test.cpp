/*
 * Checks the plain picture scan over real folders through PosixFolderLister. Links are followed to
 * decide whether an entry is a folder or a file, and names that are not UTF-8 or differ only in
 * case are kept. A folder that cannot be opened yields an empty list, and a hundred thousand
 * entries come back sorted. Lists are indexed from 1 to count().
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "picture_list_views.h"
#include "picture_scan.h"
#include "posix_folder_lister.h"
#include "sort_key.h"
#include "temp_folder.h"

namespace ombrix {
namespace {

using test::keys;
using test::names;

// A test folder that can also hold symbolic links.
class Folder : public test::TempFolder {
public:
    // The ASSERT ends only this helper when symlink fails, for instance because the name already
    // exists.
    void link(const std::string& target, const std::string& name) const {
        ASSERT_EQ(symlink(target.c_str(), (path() + name).c_str()), 0);
    }
};

// The plain scan (FindPictures): the folder's own entries, the default options.
PictureList scan(const std::string& folder) { return scanPictures(PosixFolderLister(), folder, {}); }

// Links are followed to decide: a link to a folder is left out, one to a file is taken.
TEST(FindPictures, FollowsSymlinks) {
    Folder folder;
    folder.file("a.jpg");
    folder.folder("other");
    // A link to a folder is left out even when named like a picture, while the dangling link is
    // kept, since no folder lies behind it.
    folder.link(folder.path() + "other", "linked.jpg");
    folder.link(folder.path() + "a.jpg", "alias.jpg");
    folder.link(folder.path() + "missing", "dangling.jpg");
    EXPECT_EQ(names(scan(folder.path())), (std::vector<std::string>{"a.jpg", "alias.jpg", "dangling.jpg"}));
}

TEST(FindPictures, NamesThatAreNotUtf8AreKeptForOpening) {
    Folder folder;
    folder.file("\xff\xfe.jpg");
    const PictureList list = scan(folder.path());
    ASSERT_EQ(list.count(), 1U);
    // openPath returns the raw bytes for opening, while the sort key still ends in .jpg.
    EXPECT_EQ(list.openPath(1), folder.path() + "\xff\xfe.jpg");
    EXPECT_TRUE(sortKeyOf(list.name(1)).ends_with(".jpg"));
}

TEST(FindPictures, NamesDifferingOnlyInCaseAreBothListed) {
    Folder folder;
    folder.file("Photo.jpg");
    folder.file("photo.JPG");
    EXPECT_EQ(names(scan(folder.path())), (std::vector<std::string>{"Photo.jpg", "photo.JPG"}));
}

TEST(FindPictures, AFolderThatCannotBeOpenedGivesAnEmptyList) {
    Folder folder;
    // The link points at itself, so opening it as a folder fails.
    folder.link("loop.jpg", "loop.jpg");
    EXPECT_TRUE(scan(folder.path() + "loop.jpg/").empty()) << "a link to itself";
    folder.folder("locked");
    folder.file("locked/a.jpg");
    chmod((folder.path() + "locked").c_str(), 0);
    // Root reads any folder; everyone else finds nothing.
    EXPECT_EQ(scan(folder.path() + "locked/").empty(), geteuid() != 0);
    // Restores the rights so the temporary folder can be removed afterwards.
    chmod((folder.path() + "locked").c_str(), 0755);
}

TEST(FindPictures, AHundredThousandEntriesHaveNoLimit) {
    Folder folder;
    constexpr int kFiles = 100000;
    for (int i = 0; i < kFiles; ++i) folder.file(std::to_string(i) + (i % 2 ? ".jpg" : ".txt"));
    const PictureList list = scan(folder.path());
    ASSERT_EQ(list.count(), static_cast<std::size_t>(kFiles / 2));
    const std::vector<std::string> sorted = keys(list);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    EXPECT_EQ(list.name(1), "1.jpg");
    // '.' sorts below every digit, so 1.jpg comes first. Then 10001 beats 1001 at the fourth
    // character, '0' before '1'.
    EXPECT_EQ(list.name(2), "10001.jpg") << "\"10001\" < \"1001\" by code units";
    // 99999 is the largest odd number below 100000, so its .jpg ends the list.
    EXPECT_EQ(list.name(list.count()), "99999.jpg");
}

}  // namespace
}  // namespace ombrix
