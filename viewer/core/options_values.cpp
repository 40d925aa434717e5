/*
 * Converts between stored setting values and the options dialog's control values. loadOptions
 * reads through a SettingReader and folds odd stored values into ones the controls can show.
 * saveOptions writes every field back in one saveAll call. The delay is stored in milliseconds but
 * shown in whole seconds.
 */
#include "options_values.h"

#include <algorithm>
#include <cmath>

#include "text_pattern.h"

namespace ombrix {

namespace {

constexpr int kMillisecondsPerSecond = 1000;

int delayToSeconds(std::int32_t delayMs) {
    // nearbyint in the default rounding mode rounds half to even: 2500 ms gives 2 seconds, 3500 ms
    // gives 4.
    const double seconds = std::nearbyint(static_cast<double>(delayMs) / kMillisecondsPerSecond);
    return static_cast<int>(std::clamp(seconds, double{kMinDelaySeconds}, double{kMaxDelaySeconds}));
}

}  // namespace

OptionsState loadOptions(const SettingReader& read) {
    OptionsState state;
    state.shrinkLarge = read(kShrinkLarge) == 1;
    state.loop = read(kLoop) != 0;
    const std::int32_t smallAction = read(kSmallAction);
    state.smallAction = (smallAction >= 0 && smallAction <= 2) ? smallAction : 0;
    const std::int32_t delay = read(kDelay);
    state.autoCycle = delay != 0;
    // A delay of 0 means cycling is off; the slider still needs a value, so it shows 7 seconds.
    state.delaySeconds = delay == 0 ? kDelaySecondsWhenOff : delayToSeconds(delay);
    state.backColor = read(kBackColor);
    return state;
}

void saveOptions(SettingsStore& store, const OptionsState& state) {
    const auto text = [](const SettingKey& key, std::int32_t value) {
        return std::pair{std::string(key.name), std::to_string(value)};
    };
    store.saveAll({text(kShrinkLarge, state.shrinkLarge ? 1 : 0), text(kLoop, state.loop ? 1 : 0),
                   text(kSmallAction, state.smallAction),
                   text(kDelay, state.autoCycle ? state.delaySeconds * kMillisecondsPerSecond : 0),
                   text(kBackColor, state.backColor)});
}

std::string delayLabel(int seconds) { return fillPattern(kDelayLabelPattern, {std::to_string(seconds)}); }

std::int32_t swatchAfterChooser(std::int32_t previous, std::int32_t chosen) {
    return chosen == kColourCancelled ? previous : chosen;
}

}  // namespace ombrix
