// The scan as the opt-in keys widen it, over a real tree of folders, hidden ones and links.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "picture_scan.h"
#include "posix_folder_lister.h"

namespace ombrix {
namespace {

namespace fs = std::filesystem;

// root: pictures and movies of both kinds, a hidden file, subfolders (one with a blank, one
// deeper, one hidden, one named like a picture), a link to a folder and a link to a file.
class Tree {
public:
    Tree() : root_(dir_.path().toStdString() + "/") {
        for (const char* path : {"a.jpg", "b.PNG", "c.mp4", "notes.txt", ".hidden.jpg", "sub/d.jpg", "sub/e.webp",
                                 "sub/deeper/f.gif", "sub/deeper/g.tif", "Sub B/h.bmp", ".secret/i.jpg",
                                 "x.jpg/j.avi"})
            file(path);
        std::ofstream(outside_.path().toStdString() + "/k.jpg").put('x');
        fs::create_directory_symlink(outside_.path().toStdString(), root_ + "linked");
        fs::create_symlink(root_ + "a.jpg", root_ + "link.jpg");
    }
    const std::string& root() const { return root_; }

private:
    void file(const std::string& path) const {
        fs::create_directories(fs::path(root_ + path).parent_path());
        std::ofstream(root_ + path).put('x');
    }

    QTemporaryDir dir_;
    QTemporaryDir outside_;
    std::string root_;
};

const PosixFolderLister kFolders;

std::vector<std::string> names(const PictureList& list) {
    std::vector<std::string> result;
    for (std::size_t i = 1; i <= list.count(); ++i) result.emplace_back(list.name(i));
    return result;
}

TEST(ScanPictures, EachOptionOnAndOffOverOneTree) {
    Tree tree;
    struct Case {
        const char* label;
        ScanOptions options;
        std::vector<std::string> names;
        std::size_t others;  // files only AllFormats would add
    };
    const Case cases[] = {
        {"defaults: the folder's own entries of the seven extensions", {}, {".hidden.jpg", "a.jpg", "link.jpg"}, 2},
        {"all formats", {true, false}, {".hidden.jpg", "a.jpg", "b.PNG", "c.mp4", "link.jpg"}, 2},
        {"subfolders: sorted by the lower-cased path; no hidden or linked folder",
         {false, true},
         {".hidden.jpg", "a.jpg", "link.jpg", "Sub B/h.bmp", "sub/d.jpg", "sub/deeper/f.gif", "x.jpg/j.avi"},
         4},
        {"both",
         {true, true},
         {".hidden.jpg", "a.jpg", "b.PNG", "c.mp4", "link.jpg", "Sub B/h.bmp", "sub/d.jpg", "sub/deeper/f.gif",
          "sub/deeper/g.tif", "sub/e.webp", "x.jpg/j.avi"},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PictureList list = scanPictures(kFolders, tree.root(), c.options);
        EXPECT_EQ(names(list), c.names);
        for (std::size_t i = 1; i <= list.count(); ++i)
            EXPECT_TRUE(fs::is_regular_file(list.openPath(i))) << list.openPath(i);
        EXPECT_EQ(countOtherFormats(kFolders, tree.root(), c.options), c.others);
    }
}

TEST(ScanPictures, AMissingFolderGivesAnEmptyList) {
    Tree tree;
    EXPECT_TRUE(scanPictures(kFolders, tree.root() + "missing/", {true, true}).empty());
    EXPECT_EQ(countOtherFormats(kFolders, tree.root() + "missing/", {true, true}), 0U);
}

// Folders nested far deeper than any tree of pictures: the walk stops, and the shallow entries are listed.
TEST(ScanPictures, AVeryDeepTreeEnds) {
    QTemporaryDir dir;
    std::string path = dir.path().toStdString() + "/";
    const std::string root = path;
    for (int depth = 0; depth < 100; ++depth) {
        path += "d/";
        fs::create_directory(path);
    }
    std::ofstream(root + "d/a.jpg").put('x');
    std::ofstream(path + "z.jpg").put('x');
    EXPECT_EQ(names(scanPictures(kFolders, root, {false, true})), std::vector<std::string>{"d/a.jpg"});
}

}  // namespace
}  // namespace ombrix
