/*
 * Turns stored setting texts into the extras dialog's control values and back. loadExtras reads
 * each key through the caller's readText and forces each value into something a control can show.
 * changedExtras compares the loaded state with the user's choices, so that OK writes back only the
 * keys whose control changed.
 */
#include "extras_values.h"

#include <algorithm>

#include "text_to_int.h"

namespace ombrix {

namespace {

// The stored whole number, or the key's own default when the text is none.
int storedNumber(const std::function<std::string(const SettingKey&)>& readText, const SettingKey& key) {
    const ParsedInt parsed = parseInt32(readText(key));
    // Falls back to the key's own defaultText, which must parse as a whole number.
    return parsed.value ? *parsed.value : *parseInt32(key.defaultText).value;
}

std::string decimal(int value) { return std::to_string(value); }

}  // namespace

std::vector<int> monitorChoices(int knownScreens) {
    std::vector<int> choices{kMonitorPrimary, kMonitorUnderPointer};
    // For example, two known screens still offer 1 to 4, giving the choices 0, -1, 1, 2, 3, 4.
    const int offered = std::max(knownScreens, kFewestOfferedScreens);
    for (int screen = 1; screen <= offered; ++screen) choices.push_back(screen);
    return choices;
}

ChoiceCaption monitorChoiceCaption(int value) {
    if (value == kMonitorPrimary) return {kMonitorPrimaryChoice, {}};
    if (value == kMonitorUnderPointer) return {kMonitorUnderPointerChoice, {}};
    return {kMonitorNumberPattern, {decimal(value)}};
}

ExtrasState loadExtras(const std::function<std::string(const SettingKey&)>& readText, int knownScreens) {
    ExtrasState state;
    for (std::size_t i = 0; i < kExtraSwitches.size(); ++i) state.switches[i] = storedNumber(readText, *kExtraSwitches[i]) != 0;
    const int monitor = storedNumber(readText, kMonitor);
    const std::vector<int> offered = monitorChoices(knownScreens);
    // A stored Monitor that is not offered, such as 7 with at most four screens, shows as the
    // primary screen.
    state.monitor = std::find(offered.begin(), offered.end(), monitor) != offered.end() ? monitor : kMonitorPrimary;
    // For example, a stored 5000 shows as 2000 and -3 shows as 0.
    state.fadeMs = std::clamp(storedNumber(readText, kFade), 0, kMaxFadeMs);
    return state;
}

KeyTexts changedExtras(const ExtrasState& loaded, const ExtrasState& chosen) {
    KeyTexts texts;
    for (std::size_t i = 0; i < kExtraSwitches.size(); ++i)
        if (chosen.switches[i] != loaded.switches[i])
            texts.emplace_back(kExtraSwitches[i]->name, decimal(chosen.switches[i] ? 1 : 0));
    if (chosen.monitor != loaded.monitor) texts.emplace_back(kMonitor.name, decimal(chosen.monitor));
    if (chosen.fadeMs != loaded.fadeMs) texts.emplace_back(kFade.name, decimal(chosen.fadeMs));
    return texts;
}

}  // namespace ombrix
