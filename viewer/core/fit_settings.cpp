/*
 * Reads the two fitting settings once and keeps each as a value or as the AppError its read
 * raised. fitSettingReader later serves them to the fitting table by key name and throws a kept
 * error only when that key is asked for. sameFitSettings tells whether a fresh read would decode
 * the same.
 */
#include "fit_settings.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace ombrix {

namespace {

std::int32_t valueOf(const SettingRead& setting) {
    if (setting.error) throw *setting.error;
    return setting.value;
}

}  // namespace

SettingRead readSettingNow(const SettingsStore& store, const SettingKey& key) {
    SettingRead setting;
    try {
        setting.value = readSetting(store, key);
    } catch (const AppError& error) {
        setting.error = error;
    }
    return setting;
}

FitSettings readFitSettings(const SettingsStore& store) {
    return {readSettingNow(store, kShrinkLarge), readSettingNow(store, kSmallAction)};
}

SettingReader fitSettingReader(const FitSettings& fit) {
    return [&fit](const SettingKey& key) {
        if (std::string_view(key.name) == kShrinkLarge.name) return valueOf(fit.shrinkLarge);
        if (std::string_view(key.name) == kSmallAction.name) return valueOf(fit.smallAction);
        throw std::logic_error(std::string("setting not captured for the decode: ") + key.name);
    };
}

bool sameFitSettings(const FitSettings& made, const FitSettings& now) {
    const auto same = [](const SettingRead& a, const SettingRead& b) {
        // An error matches only another error with the same report; the value beside an error is
        // ignored.
        if (a.error || b.error) return a.error && b.error && a.error->report() == b.error->report();
        return a.value == b.value;
    };
    return same(made.shrinkLarge, now.shrinkLarge) && same(made.smallAction, now.smallAction);
}

}  // namespace ombrix
