/*
 * Runs FileAssociation over a DesktopStore rooted in the fixture's data folder, then checks the
 * files it leaves there. These are the store's records under Ombrix/ and one published entry for
 * each file manager. The tests cover what detaching removes and what it keeps. They also check
 * that key names match without case across separate store objects, and that refused commands and
 * tampered list lines change nothing.
 */
#include <gtest/gtest.h>

#include "desktop_store.h"
#include "file_association.h"
#include "store_fixture.h"

namespace fs = std::filesystem;

namespace ombrix {
namespace {

const std::string kVerb = "View in Slideshow";

using DesktopStoreTest = StoreFixture;

// One verb on Folder yields three record files in Ombrix/ plus one entry each for the file
// manager, KIO, kservices5, Nautilus and Nemo. Every name except the Nautilus script carries the
// same stem.
TEST_F(DesktopStoreTest, AVerbOnFoldersIsPublishedForEveryFileManager) {
    DesktopStore store(data());
    FileAssociation(store).AddVerbNoDefault("Folder", kVerb, "\"/opt/my apps/Ombrix\" \"%1\"");
    EXPECT_TRUE(store.problems().empty());
    const std::vector<std::string> expected{
        "Ombrix/classes.reg",
        "Ombrix/folders.list",
        "Ombrix/published.list",
        "file-manager/actions/ombrix-view-in-slideshow-fb0d832b.desktop",
        "kio/servicemenus/ombrix-view-in-slideshow-fb0d832b.desktop",
        "kservices5/ServiceMenus/ombrix-view-in-slideshow-fb0d832b.desktop",
        "nautilus/scripts/View in Slideshow",
        "nemo/actions/ombrix-view-in-slideshow-fb0d832b.nemo_action",
    };
    EXPECT_EQ(filesBelow(data()), expected);

    // expected[4] is the KDE service menu under kio/servicemenus.
    const std::string menu = readText(data() / expected[4]);
    EXPECT_NE(menu.find("Name=View in Slideshow\n"), std::string::npos);
    // The desktop entry keeps the program as one double-quoted word and puts the %f field code in
    // place of "%1".
    EXPECT_NE(menu.find("Exec=\"/opt/my apps/Ombrix\" %f\n"), std::string::npos);
    EXPECT_NE(menu.find("MimeType=inode/directory;"), std::string::npos);
    EXPECT_NE((fs::status(data() / expected[4]).permissions() & fs::perms::owner_exec), fs::perms::none)
        << "KDE runs only executable service menus";
    // The Nemo action single-quotes the program and takes %F. The Nautilus script is a shell
    // script that execs the program with its first argument.
    EXPECT_NE(readText(data() / expected[7]).find("Exec='/opt/my apps/Ombrix' %F\n"), std::string::npos);
    EXPECT_NE(readText(data() / expected[6]).find("exec '/opt/my apps/Ombrix' \"$1\"\n"), std::string::npos);
}

TEST_F(DesktopStoreTest, DeletingTheVerbRemovesEveryPublishedFile) {
    DesktopStore store(data());
    FileAssociation association(store);
    association.AddVerbNoDefault("Folder", kVerb, "/opt/Ombrix \"%1\"");
    association.AddVerbNoDefault("Folder", "Other", "/opt/Other \"%1\"");
    // Both the application key and the verb are matched without case. Only the files made for this
    // verb go, and the Other verb's script stays.
    association.DeleteVerbOnly("FOLDER", "view in slideshow");
    for (const std::string& file : filesBelow(data()))
        EXPECT_EQ(file.find("view-in-slideshow"), std::string::npos) << file;
    EXPECT_FALSE(fs::exists(data() / "nautilus/scripts/View in Slideshow"));
    EXPECT_TRUE(fs::exists(data() / "nautilus/scripts/Other"));
    // The verb is already gone, so deleting it again raises AssociationError.
    EXPECT_THROW(association.DeleteVerbOnly("Folder", kVerb), AssociationError);
}

// The store's own files go with its last value; its folder too, unless someone else's
// file is in it.
TEST_F(DesktopStoreTest, DetachingTheLastVerbRemovesTheStoreAndItsFolder) {
    struct Case {
        const char* what;
        const char* otherVerb;
        const char* foreignFile;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"nothing else", nullptr, nullptr, {}},
        {"a file of someone else's", nullptr, "Ombrix/notes.txt", {"Ombrix/notes.txt"}},
        {"another verb", "Other", nullptr,
         {"Ombrix/classes.reg", "Ombrix/folders.list", "Ombrix/published.list",
          "nautilus/scripts/Other"}},
    };
    for (const Case& c : cases) {
        // SetUp runs again for each case, as it would before a separate test.
        SetUp();
        DesktopStore store(data());
        FileAssociation association(store);
        association.AddVerbNoDefault("Folder", kVerb, "/opt/Ombrix \"%1\"");
        if (c.otherVerb) association.AddVerbNoDefault("Folder", c.otherVerb, "/opt/Ombrix \"%1\"");
        // A file the store did not write keeps the Ombrix folder alive after the store's own
        // records are removed.
        if (c.foreignFile) std::ofstream(data() / c.foreignFile) << "keep";
        association.DeleteVerbOnly("Folder", kVerb);
        EXPECT_TRUE(store.problems().empty()) << c.what;
        std::vector<std::string> left;
        for (const std::string& file : filesBelow(data()))
            if (file.rfind("Ombrix/", 0) == 0 || file.rfind("nautilus/", 0) == 0) left.push_back(file);
        EXPECT_EQ(left, c.left) << c.what;
        // The Ombrix folder survives exactly when another verb or a foreign file is still in it.
        EXPECT_EQ(fs::exists(data() / "Ombrix"), c.otherVerb || c.foreignFile) << c.what;
    }
}

// Every folder below the data folder (symlinks not followed), sorted.
std::vector<std::string> foldersBelow(const fs::path& root) {
    std::vector<std::string> folders;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_directory() && !entry.is_symlink()) folders.push_back(fs::relative(entry.path(), root).string());
    std::sort(folders.begin(), folders.end());
    return folders;
}

