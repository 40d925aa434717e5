#pragma once
// What the options dialog shows for the stored settings, and what its OK writes back.

#include <cstdint>
#include <string>
#include <string_view>

#include "fit.h"
#include "settings.h"

namespace ombrix {

inline constexpr int kMinDelaySeconds = 1;
inline constexpr int kMaxDelaySeconds = 30;
inline constexpr int kDelaySecondsWhenOff = 7;

struct OptionsState {
    bool shrinkLarge = true;
    bool loop = true;
    int smallAction = 0;  // 0, 1 or 2: the selected option
    bool autoCycle = true;
    int delaySeconds = kDelaySecondsWhenOff;
    std::int32_t backColor = 0;
};

// Reads the five keys (in table order) into control values. Stored values that the dialog
// never writes show what the show does with them: ShrinkLarge checked only for 1, Loop
// checked for any non-zero value, a SmallAction outside 0..2 as "leave alone", a Delay
// rounded half-to-even to seconds and clamped to 1..30.
OptionsState loadOptions(const SettingReader& read);

// Saves ShrinkLarge, Loop, SmallAction, Delay and BackColor together, as decimal texts.
void saveOptions(SettingsStore& store, const OptionsState& state);

// What a colour chooser gives when the user cancelled it.
inline constexpr std::int32_t kColourCancelled = -1;

// The swatch's colour after the colour chooser gave `chosen` for a swatch of `previous`: the
// chosen colour, or the previous one when the chooser was cancelled (turning it black would
// lose the colour unseen at the next OK).
std::int32_t swatchAfterChooser(std::int32_t previous, std::int32_t chosen);

// The delay label's wording, %1 standing for the seconds; a front end may translate it.
inline constexpr std::string_view kDelayLabelPattern = "&Delay: %1 seconds";

// The delay label's text for `seconds`: "&Delay: 7 seconds".
std::string delayLabel(int seconds);

}  // namespace ombrix
