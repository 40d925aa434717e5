// The careful file calls against files that someone else put there: FIFOs, devices,
// folders, symlinks at the target and on the way down, files past the size bound.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "careful_file.h"
#include "file_descriptor.h"

namespace fs = std::filesystem;

namespace ombrix {
namespace {

using Step = FileProblem::Step;

constexpr std::int64_t kBoundBytes = 64;
constexpr auto kUserReadWrite = fs::perms::owner_read | fs::perms::owner_write;

void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What lies at `path` itself (a link is not followed): its type, and a file's bytes and mode.
std::string describe(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "absent";
    if (S_ISREG(info.st_mode)) {
        std::ostringstream mode;
        mode << std::oct << (info.st_mode & 0777);
        return "file " + mode.str() + ":" + readText(path);
    }
    if (S_ISLNK(info.st_mode)) return "link:" + fs::read_symlink(path).string();
    if (S_ISDIR(info.st_mode)) return "folder";
    return "type " + std::to_string(info.st_mode & S_IFMT);
}

// Everything below `folder`, links not followed, with what each is.
std::vector<std::string> contentsOf(const fs::path& folder) {
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries.push_back(fs::relative(entry.path(), folder).string() + " " + describe(entry.path()));
    std::sort(entries.begin(), entries.end());
    return entries;
}

// What may stand at a path. `make` puts it at its argument; false when this machine cannot.
struct Thing {
    const char* what;
    std::function<bool(const fs::path&)> make;
};

class CarefulFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "ombrix-careful-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        folder = root / "folder";
        target = folder / "target";
        victim = root / "victim";
    }
    void TearDown() override { fs::remove_all(root); }

    // An empty folder for the target, and a file of someone else's outside it.
    void startOver() {
        fs::remove_all(folder);
        fs::remove_all(victim);
        fs::create_directories(folder);
        writeText(victim, "keep");
        fs::permissions(victim, kUserReadWrite);
    }

