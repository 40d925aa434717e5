/*
 * Checks the conversion between stored integer settings and the options dialog's state.
 * loadOptions reads each SettingKey through a callback, and saveOptions writes decimal texts into
 * a MemorySettingsStore. swatchAfterChooser and delayLabel derive the colour swatch and the delay
 * text.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "options_values.h"

namespace ombrix {
namespace {

OptionsState loadFrom(std::map<std::string, std::int32_t> values) {
    return loadOptions([&](const SettingKey& key) {
        const auto found = values.find(key.name);
        // A key missing from the map falls back to its default text parsed as an integer, as an
        // empty store would.
        return found != values.end() ? found->second : std::stoi(key.defaultText);
    });
}

TEST(OptionsValues, AnEmptyStoreOpensWithTheDefaults) {
    const OptionsState state = loadFrom({});
    EXPECT_TRUE(state.shrinkLarge);
    EXPECT_TRUE(state.loop);
    EXPECT_EQ(state.smallAction, 0);
    EXPECT_TRUE(state.autoCycle);
    // The default Delay of 7000 ms shows as 7 seconds.
    EXPECT_EQ(state.delaySeconds, 7);
    EXPECT_EQ(state.backColor, 0);
}

TEST(OptionsValues, StoredValuesBecomeControlValues) {
    struct Case {
        const char* what;
        std::map<std::string, std::int32_t> stored;
        bool shrink;
        bool loop;
        int smallAction;
        bool autoCycle;
        int seconds;
    };
    // Delay is in milliseconds. 0 turns cycling off and leaves the seconds at 7. Any other value
    // is divided by 1000, rounded half to even and clamped to 1 through 30, so 2500 gives 2, 3500
    // gives 4 and 45000 gives 30.
    const Case cases[] = {
        {"delay off keeps the bar at 7", {{"Delay", 0}}, true, true, 0, false, 7},
        {"2500 ms rounds half to even", {{"Delay", 2500}}, true, true, 0, true, 2},
        {"3500 ms rounds half to even", {{"Delay", 3500}}, true, true, 0, true, 4},
        {"45000 ms clamps to 30", {{"Delay", 45000}}, true, true, 0, true, 30},
        {"-5 ms clamps to 1", {{"Delay", -5}}, true, true, 0, true, 1},
        {"SmallAction 7 shows leave alone", {{"SmallAction", 7}}, true, true, 0, true, 7},
        {"SmallAction 2", {{"SmallAction", 2}}, true, true, 2, true, 7},
        {"check state 2: shrink only for 1, loop for non-zero", {{"ShrinkLarge", 2}, {"Loop", 2}}, false, true, 0,
         true, 7},
        {"both off", {{"ShrinkLarge", 0}, {"Loop", 0}}, false, false, 0, true, 7},
    };
    for (const auto& c : cases) {
        const OptionsState state = loadFrom(c.stored);
        EXPECT_EQ(state.shrinkLarge, c.shrink) << c.what;
        EXPECT_EQ(state.loop, c.loop) << c.what;
        EXPECT_EQ(state.smallAction, c.smallAction) << c.what;
        EXPECT_EQ(state.autoCycle, c.autoCycle) << c.what;
        EXPECT_EQ(state.delaySeconds, c.seconds) << c.what;
    }
}

TEST(OptionsValues, SaveWritesAllFiveKeysAsDecimalTexts) {
    MemorySettingsStore store;
    saveOptions(store, OptionsState{});
    const std::map<std::string, std::string, std::less<>> expected{{"ShrinkLarge", "1"}, {"Loop", "1"}, {"SmallAction", "0"},
                                              {"Delay", "7000"}, {"BackColor", "0"}};
    EXPECT_EQ(store.values(), expected);

    OptionsState off;
    off.autoCycle = false;
    off.delaySeconds = 12;
    off.backColor = 255;
    saveOptions(store, off);
    EXPECT_EQ(store.values().at("Delay"), "0") << "cycling off saves 0 whatever the bar shows";
    EXPECT_EQ(store.values().at("BackColor"), "255");
}

TEST(OptionsValues, TheSwatchTakesTheChosenColourAndKeepsItsOwnOnCancel) {
    struct Case {
        std::int32_t previous;
        std::int32_t chosen;
        std::int32_t expected;
    };
    // kColourCancelled marks a closed chooser, which keeps the previous colour. Any real colour, 0
    // included, replaces it.
    const Case cases[] = {
        {255, 0x030201, 0x030201}, {255, 0, 0}, {255, kColourCancelled, 255}, {0, kColourCancelled, 0},
        {0xFFFFFF, kColourCancelled, 0xFFFFFF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(swatchAfterChooser(c.previous, c.chosen), c.expected) << c.previous << " then " << c.chosen;
}

TEST(OptionsValues, DelayLabel) { EXPECT_EQ(delayLabel(7), "&Delay: 7 seconds"); }

}  // namespace
}  // namespace ombrix
