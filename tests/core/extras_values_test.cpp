/*
 * Checks how the extras dialog's settings go from stored text to control values and back.
 * loadExtras reads each key through a lookup that falls back to the key's default text, so bad or
 * out-of-range texts land on defaults, clamped fades or the primary monitor. monitorChoices gives
 * what the monitor control can show, which decides which stored monitors are kept. changedExtras
 * compares the loaded state with the chosen one and yields only the keys whose values differ, in
 * the dialog's order, so untouched texts that cannot be shown stay as stored.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "extras_values.h"

namespace ombrix {
namespace {

using Stored = std::map<std::string, std::string>;

// Serves loadExtras from an in-memory map, where a key absent from the map yields its defaultText.
// One known screen is assumed unless a case says otherwise.
ExtrasState loadFrom(const Stored& stored, int knownScreens = 1) {
    return loadExtras(
        [&](const SettingKey& key) {
            const auto found = stored.find(key.name);
            return found != stored.end() ? found->second : std::string(key.defaultText);
        },
        knownScreens);
}

// Switch indices follow the dialog's order used below: 0 AllFormats, 1 Shuffle, 2 Subfolders, 3
// SkipDamaged, 4 ShowFileName, 5 ColourProfiles.
ExtrasState switchedOn(std::size_t index) {
    ExtrasState state;
    state.switches.at(index) = true;
    return state;
}

TEST(ExtrasValues, MonitorChoicesOfferAtLeastFourScreens) {
    // 0 and -1 lead the list, then screens 1 up to the larger of four and the known count. So 0 or
    // 1 known screens still offer 1 to 4, and six known offer 1 to 6.
    EXPECT_EQ(monitorChoices(0), (std::vector<int>{0, -1, 1, 2, 3, 4}));
    EXPECT_EQ(monitorChoices(1), (std::vector<int>{0, -1, 1, 2, 3, 4}));
    EXPECT_EQ(monitorChoices(6), (std::vector<int>{0, -1, 1, 2, 3, 4, 5, 6}));
}

TEST(ExtrasValues, StoredTextsBecomeControlValues) {
    struct Case {
        const char* what;
        Stored stored;
        int knownScreens;
        ExtrasState shown;
    };
    ExtrasState monitor3;
    monitor3.monitor = 3;
    ExtrasState monitor6 = monitor3;
    monitor6.monitor = 6;
    ExtrasState underPointer;
    underPointer.monitor = -1;
    const auto fade = [](int ms) {
        ExtrasState state;
        state.fadeMs = ms;
        return state;
    };
    ExtrasState allOn;
    allOn.switches.fill(true);
    // Monitor 3 is kept with one known screen because 3 is among the offered 1 to 4. Monitor 6
    // needs six known screens and otherwise falls to the default, as do -2 and a non-number.
    const Case cases[] = {
        {"nothing stored: every default", {}, 1, ExtrasState{}},
        {"each switch on", {{"AllFormats", "1"}, {"Shuffle", "1"}, {"Subfolders", "1"}, {"SkipDamaged", "1"},
                            {"ShowFileName", "1"}, {"ColourProfiles", "1"}}, 1, allOn},
        {"a switch is on for any non-zero number, as the show reads it", {{"Shuffle", "2"}}, 1, switchedOn(1)},
        {"a negative switch is on too", {{"SkipDamaged", "-1"}}, 1, switchedOn(3)},
        {"blanks around a number are read", {{"Subfolders", " 1 "}}, 1, switchedOn(2)},
        {"a switch that is no number shows its default", {{"AllFormats", "yes"}}, 1, ExtrasState{}},
        {"a switch beyond 32 bits shows its default", {{"AllFormats", "99999999999"}}, 1, ExtrasState{}},
        {"Monitor 3 of one known screen: among the four offered", {{"Monitor", "3"}}, 1, monitor3},
        {"Monitor 6 when six screens are known", {{"Monitor", "6"}}, 6, monitor6},
        {"Monitor 6 when one screen is known: primary", {{"Monitor", "6"}}, 1, ExtrasState{}},
        {"Monitor under the pointer", {{"Monitor", "-1"}}, 1, underPointer},
        {"Monitor -2: primary", {{"Monitor", "-2"}}, 1, ExtrasState{}},
        {"Monitor that is no number: primary", {{"Monitor", "abc"}}, 1, ExtrasState{}},
        {"Fade 700", {{"Fade", "700"}}, 1, fade(700)},
        {"Fade off the spin box's step is shown as stored", {{"Fade", "150"}}, 1, fade(150)},
        {"Fade 5000 clamps to 2000", {{"Fade", "5000"}}, 1, fade(2000)},
        {"Fade -300 clamps to 0", {{"Fade", "-300"}}, 1, fade(0)},
        {"Fade that is a fraction shows 0", {{"Fade", "0.5"}}, 1, fade(0)},
    };
    for (const auto& c : cases) EXPECT_EQ(loadFrom(c.stored, c.knownScreens), c.shown) << c.what;
}

TEST(ExtrasValues, OnlyChangedControlsAreWritten) {
    struct Case {
        const char* what;
        Stored stored;
        void (*change)(ExtrasState&);
        KeyTexts written;
    };
    // A fade stored as 5000 loads as 2000 and a monitor stored as "abc" loads as the default, yet
    // leaving them untouched writes nothing. Changing only the fade writes Fade alone and keeps
    // the monitor's text.
    const Case cases[] = {
        {"nothing changed writes nothing", {{"Fade", "5000"}, {"Monitor", "abc"}}, [](ExtrasState&) {}, {}},
        {"a switch turned on", {}, [](ExtrasState& s) { s.switches[4] = true; }, {{"ShowFileName", "1"}}},
        {"a switch stored as 2 turned off", {{"Shuffle", "2"}}, [](ExtrasState& s) { s.switches[1] = false; },
         {{"Shuffle", "0"}}},
        {"a changed fade beside an unshowable monitor", {{"Monitor", "abc"}},
         [](ExtrasState& s) { s.fadeMs = 300; }, {{"Fade", "300"}}},
        {"a clamped fade moved down", {{"Fade", "5000"}}, [](ExtrasState& s) { s.fadeMs = 1900; }, {{"Fade", "1900"}}},
        {"a changed monitor", {{"Monitor", "9"}}, [](ExtrasState& s) { s.monitor = -1; }, {{"Monitor", "-1"}}},
        {"changed and changed back writes nothing", {},
         [](ExtrasState& s) {
             s.switches[0] = true;
             s.switches[0] = false;
         },
         {}},
        {"every control changed, in the dialog's order", {},
         [](ExtrasState& s) {
             s.switches.fill(true);
             s.monitor = 2;
             s.fadeMs = 2000;
         },
         {{"AllFormats", "1"}, {"Shuffle", "1"}, {"Subfolders", "1"}, {"SkipDamaged", "1"}, {"ShowFileName", "1"},
          {"ColourProfiles", "1"}, {"Monitor", "2"}, {"Fade", "2000"}}},
    };
    for (const auto& c : cases) {
        const ExtrasState loaded = loadFrom(c.stored);
        // The loaded state is the baseline and only final chosen values are compared, so a switch
        // turned on and back off counts as unchanged.
        ExtrasState chosen = loaded;
        c.change(chosen);
        EXPECT_EQ(changedExtras(loaded, chosen), c.written) << c.what;
    }
}

}  // namespace
}  // namespace ombrix