    // Every thing the tables below name.
    std::vector<Thing> things() const {
        const auto file = [](const std::string& text) {
            return [text](const fs::path& p) {
                writeText(p, text);
                return true;
            };
        };
        const auto link = [](const fs::path& to) {
            return [to](const fs::path& p) { return ::symlink(to.c_str(), p.c_str()) == 0; };
        };
        const std::string bound(static_cast<std::size_t>(kBoundBytes), 'x');
        return {
            {"nothing", [](const fs::path&) { return true; }},
            {"a regular file", file("old")},
            {"a file at the bound", file(bound)},
            {"a file past the bound", file(bound + "x")},
            {"a symlink to another file", link(victim)},
            {"a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
            {"a symlink to /dev/zero", link("/dev/zero")},
            {"a device node", [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }},
            {"a folder", [](const fs::path& p) { return fs::create_directories(p / "inside"); }},
        };
    }

    // Makes the thing called `what` at the target in a fresh folder; false (and says so)
    // when this machine cannot make it.
    bool plant(const std::string& what) {
        startOver();
        for (const Thing& thing : things()) {
            if (thing.what != what) continue;
            if (thing.make(target)) return true;
            std::printf("not run here: %s\n", thing.what);
            return false;
        }
        ADD_FAILURE() << "no such thing: " << what;
        return false;
    }

    fs::path root;
    fs::path folder;
    fs::path target;
    fs::path victim;
};

// Reading never blocks and never reads past the bound; by path and by folder and name alike.
TEST_F(CarefulFileTest, ReadsOnlyARegularFileWithinTheBound) {
    const std::string bound(static_cast<std::size_t>(kBoundBytes), 'x');
    struct Expected {
        std::optional<std::string> bytes;  // nullopt: no content
        Step step;
    };
    const struct {
        const char* thing;
        Expected following;
        Expected refusingLinks;
    } cases[] = {
        {"nothing", {std::nullopt, Step::kNone}, {std::nullopt, Step::kNone}},
        {"a regular file", {"old", Step::kNone}, {"old", Step::kNone}},
        {"a file at the bound", {bound, Step::kNone}, {bound, Step::kNone}},
        {"a file past the bound", {std::nullopt, Step::kTooLarge}, {std::nullopt, Step::kTooLarge}},
        {"a symlink to another file", {"keep", Step::kNone}, {std::nullopt, Step::kSymlink}},
        {"a FIFO", {std::nullopt, Step::kNotRegular}, {std::nullopt, Step::kNotRegular}},
        {"a symlink to /dev/zero", {std::nullopt, Step::kNotRegular}, {std::nullopt, Step::kSymlink}},
        {"a device node", {std::nullopt, Step::kNotRegular}, {std::nullopt, Step::kNotRegular}},
        {"a folder", {std::nullopt, Step::kNotRegular}, {std::nullopt, Step::kNotRegular}},
    };
    for (const auto& c : cases) {
        if (!plant(c.thing)) continue;
        const std::string before = describe(target);
        const FileDescriptor folderFd = openFolder(folder.string(), false);
        ASSERT_TRUE(folderFd.valid());
        for (const LinkPolicy links : {LinkPolicy::kFollow, LinkPolicy::kRefuse}) {
            const Expected& expected = links == LinkPolicy::kFollow ? c.following : c.refusingLinks;
            const std::string label = std::string(c.thing) + (links == LinkPolicy::kFollow ? ", following" : ", refusing") + " links";
            for (const FileRead& read : {readRegularFile(target.string(), kBoundBytes, links),
                                         readRegularFile(folderFd.get(), "target", kBoundBytes, links)}) {
                EXPECT_EQ(read.problem.step(), expected.step) << label << ": " << read.problem.why();
                EXPECT_EQ(read.content ? std::optional(read.content->bytes) : std::nullopt, expected.bytes) << label;
                if (read.problem.step() == Step::kTooLarge) {
                    EXPECT_EQ(read.problem.limitBytes(), kBoundBytes) << label;
                }
            }
        }
        EXPECT_EQ(describe(target), before) << c.thing << ": reading changed it";
    }
}

TEST_F(CarefulFileTest, AReadGivesTheFilesPermissions) {
    startOver();
    for (const auto mode : {fs::perms::owner_read, kUserReadWrite | fs::perms::group_read | fs::perms::others_read}) {
        writeText(target, "text");
        fs::permissions(target, mode);
        const FileRead read = readRegularFile(target.string(), kBoundBytes, LinkPolicy::kRefuse);
        ASSERT_TRUE(read.content);
        EXPECT_EQ(read.content->permissions, static_cast<mode_t>(mode));
    }
}

// The new file takes the target's place in one step, with the permissions asked for; what
// cannot be replaced stays as it was; a symlink is replaced itself, never written through;
// the temporary file is gone either way.
TEST_F(CarefulFileTest, ReplacesInOneStepOrLeavesAllAsItWas) {
    const struct {
        const char* thing;
        bool replaced;
    } cases[] = {
        {"nothing", true},
        {"a regular file", true},
        {"a symlink to another file", true},
        {"a FIFO", true},
        {"a symlink to /dev/zero", true},
        {"a device node", true},
        {"a folder", false},
    };
    for (const auto& c : cases) {
        for (const bool byFolder : {false, true}) {
            if (!plant(c.thing)) break;
            const auto before = contentsOf(folder);
            const FileDescriptor folderFd = openFolder(folder.string(), false);
            const FileProblem problem =
                byFolder ? replaceFile(folderFd.get(), "target", "new", 0640)
                         : replaceFile(target.string(), "new", 0640);
            const std::string label = std::string(c.thing) + (byFolder ? " (by folder)" : " (by path)");
            EXPECT_EQ(describe(victim), "file 600:keep") << label << ": the file elsewhere is untouched";
            if (c.replaced) {
                EXPECT_FALSE(problem) << label << ": " << problem.why();
                EXPECT_EQ(contentsOf(folder), std::vector<std::string>{"target file 640:new"}) << label;
            } else {
                EXPECT_EQ(problem.step(), Step::kReplace) << label << ": " << problem.why();
                EXPECT_EQ(contentsOf(folder), before) << label << ": nothing left beside it";
            }
        }
    }
}

// The permissions given are the file's, whatever the process's umask would make of them.
TEST_F(CarefulFileTest, AReplacedFileHasExactlyThePermissionsGiven) {
    startOver();
    const mode_t oldMask = ::umask(077);
    for (const mode_t mode : {0600U, 0644U, 0755U}) {
        EXPECT_FALSE(replaceFile(target.string(), "x", mode));
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, mode);
    }
    ::umask(oldMask);
}