// The last verb's removal takes the published folders the store made, once empty, and the
// temporary files killed changes left; a folder that was there before, one holding a file of
// someone else's, and anything a tampered record names stay.
TEST_F(DesktopStoreTest, DetachingRemovesTheFoldersItMadeAndItsStrayTemporaries) {
    const std::string stem = "ombrix-view-in-slideshow-fb0d832b";
    struct Case {
        const char* what;
        std::vector<std::string> before;  // folders there before attach
        std::vector<std::string> after;   // files put there between attach and detach
        std::vector<std::string> left;    // folders left after detach
    };
    // A stray temporary is a dot-prefixed published name followed by .tmp- and twelve hex digits,
    // and those are swept. The .tmp-0000 name does not match, so it and its folders stay. In the
    // tampered case the Ombrix folder, though made beforehand, goes with the store, while
    // applications stays.
    const Case cases[] = {
        {"nothing else", {}, {}, {}},
        {"folders of the user's", {"nemo/actions", "kio"}, {}, {"kio", "nemo", "nemo/actions"}},
        {"a file of someone else's", {}, {"nautilus/scripts/mine"}, {"nautilus", "nautilus/scripts"}},
        {"stray temporaries",
         {},
         {"Ombrix/.classes.reg.tmp-0123456789ab", "Ombrix/.published.list.tmp-0123456789ab",
          "nemo/actions/." + stem + ".nemo_action.tmp-00000000000f",
          "nautilus/scripts/.View in Slideshow.tmp-abcdefabcdef"},
         {}},
        {"a file that only looks like a stray",
         {},
         {"nemo/actions/." + stem + ".nemo_action.tmp-0000"},
         {"nemo", "nemo/actions"}},
        {"a tampered record",
         {"applications", "Ombrix"},
         {"Ombrix/folders.list"},
         {"applications"}},
    };
    for (const Case& c : cases) {
        SetUp();
        for (const std::string& folder : c.before) fs::create_directories(data() / folder);
        DesktopStore store(data());
        FileAssociation association(store);
        association.AddVerbNoDefault("Folder", kVerb, "/opt/Ombrix \"%1\"");
        for (const std::string& file : c.after) {
            // The appended lines name a folder the user already had, "..", an absolute path, a
            // path that climbs back into applications, and an empty line; the detach must remove
            // none of them.
            if (file == "Ombrix/folders.list")
                std::ofstream(data() / file, std::ios::app) << "applications\n..\n/tmp\nnemo/../applications\n\n";
            else
                std::ofstream(data() / file) << "keep";
        }
        association.DeleteVerbOnly("Folder", kVerb);
        EXPECT_TRUE(store.problems().empty()) << c.what << ": " << store.problems().front();
        EXPECT_EQ(foldersBelow(data()), c.left) << c.what;
        // The data folder itself stays, even when everything below it goes.
        EXPECT_TRUE(fs::exists(data())) << c.what;
    }
}

