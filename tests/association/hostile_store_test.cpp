// The Linux store among files it did not make: FIFOs, devices, planted symlinks, a
// tampered list and a user's own files at the published paths.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "desktop_publisher.h"
#include "desktop_store.h"
#include "file_association.h"
#include "store_fixture.h"

namespace fs = std::filesystem;

namespace ombrix {
namespace {

const std::string kVerb = "View in Slideshow";
const std::string kCommand = "/opt/Ombrix \"%1\"";
const std::string kStem = "ombrix-view-in-slideshow-fb0d832b";
const std::vector<std::string> kPublished{
    "file-manager/actions/" + kStem + ".desktop", "kio/servicemenus/" + kStem + ".desktop",
    "kservices5/ServiceMenus/" + kStem + ".desktop", "nautilus/scripts/View in Slideshow",
    "nemo/actions/" + kStem + ".nemo_action",
};

using HostileStoreTest = StoreFixture;

// The verb, and another one that keeps the store from emptying when the verb goes.
void attachTwo(const fs::path& dataHome) {
    DesktopStore store(dataHome);
    FileAssociation(store).AddVerbNoDefault("Folder", kVerb, kCommand);
    FileAssociation(store).AddVerbNoDefault("Folder", "Other", kCommand);
}

// A file of someone else's, with its content and mode, to check that nothing touched it.
struct Victim {
    fs::path path;
    void plant() const {
        std::ofstream(path) << "keep";
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    }
    bool untouched() const {
        return readText(path) == "keep" &&
               fs::status(path).permissions() == (fs::perms::owner_read | fs::perms::owner_write);
    }
};

// In a child with a time and memory limit, so that a hang or an endless read fails the case
// instead of the run: the store refuses the file at once, naming it, and publishes nothing.
TEST_F(HostileStoreTest, AStoreOrListThatIsNoRegularFileIsRefusedAtOnce) {
    struct Case {
        const char* what;
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"FIFO store", "classes.reg", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }},
        {"FIFO list", "published.list", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }},
        {"store symlinked to /dev/zero", "classes.reg", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"list symlinked to /dev/zero", "published.list",
         [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
        {"store of 5 MiB", "classes.reg", [](const fs::path& p) {
             std::ofstream{p};
             fs::resize_file(p, 5 << 20);
         }},
    };
    for (const auto& c : cases) {
        SetUp();
        const fs::path file = data() / "Ombrix" / c.name;
        fs::create_directories(file.parent_path());
        c.make(file);
        const auto refused = [&](auto change) {
            ::alarm(10);
            const rlimit memory{256 << 20, 256 << 20};
            ::setrlimit(RLIMIT_AS, &memory);
            DesktopStore store(data());
            const std::string report = change(store);
            std::exit(report.find(file.string()) != std::string::npos ? 0 : 1);
        };
        EXPECT_EXIT(refused([&](DesktopStore& store) {
                        FileAssociation(store).AddVerbNoDefault("Folder", kVerb, kCommand);
                        return store.problems().empty() ? std::string() : store.problems().front();
                    }),
                    ::testing::ExitedWithCode(0), "")
            << c.what << ": attach";
        EXPECT_EXIT(refused([&](DesktopStore& store) {
                        try {
                            FileAssociation(store).DeleteVerbOnly("Folder", kVerb);
                        } catch (const AssociationError& error) {
                            return std::string(error.what());
                        }
                        return std::string();
                    }),
                    ::testing::ExitedWithCode(0), "")
            << c.what << ": detach";
        for (const std::string& path : kPublished) EXPECT_FALSE(fs::exists(data() / path)) << c.what << ": " << path;
    }
}

TEST_F(HostileStoreTest, SymlinksPlantedAtTemporaryNamesAreNotFollowed) {
    const Victim victim{root / "victim"};
    for (const std::string& planted : std::vector<std::string>{"Ombrix/classes.reg.new", "Ombrix/published.list.new",
                                       "kio/servicemenus/" + kStem + ".desktop.new",
                                       "nemo/actions/" + kStem + ".nemo_action.new",
                                       "nautilus/scripts/View in Slideshow.new",
                                       // Named as the store names its new files: not swept either.
                                       "Ombrix/.classes.reg.tmp-0123456789ab",
                                       "nemo/actions/." + kStem + ".nemo_action.tmp-0123456789ab",
                                       "nautilus/scripts/.View in Slideshow.tmp-0123456789ab"}) {
        SetUp();
        victim.plant();
        fs::create_directories((data() / planted).parent_path());
        fs::create_symlink(victim.path, data() / planted);
        DesktopStore store(data());
        FileAssociation(store).AddVerbNoDefault("Folder", kVerb, kCommand);
        EXPECT_TRUE(store.problems().empty()) << planted;
        EXPECT_TRUE(victim.untouched()) << planted;
        for (const std::string& path : kPublished) EXPECT_TRUE(fs::is_regular_file(data() / path)) << planted;
        FileAssociation(store).DeleteVerbOnly("Folder", kVerb);
        EXPECT_TRUE(victim.untouched()) << planted;
        EXPECT_TRUE(fs::is_symlink(data() / planted)) << planted;
    }
}

// A user's own file, a symlink or a symlinked folder where a verb would be published: attach
// reports it, naming what stands there, and changes nothing at all (not even a lock file is
// left); detach later leaves it too.
TEST_F(HostileStoreTest, AttachNeverReplacesWhatItDidNotWrite) {
    const Victim victim{root / "victim"};
    struct Case {
        std::string what;
        std::function<void()> plant;
        fs::path untouched;
        std::string reason;
    };
    std::vector<Case> cases;
    for (const std::string& path : kPublished) {
        cases.push_back({"own file at " + path, [this, path] {
                             fs::create_directories((data() / path).parent_path());
                             Victim{data() / path}.plant();
                         },
                         data() / path, "a file OmbrixAttach did not write stands there"});
        cases.push_back({"symlink at " + path, [this, path, victim] {
                             victim.plant();
                             fs::create_directories((data() / path).parent_path());
                             fs::create_symlink(victim.path, data() / path);
                         },
                         victim.path, (data() / path).string() + " is a symbolic link"});
    }
    cases.push_back({"symlinked folder", [this] {
                         fs::create_directories(root / "elsewhere");
                         Victim{root / "elsewhere" / (kStem + ".desktop")}.plant();
                         fs::create_directories(data() / "kio");
                         fs::create_symlink(root / "elsewhere", data() / "kio/servicemenus");
                     },
                     root / "elsewhere" / (kStem + ".desktop"),
                     (data() / "kio/servicemenus").string() + " is a symbolic link"});
    for (const Case& c : cases) {
        SetUp();
        c.plant();
        const auto before = filesBelow(data());
        DesktopStore store(data());
        FileAssociation association(store);
        association.AddVerbNoDefault("Folder", kVerb, kCommand);
        ASSERT_FALSE(store.problems().empty()) << c.what;
        EXPECT_NE(store.problems().front().find(c.reason), std::string::npos) << store.problems().front();
        EXPECT_TRUE(Victim{c.untouched}.untouched()) << c.what;
        EXPECT_EQ(filesBelow(data()), before) << c.what;
        EXPECT_FALSE(fs::exists(data() / "Ombrix")) << c.what << ": the store's folder made for nothing";
        EXPECT_THROW(association.DeleteVerbOnly("Folder", kVerb), AssociationError) << c.what;
        EXPECT_TRUE(Victim{c.untouched}.untouched()) << c.what;
    }
}

// Detach removes only files of the shape it publishes, carrying its mark, in its folders,
// reached without a symlink, whatever the list names.
TEST_F(HostileStoreTest, ATamperedListDeletesNothingElse) {
    struct Case {
        std::string listed;
        std::function<fs::path(const fs::path&)> plant;  // the file that must survive
    };
    const auto ownFile = [](const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "keep";
        return file;
    };
    const Case cases[] = {
        {"applications/user.desktop", [&](const fs::path& d) { return ownFile(d / "applications/user.desktop"); }},
        {"Ombrix/classes.reg", [](const fs::path& d) { return d / "Ombrix/classes.reg"; }},
        {"nautilus/scripts/My Script", [&](const fs::path& d) { return ownFile(d / "nautilus/scripts/My Script"); }},
        {"kio/servicemenus/ombrix-mine-00000000.desktop",
         [&](const fs::path& d) { return ownFile(d / "kio/servicemenus/ombrix-mine-00000000.desktop"); }},
        {"../outside", [&](const fs::path& d) { return ownFile(d.parent_path() / "outside"); }},
        {"../outside.txt",  // even carrying our mark, a file of no published shape stays
         [](const fs::path& d) {
             const fs::path file = d.parent_path() / "outside.txt";
             std::ofstream(file) << kPublishedMarker << "\nkeep\n";
             return file;
         }},
        {"nemo/actions/" + kStem + ".nemo_action",  // a symlinked subfolder holding a copy of ours
         [&](const fs::path& d) {
             fs::create_directories(d.parent_path() / "elsewhere");
             fs::copy_file(d / "nemo/actions" / (kStem + ".nemo_action"),
                           d.parent_path() / "elsewhere" / (kStem + ".nemo_action"));
             fs::remove_all(d / "nemo/actions");
             fs::create_symlink(d.parent_path() / "elsewhere", d / "nemo/actions");
             return d.parent_path() / "elsewhere" / (kStem + ".nemo_action");
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        attachTwo(data());
        const fs::path survivor = c.plant(data());
        std::ofstream(data() / "Ombrix/published.list", std::ios::app) << c.listed << "\n";
        DesktopStore store(data());
        FileAssociation(store).DeleteVerbOnly("Folder", kVerb);
        EXPECT_TRUE(fs::exists(survivor)) << c.listed;
    }
}

// A user's own file that only mentions our marker (quoted in a comment, further down, with
// more on its line) is theirs: attach does not replace it, and detach, after the user put
// it where ours stood, leaves it.
TEST_F(HostileStoreTest, AFileMentioningTheMarkerElsewhereIsNotOurs) {
    const std::string marker = kPublishedMarker;
    const std::string mentions[] = {
        "#!/bin/sh\n# adapted from the one that said \"" + marker + "\"\nexec my-viewer \"$1\"\n",
        "#!/bin/sh\nexec my-viewer \"$1\"\n" + marker + "\n",
        "#!/bin/sh\n" + marker + " (and then I changed it)\nexec my-viewer \"$1\"\n",
        "[Desktop Entry]\n# " + marker + "\nType=Service\n",
        "  " + marker + "\n[Desktop Entry]\n",
        marker + " mine now\n[Desktop Entry]\n",
        "#!/bin/sh " + marker + "\n",
    };
    for (const std::string& path : kPublished) {
        for (const std::string& mine : mentions) {
            const std::string what = path + " holding: " + mine;
            SetUp();
            fs::create_directories((data() / path).parent_path());
            std::ofstream(data() / path) << mine;
            {
                DesktopStore store(data());
                FileAssociation(store).AddVerbNoDefault("Folder", kVerb, kCommand);
                ASSERT_FALSE(store.problems().empty()) << what;
                EXPECT_NE(store.problems().front().find("did not write"), std::string::npos) << what;
            }
            EXPECT_EQ(readText(data() / path), mine) << what << ": attach";

            SetUp();
            attachTwo(data());
            std::ofstream(data() / path) << mine;
            DesktopStore store(data());
            FileAssociation(store).DeleteVerbOnly("Folder", kVerb);
            EXPECT_EQ(readText(data() / path), mine) << what << ": detach";
        }
    }
}

}  // namespace
}  // namespace ombrix
