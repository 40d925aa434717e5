#pragma once
// What every settings store does, written once as typed cases over a harness; each
// platform's store test defines its harness and runs the cases with
//   INSTANTIATE_TYPED_TEST_SUITE_P(Name, SettingsStoreContract, ItsHarness);
// Include it in one file per test program: it defines the cases.
//
// A harness owns a store on an entry of its own, absent when the harness is made, and offers
//   SettingsStore& store();
//   void writeElsewhere(const std::string& key, const std::string& text);  // as a hand edit would
//   void spoil(const std::string& key);  // stores `key` so that no store may take it for text
//   bool entryExists() const;            // whether anything of the entry is left
//   std::string place() const;           // what a report about a spoiled `Delay` names

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app_error.h"
#include "error_of.h"
#include "options_values.h"
#include "settings.h"

namespace ombrix::test {

template <typename Harness>
class SettingsStoreContract : public ::testing::Test {
protected:
    static std::string fiveTexts(const SettingsStore& store) {
        std::string texts;
        for (const SettingKey& key : {kShrinkLarge, kLoop, kSmallAction, kDelay, kBackColor})
            texts += store.read(key.name, "absent") + " ";
        return texts;
    }

    Harness harness;
    SettingsStore& store = harness.store();
};

TYPED_TEST_SUITE_P(SettingsStoreContract);

TYPED_TEST_P(SettingsStoreContract, AnEmptyStoreReadsTheDefaultsAndCreatesNothing) {
    EXPECT_EQ(readSetting(this->store, kShrinkLarge), 1);
    EXPECT_EQ(readSetting(this->store, kLoop), 1);
    EXPECT_EQ(readSetting(this->store, kSmallAction), 0);
    EXPECT_EQ(readSetting(this->store, kDelay), 7000);
    EXPECT_EQ(readSetting(this->store, kBackColor), 0);
    EXPECT_EQ(this->store.read("NoSuchKey", "given"), "given");
    EXPECT_FALSE(this->harness.entryExists()) << "reading creates nothing";
}

TYPED_TEST_P(SettingsStoreContract, WhatIsSavedIsReadBackAndReplacedByTheNextSave) {
    OptionsState state;
    state.shrinkLarge = false;
    state.loop = false;
    state.smallAction = 2;
    state.delaySeconds = 3;
    state.backColor = 255;
    saveOptions(this->store, state);
    EXPECT_EQ(this->fiveTexts(this->store), "0 0 2 3000 255 ");
    saveSetting(this->store, kDelay, 2500);
    EXPECT_EQ(readSetting(this->store, kDelay), 2500);
    EXPECT_EQ(readSetting(this->store, kBackColor), 255) << "a save leaves the other keys";
    this->store.save("Caf\xc3\xa9", "\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80");
    EXPECT_EQ(this->store.read("Caf\xc3\xa9", ""), "\xc3\xa9t\xc3\xa9 \xf0\x9f\x98\x80") << "UTF-8 keys and texts";
}

TYPED_TEST_P(SettingsStoreContract, AChangeMadeElsewhereIsSeenAtTheNextRead) {
    saveSetting(this->store, kLoop, 0);
    EXPECT_EQ(readSetting(this->store, kLoop), 0);
    this->harness.writeElsewhere("Loop", "5");
    EXPECT_EQ(readSetting(this->store, kLoop), 5);
}

TYPED_TEST_P(SettingsStoreContract, ABadStoredTextEndsWithTheKeyNamed) {
    saveSetting(this->store, kDelay, 0);
    this->harness.writeElsewhere("Delay", "soon");
    const AppError error = errorOf([&] { readSetting(this->store, kDelay); });
    EXPECT_EQ(error.number(), ErrorNumber::kTypeMismatch);
    EXPECT_NE(std::string(error.what()).find("Delay"), std::string::npos) << error.what();
}

TYPED_TEST_P(SettingsStoreContract, DeleteApplicationRemovesEverythingAndTheDefaultsReturn) {
    saveSetting(this->store, kSmallAction, 2);
    this->store.deleteApplication();
    EXPECT_FALSE(this->harness.entryExists());
    EXPECT_EQ(readSetting(this->store, kSmallAction), 0);
    EXPECT_NO_THROW(this->store.deleteApplication()) << "an absent entry is not a failure";
}

// A stored entry that cannot be read is reported naming it, never read as the default,
// and no save replaces it.
TYPED_TEST_P(SettingsStoreContract, ASpoiledEntryIsReportedAndLeftAsItIs) {
    saveSetting(this->store, kDelay, 2000);
    this->harness.spoil("Delay");
    const auto expectReported = [&](const char* when) {
        const AppError error = errorOf([&] { readSetting(this->store, kDelay); });
        EXPECT_EQ(error.number(), ErrorNumber::kPathFileAccess) << when;
        EXPECT_NE(std::string(error.what()).find(this->harness.place()), std::string::npos) << error.what();
    };
    expectReported("at the first read");
    const AppError error = errorOf([&] { saveOptions(this->store, OptionsState{}); });
    EXPECT_EQ(error.number(), ErrorNumber::kPathFileAccess);
    expectReported("after a refused save");
}

REGISTER_TYPED_TEST_SUITE_P(SettingsStoreContract, AnEmptyStoreReadsTheDefaultsAndCreatesNothing,
                            WhatIsSavedIsReadBackAndReplacedByTheNextSave, AChangeMadeElsewhereIsSeenAtTheNextRead,
                            ABadStoredTextEndsWithTheKeyNamed, DeleteApplicationRemovesEverythingAndTheDefaultsReturn,
                            ASpoiledEntryIsReportedAndLeftAsItIs);

}  // namespace ombrix::test