// Where the new file cannot even be made, the problem names the step, and nothing appears.
TEST_F(CarefulFileTest, AFolderThatCannotTakeTheNewFileIsReported) {
    const struct {
        const char* what;
        std::string path;
        int errorNumber;
    } cases[] = {
        {"a missing folder", (root / "missing" / "target").string(), ENOENT},
        {"a file where the folder should be", (root / "victim" / "target").string(), ENOTDIR},
    };
    for (const auto& c : cases) {
        startOver();
        const auto before = contentsOf(root);
        const FileProblem problem = replaceFile(c.path, "new", 0600);
        EXPECT_EQ(problem.step(), Step::kCreate) << c.what;
        EXPECT_EQ(problem.errorNumber(), c.errorNumber) << c.what;
        EXPECT_EQ(problem.why().rfind("cannot create a file beside it: ", 0), 0U) << problem.why();
        EXPECT_EQ(contentsOf(root), before) << c.what;
    }
}

// Removing takes a file or a link itself (never a link's target) and refuses anything else.
TEST_F(CarefulFileTest, RemovesOnlyAFileOrALink) {
    const struct {
        const char* thing;
        bool removed;
        Step step;
    } cases[] = {
        {"nothing", false, Step::kNone},
        {"a regular file", true, Step::kNone},
        {"a symlink to another file", true, Step::kNone},
        {"a symlink to /dev/zero", true, Step::kNone},
        {"a FIFO", false, Step::kNotRegular},
        {"a device node", false, Step::kNotRegular},
        {"a folder", false, Step::kNotRegular},
    };
    for (const auto& c : cases) {
        if (!plant(c.thing)) continue;
        const std::string before = describe(target);
        const Removal removal = removeFileOrLink(target.string());
        EXPECT_EQ(removal.removed, c.removed) << c.thing;
        EXPECT_EQ(removal.problem.step(), c.step) << c.thing << ": " << removal.problem.why();
        EXPECT_EQ(describe(target), c.removed ? "absent" : before) << c.thing;
        EXPECT_EQ(describe(victim), "file 600:keep") << c.thing;
    }
}

