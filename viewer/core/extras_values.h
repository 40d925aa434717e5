#pragma once
// What the extras dialog shows for the stored opt-in keys, and which of them its OK writes back.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ini_text.h"
#include "opt_in_settings.h"
#include "user_texts.h"

namespace ombrix {

// The on/off keys, in the dialog's order: each a check box, 0 or 1.
inline constexpr std::array<const SettingKey*, 6> kExtraSwitches{&kAllFormats, &kShuffle,     &kSubfolders,
                                                                 &kSkipDamaged, &kShowFileName, &kColourProfiles};

// Each switch's caption and the line below it that says what it does, in the same order.
struct SwitchTexts {
    std::string_view caption;
    std::string_view hint;
};
inline constexpr std::array<SwitchTexts, kExtraSwitches.size()> kExtraSwitchTexts{{
    {kAllFormatsCaption, kAllFormatsHint},
    {kShuffleCaption, kShuffleHint},
    {kSubfoldersCaption, kSubfoldersHint},
    {kSkipDamagedCaption, kSkipDamagedHint},
    {kShowFileNameCaption, kShowFileNameHint},
    {kColourProfilesCaption, kColourProfilesHint},
}};

inline constexpr int kMonitorPrimary = 0;
inline constexpr int kMonitorUnderPointer = -1;
// Screens 1..4 are offered even where fewer are known, so that a choice for another desk can be made.
inline constexpr int kFewestOfferedScreens = 4;
inline constexpr int kMaxFadeMs = 2000;
inline constexpr int kFadeStepMs = 100;

struct ExtrasState {
    std::array<bool, kExtraSwitches.size()> switches{};
    int monitor = kMonitorPrimary;  // a value of monitorChoices
    int fadeMs = 0;                 // 0..kMaxFadeMs; 0 cuts

    bool operator==(const ExtrasState&) const = default;
};

// The Monitor values offered, in the dialog's order: primary, under the pointer, then 1..N
// for N the larger of `knownScreens` and kFewestOfferedScreens.
std::vector<int> monitorChoices(int knownScreens);

// A Monitor choice's caption: a user text's pattern and what fills its %1, so that a front
// end may translate the pattern.
struct ChoiceCaption {
    std::string_view pattern;
    std::vector<std::string> arguments;
};

// The caption of the Monitor value `value`: the primary screen, the one under the pointer,
// or "Screen N".
ChoiceCaption monitorChoiceCaption(int value);

// The controls' values for the stored texts `readText` gives (the key's default when absent).
// A switch is on for any non-zero whole number; a Monitor that is no offered choice shows as
// the primary screen; a Fade beyond 0..2000 is clamped; a text that is no whole number shows
// the key's default.
ExtrasState loadExtras(const std::function<std::string(const SettingKey&)>& readText, int knownScreens);

// The keys whose control the user changed from what `loaded` showed, as decimal texts; a key
// left alone keeps its stored text, even one the dialog could not show.
KeyTexts changedExtras(const ExtrasState& loaded, const ExtrasState& chosen);

}  // namespace ombrix
