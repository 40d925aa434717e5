#pragma once
// The fitting table's two settings as the window's thread read them for one decode: each a
// value, or the error reading it gave, raised only if the table asks for that setting.

#include <cstdint>
#include <optional>

#include "app_error.h"
#include "fit.h"
#include "settings.h"

namespace ombrix {

// One setting as read at one moment: its value, or the error reading it gave.
struct SettingRead {
    std::int32_t value = 0;
    std::optional<AppError> error;
};

// Reads `key` from `store` now, keeping a bad text's error for later.
SettingRead readSettingNow(const SettingsStore& store, const SettingKey& key);

// ShrinkLarge and SmallAction as read at one moment.
struct FitSettings {
    SettingRead shrinkLarge;
    SettingRead smallAction;
};

// Both from `store` now.
FitSettings readFitSettings(const SettingsStore& store);

// A reader for the fitting table over `fit`: a key's value, or its kept error thrown; a key
// the table never asks for is a logic_error. `fit` must outlive the reader.
SettingReader fitSettingReader(const FitSettings& fit);

// True when `made` and `now` hold the same values, or failed alike: a decode made with a bad
// setting that the fitting table did not ask for is still good while the setting stays so.
bool sameFitSettings(const FitSettings& made, const FitSettings& now);

}  // namespace ombrix