// What a killed replaceFile leaves is removed when it is a regular file named as replaceFile
// names its new file; a symlink (never its target), anything else and every other name stay.
TEST_F(CarefulFileTest, RemovesOnlyStrayTemporariesThatAreRegularFiles) {
    const std::string stray = ".target.tmp-0123456789ab";
    for (const Thing& thing : things()) {
        startOver();
        if (!thing.make(folder / stray)) {
            std::printf("not run here: %s\n", thing.what);
            continue;
        }
        const bool regular = fs::is_regular_file(fs::symlink_status(folder / stray));
        const std::string before = describe(folder / stray);
        const FileDescriptor folderFd = openFolder(folder.string(), false);
        EXPECT_FALSE(removeStrayTemporaries(folderFd.get(), {"other", "target"})) << thing.what;
        EXPECT_EQ(describe(folder / stray), regular ? "absent" : before) << thing.what;
        EXPECT_EQ(describe(victim), "file 600:keep") << thing.what;
    }

    startOver();
    const std::vector<std::string> kept{
        "target",
        ".target.tmp-0123456789a",
        ".target.tmp-0123456789abc",
        ".target.tmp-0123456789AB",
        ".target.tmp-0123456789ag",
        "target.tmp-0123456789ab",
        ".target.new-0123456789ab",
        ".targetx.tmp-0123456789ab",
        "..target.tmp-0123456789ab",
        ".tmp-0123456789ab",
    };
    for (const std::string& name : kept) writeText(folder / name, "keep");
    const FileDescriptor folderFd = openFolder(folder.string(), false);
    EXPECT_FALSE(removeStrayTemporaries(folderFd.get(), {"target", ""}));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

// Only our own regular file carries the marker that makes it ours; a link to one does not.
TEST_F(CarefulFileTest, TellsARegularFileHoldingAMarker) {
    // The text of the file elsewhere, so that a link to that file would seem to hold it.
    const std::string marker = "keep";
    const struct {
        const char* what;  // a thing of the tables, unless `text` is given
        std::optional<std::string> text;
        bool holding;
    } cases[] = {
        {"a file with the marker", "a\nkeep\n", true},
        {"a file without it", "a\n", false},
        {"the marker past the bytes searched", std::string(static_cast<std::size_t>(kBoundBytes), ' ') + marker, false},
        {"a symlink to another file", std::nullopt, false},
        {"a FIFO", std::nullopt, false},
        {"a folder", std::nullopt, false},
        {"nothing", std::nullopt, false},
    };
    for (const auto& c : cases) {
        if (c.text) {
            startOver();
            writeText(target, *c.text);
        } else if (!plant(c.what)) {
            continue;
        }
        const FileDescriptor folderFd = openFolder(folder.string(), false);
        EXPECT_EQ(isRegularFileHolding(folderFd.get(), "target", marker, kBoundBytes), c.holding) << c.what;
    }
}

// Going down from a base, a symlinked folder is refused at any step, and creating makes
// nothing through it.
TEST_F(CarefulFileTest, FoldersBelowABaseAreReachedWithoutSymlinks) {
    const struct {
        const char* what;
        std::function<void(const fs::path& base)> make;
        bool create;
        int errorNumber;  // 0: opened; a symlink is no folder to O_DIRECTORY | O_NOFOLLOW
    } cases[] = {
        {"folders that exist", [](const fs::path& b) { fs::create_directories(b / "a/b"); }, false, 0},
        {"folders made on the way", [](const fs::path&) {}, true, 0},
        {"a missing folder", [](const fs::path&) {}, false, ENOENT},
        {"a symlinked folder at the end",
         [this](const fs::path& b) {
             fs::create_directories(b / "a");
             fs::create_directories(root / "elsewhere");
             fs::create_directory_symlink(root / "elsewhere", b / "a/b");
         },
         true, ENOTDIR},
        {"a symlinked folder on the way down",
         [this](const fs::path& b) {
             fs::create_directories(root / "elsewhere");
             fs::create_directory_symlink(root / "elsewhere", b / "a");
         },
         true, ENOTDIR},
        {"a file on the way down",
         [](const fs::path& b) { writeText(b / "a", "x"); },
         true, ENOTDIR},
    };
    for (const auto& c : cases) {
        startOver();
        fs::remove_all(root / "elsewhere");
        c.make(folder);
        const FileDescriptor base = openFolder(folder.string(), false);
        ASSERT_TRUE(base.valid());
        const FileDescriptor below = openFolderBelow(base.get(), "a/b", c.create);
        EXPECT_EQ(below.valid(), c.errorNumber == 0) << c.what;
        EXPECT_EQ(below.errorNumber(), c.errorNumber) << c.what;
        if (below.valid()) {
            struct stat opened {};
            struct stat named {};
            ASSERT_EQ(::fstat(below.get(), &opened), 0);
            ASSERT_EQ(::lstat((folder / "a/b").c_str(), &named), 0) << c.what;
            EXPECT_EQ(opened.st_ino, named.st_ino) << c.what;
        }
        if (fs::exists(root / "elsewhere")) {
            EXPECT_TRUE(fs::is_empty(root / "elsewhere")) << c.what << ": nothing made through the link";
        }
    }
}

// A folder the user chose may be reached through a symlink, and is made when asked.
TEST_F(CarefulFileTest, AChosenFolderIsOpenedThroughLinksAndMadeWhenAsked) {
    startOver();
    fs::create_directory_symlink(folder, root / "linked");
    EXPECT_TRUE(openFolder((root / "linked").string(), false).valid());
    const FileDescriptor missing = openFolder((root / "new/deeper").string(), false);
    EXPECT_FALSE(missing.valid());
    EXPECT_EQ(missing.errorNumber(), ENOENT);
    EXPECT_TRUE(openFolder((root / "new/deeper").string(), true).valid());
    EXPECT_TRUE(fs::is_directory(root / "new/deeper"));
}

TEST(ContainingFolder, SplitsAPathIntoItsFolderAndTheNameWithin) {
    const struct {
        std::string path;
        std::string name;
    } cases[] = {
        {"/", ""},
        {"/etc/hostname", "hostname"},
        {"bare-name", "bare-name"},
        {"/etc/", ""},
    };
    for (const auto& c : cases) {
        const ContainingFolder place = openContainingFolder(c.path);
        EXPECT_TRUE(place.folder.valid()) << c.path;
        EXPECT_EQ(place.name, c.name) << c.path;
    }
    EXPECT_EQ(openContainingFolder("/no-such-folder/x").folder.errorNumber(), ENOENT);
}

}  // namespace
}  // namespace ombrix
