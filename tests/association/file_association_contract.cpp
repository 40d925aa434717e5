// What every member of FileAssociation writes and removes, and when it raises; the same
// cases run against the in-memory registry and against the real Windows registry.

#include <gtest/gtest.h>

#include "file_association.h"
#include "registry_probe.h"
#include "verb_parents.h"

namespace ombrix {
namespace {

// Names of our own, so that a real registry's other keys are never touched.
const std::string kApp = "OmbrixTest.Folder";
const std::string kExtension = ".ombrixtest";
const std::string kVerb = "View in Slideshow";
// The verb's key path: application key, then shell, then the verb.
const std::string kVerbKey = kApp + "\\shell\\" + kVerb;
const std::string kCommand = "C:\\Tools\\Gallery\\Ombrix.exe \"%1\"";

// Each test gets a probe from makeProbe and a FileAssociation over the registry that the probe
// exposes. SetUp deletes both test keys, and TearDown repeats it, so a case never sees what an
// earlier one left.
class FileAssociationContract : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string& key : {kApp, kExtension}) probe->registry().deleteKeyTree(key);
    }
    void TearDown() override { SetUp(); }

    // Returns whether the call threw AssociationError. Such an error must also carry number 255
    // and the text "Key Doesn't Exist", checked as test failures. Any other exception leaves this
    // function.
    bool raises(const std::function<void()>& call) {
        try {
            call();
        } catch (const AssociationError& error) {
            EXPECT_EQ(error.number(), 255);
            EXPECT_STREQ(error.what(), "Key Doesn't Exist");
            return true;
        }
        return false;
    }

    // probe is declared before association, so it is built first, which association's initializer
    // needs for probe->registry().
    std::unique_ptr<RegistryProbe> probe = makeProbe();
    FileAssociation association{probe->registry()};
};

TEST_F(FileAssociationContract, AddVerbNoDefaultWritesTheCommandAndLeavesTheDefaultAction) {
    association.AddVerb(kApp, "Open", "x");
    association.AddVerbNoDefault(kApp, kVerb, kCommand);
    EXPECT_EQ(probe->value(kVerbKey + "\\command"), kCommand);
    // The default action is the shell key's default value, which still names Open.
    EXPECT_EQ(probe->value(kApp + "\\shell"), "Open");
}

TEST_F(FileAssociationContract, AddVerbAlsoMakesTheVerbTheDefaultAction) {
    association.AddVerb(kApp, kVerb, kCommand);
    EXPECT_EQ(probe->value(kVerbKey + "\\command"), kCommand);
    EXPECT_EQ(probe->value(kApp + "\\shell"), kVerb);
}

TEST_F(FileAssociationContract, AddingAgainOverwritesTheCommand) {
    association.AddVerbNoDefault(kApp, kVerb, kCommand);
    association.AddVerbNoDefault(kApp, kVerb, "D:\\Ombrix.exe \"%1\"");
    EXPECT_EQ(probe->value(kVerbKey + "\\command"), "D:\\Ombrix.exe \"%1\"");
}

TEST_F(FileAssociationContract, CreateWritesTheExtensionTypeAndIcon) {
    association.Create(kExtension, kApp, "Ombrix Test File", "C:\\icons.dll", -1);
    EXPECT_EQ(probe->value(kExtension), kApp);
    EXPECT_EQ(probe->value(kApp), "Ombrix Test File");
    // The icon value is the path, a comma and the index, and a negative index is written as it is.
    EXPECT_EQ(probe->value(kApp + "\\DefaultIcon"), "C:\\icons.dll,-1");
    association.Create(kExtension, kApp, "Ombrix Test File", "C:\\icons.dll", 0);
    EXPECT_EQ(probe->value(kApp + "\\DefaultIcon"), "C:\\icons.dll,0");
}

TEST_F(FileAssociationContract, DeleteWithAVerbRemovesOnlyTheVerb) {
    association.AddVerb(kApp, kVerb, kCommand);
    association.Delete(kExtension, kApp, kVerb);
    EXPECT_FALSE(probe->exists(kVerbKey + "\\command"));
    EXPECT_FALSE(probe->exists(kVerbKey));
    EXPECT_EQ(probe->value(kApp + "\\shell"), kVerb) << "the default action still names it";
}

