#pragma once
// `ExtrasDialog`: the dialog of the opt-in keys that `Ombrix --extras` opens on its own. It
// draws the core's extras model: OK writes only the keys whose control was changed, Cancel,
// Esc and the close box write nothing.

#include <QDialog>
#include <array>

#include "extras_values.h"
#include "guarded_save.h"
#include "settings.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace ombrix {

class ExtrasDialog final : public QDialog {
    Q_OBJECT

public:
    // Loads the controls from `settings`, offering the Monitor choices for `knownScreens`
    // screens; throws AppError when the settings cannot be read.
    ExtrasDialog(SettingsStore& settings, int knownScreens);

    // The controls' values as OK would judge them.
    ExtrasState state() const;
    // Shows the dialog modally until it closes. A save that failed on OK closes it and is
    // thrown from here.
    void run();

    std::array<QCheckBox*, kExtraSwitches.size()> chkSwitches{};
    QComboBox* cboMonitor = nullptr;
    QSpinBox* spnFade = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void buildControls(int knownScreens);
    void showState(const ExtrasState& state);
    void cmdOK_Click();

    SettingsStore& settings_;
    ExtrasState loaded_;
    GuardedSave save_;
};

}  // namespace ombrix