TEST_F(DesktopStoreTest, TheStoreOutlivesTheObjectAndComparesNamesWithoutCase) {
    // The unique_ptr and its store die at the end of this full expression, so the second store
    // must read what the first one saved. The lookup also uses different letter case from the
    // write.
    FileAssociation(*std::make_unique<DesktopStore>(data())).AddVerbNoDefault("Folder", kVerb, "/a/Ombrix \"%1\"");
    DesktopStore later(data());
    EXPECT_EQ(later.load().defaultValue("folder\\SHELL\\view in slideshow\\command"), "/a/Ombrix \"%1\"");
}

// Refused before anything is made: no store, no list, no lock, not even the store's folder;
// and a store that already holds another verb keeps exactly what it held.
TEST_F(DesktopStoreTest, HostileCommandsAreStoredAndPublishedNowhere) {
    // None of these commands can be expressed by the quoting rules: a line break, a % in the
    // program path, an unbalanced quote, or a field code inside a word.
    for (const char* command : {"/opt/new\nline/Ombrix \"%1\"", "/opt/50%/Ombrix \"%1\"", "\"/opt/unbalanced \"%1\"",
                                "/opt/Ombrix --dir=%1", "/opt/100%(id)/Ombrix \"%1\""}) {
        SetUp();
        {
            DesktopStore store(data());
            FileAssociation(store).AddVerbNoDefault("Folder", kVerb, command);
            EXPECT_FALSE(store.problems().empty()) << command;
            EXPECT_FALSE(fs::exists(data() / "Ombrix")) << command;
            EXPECT_TRUE(filesBelow(data()).empty()) << command;
        }
        // Second round: a store that already holds the Other verb must keep every file, and
        // classes.reg byte for byte, when the refused attach runs.
        FileAssociation(*std::make_unique<DesktopStore>(data())).AddVerbNoDefault("Folder", "Other", "/a/Ombrix \"%1\"");
        const auto before = filesBelow(data());
        const std::string storeBefore = readText(data() / "Ombrix/classes.reg");
        DesktopStore store(data());
        FileAssociation(store).AddVerbNoDefault("Folder", kVerb, command);
        EXPECT_FALSE(store.problems().empty()) << command;
        EXPECT_EQ(filesBelow(data()), before) << command;
        EXPECT_EQ(readText(data() / "Ombrix/classes.reg"), storeBefore) << command;
    }
}

TEST_F(DesktopStoreTest, NoNameOrManifestLineReachesOutsideTheDataFolder) {
    std::ofstream(root / "outside.txt") << "keep";
    fs::create_directories(data() / "Ombrix");
    // The list is seeded with one line that climbs out of the data folder and one absolute path to
    // the same outside file, and the verb name itself climbs too.
    std::ofstream(data() / "Ombrix/published.list") << "../outside.txt\n" << (root / "outside.txt").string() << "\n";
    DesktopStore store(data());
    FileAssociation(store).AddVerbNoDefault("Folder", "../../evil", "/opt/Ombrix \"%1\"");
    EXPECT_TRUE(fs::exists(root / "outside.txt"));
    // The names are relative to root, so anything other than outside.txt must lie under data/.
    for (const std::string& file : filesBelow(root))
        EXPECT_TRUE(file == "outside.txt" || file.rfind("data/", 0) == 0) << file;
    EXPECT_FALSE(fs::exists(data() / "nautilus/scripts")) << "a verb with a slash gets no script";
}

}  // namespace
}  // namespace ombrix