TEST_F(FileAssociationContract, DeleteWithoutAVerbRemovesExtensionAndType) {
    association.Create(kExtension, kApp, "Ombrix Test File", "C:\\icons.dll", 0);
    association.AddVerb(kApp, kVerb, kCommand);
    association.Delete(kExtension, kApp);
    EXPECT_FALSE(probe->exists(kExtension));
    EXPECT_FALSE(probe->exists(kApp));
}

TEST_F(FileAssociationContract, DeletionsThatFailRaise255) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> call;
        bool raisesExpected;
        bool appKeyRemains;
    };
    // Deleting a missing extension raises yet keeps the application key that AddVerb made. An
    // extension pointing at a type key that was never made is deleted without error.
    const Case cases[] = {
        {"DeleteVerbOnly of a verb never added", [] {}, [&] { association.DeleteVerbOnly(kApp, kVerb); }, true, false},
        {"Delete with a verb never added", [] {}, [&] { association.Delete(kExtension, kApp, kVerb); }, true, false},
        {"Delete on a missing extension leaves the type alone", [&] { association.AddVerb(kApp, kVerb, kCommand); },
         [&] { association.Delete(kExtension, kApp); }, true, true},
        {"Delete with an extension but no type key is no error",
         [&] { probe->registry().writeDefaultValue(kExtension, kApp); },
         [&] { association.Delete(kExtension, kApp); }, false, false},
        {"DeleteVerbOnly twice: the second raises",
         [&] {
             association.AddVerbNoDefault(kApp, kVerb, kCommand);
             association.DeleteVerbOnly(kApp, kVerb);
         },
         [&] { association.DeleteVerbOnly(kApp, kVerb); }, true, true},
    };
    // SetUp is called again so that each case starts without either key.
    for (const auto& c : cases) {
        SetUp();
        c.prepare();
        EXPECT_EQ(raises(c.call), c.raisesExpected) << c.what;
        EXPECT_EQ(probe->exists(kApp), c.appKeyRemains) << c.what;
    }
}

TEST_F(FileAssociationContract, KeyNamesCompareWithoutLetterCase) {
    association.AddVerbNoDefault(kApp, kVerb, kCommand);
    // The registry matches key names without regard to letter case, so both the lookup and the
    // delete below find the key written in mixed case.
    EXPECT_EQ(probe->value("ombrixtest.folder\\SHELL\\view in slideshow\\Command"), kCommand);
    association.DeleteVerbOnly("OMBRIXTEST.FOLDER", "VIEW IN SLIDESHOW");
    EXPECT_FALSE(probe->exists(kVerbKey));
}

// After the verb goes, the shell and application keys the writes made go too, but only when
// nothing else is in them.
TEST_F(FileAssociationContract, UnusedVerbParentsGoAndUsedOnesStay) {
    const struct {
        const char* what;
        std::function<void()> prepare;
        bool shellRemains;
        bool appKeyRemains;
    } cases[] = {
        {"only the verb", [] {}, false, false},
        {"another verb", [&] { association.AddVerbNoDefault(kApp, "Other", kCommand); }, true, true},
        {"a default action", [&] { association.AddVerb(kApp, "Other", kCommand); }, true, true},
        {"a type name", [&] { probe->registry().writeDefaultValue(kApp, "Ombrix Test Folder"); }, false, true},
        {"an icon", [&] { probe->registry().writeDefaultValue(kApp + "\\DefaultIcon", "x.dll,0"); }, false, true},
    };
    for (const auto& c : cases) {
        SetUp();
        c.prepare();
        association.AddVerbNoDefault(kApp, kVerb, kCommand);
        association.DeleteVerbOnly(kApp, kVerb);
        // A remaining verb or default action keeps both the shell and application keys. A type
        // name or an icon keeps only the application key, so the empty shell key goes.
        EXPECT_TRUE(removeUnusedVerbParents(probe->registry(), kApp)) << c.what;
        EXPECT_EQ(probe->exists(kApp + "\\shell"), c.shellRemains) << c.what;
        EXPECT_EQ(probe->exists(kApp), c.appKeyRemains) << c.what;
        // It reports success again when there is nothing left to remove.
        EXPECT_TRUE(removeUnusedVerbParents(probe->registry(), kApp)) << c.what << ": a second time";
    }
}

}  // namespace
}  // namespace ombrix
