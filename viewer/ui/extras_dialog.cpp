/*
 * Dialog for the extra settings. The constructor reads them once through loadExtras into loaded_,
 * builds check boxes, a monitor list and a fade spin box, and shows that state. OK compares the
 * controls' state() with loaded_ and writes only the changed keys through saveAll before
 * accepting; Cancel only rejects and writes nothing. run() shows the dialog through save_, which
 * also takes the OK click.
 */
#include "extras_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <string_view>

#include "app_icon.h"
#include "shown_text.h"
#include "user_texts.h"

namespace ombrix {

namespace {

constexpr int kHintWidthPixels = 420;

// The line under a control that says what it does: wrapped, and indented to the control's text.
QLabel* hintLabel(std::string_view hint, int indent, QWidget* parent) {
    auto* label = new QLabel(shownText(hint), parent);
    label->setWordWrap(true);
    label->setMinimumWidth(kHintWidthPixels);
    label->setIndent(indent);
    // The placeholder role draws the hint in the style's subdued text colour.
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QString monitorChoiceText(int value) {
    const ChoiceCaption caption = monitorChoiceCaption(value);
    return shownPattern(caption.pattern, caption.arguments);
}

}  // namespace

// loaded_ keeps what was read, so cmdOK_Click can compare the final state against it.
ExtrasDialog::ExtrasDialog(SettingsStore& settings, int knownScreens)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      settings_(settings),
      loaded_(loadExtras([&settings](const SettingKey& key) { return settings.read(key.name, key.defaultText); },
                         knownScreens)) {
    setWindowTitle(shownText(kExtrasTitle));
    setWindowIcon(ombrixIcon());
    buildControls(knownScreens);
    showState(loaded_);
    // The first switch, not the OK button, so that Space toggles it at once.
    chkSwitches[0]->setFocus();
    // A fixed size follows the layout's size hint, so the user cannot squeeze or stretch the
    // wrapped hints.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void ExtrasDialog::buildControls(int knownScreens) {
    auto* main = new QVBoxLayout(this);
    for (std::size_t i = 0; i < kExtraSwitches.size(); ++i) {
        chkSwitches[i] = new QCheckBox(shownText(kExtraSwitchTexts[i].caption), this);
        // The check box's indicator width plus its label spacing puts the hint's first letter
        // under the caption's first letter.
        const int indent = chkSwitches[i]->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                           chkSwitches[i]->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        main->addWidget(chkSwitches[i]);
        main->addWidget(hintLabel(kExtraSwitchTexts[i].hint, indent, this));
    }

    cboMonitor = new QComboBox(this);
    // Each item carries its value as data, which findData and currentData use, so the order of
    // monitorChoices does not matter.
    for (const int value : monitorChoices(knownScreens)) cboMonitor->addItem(monitorChoiceText(value), value);
    spnFade = new QSpinBox(this);
    spnFade->setRange(0, kMaxFadeMs);
    spnFade->setSingleStep(kFadeStepMs);
    spnFade->setSuffix(shownText(kFadeSuffix));
    auto* form = new QFormLayout;
    const auto addRow = [&](std::string_view caption, QWidget* field, std::string_view hint) {
        auto* label = new QLabel(shownText(caption), this);
        label->setBuddy(field);
        form->addRow(label, field);
        // An empty label cell puts the hint under the field rather than under the caption.
        form->addRow(QString(), hintLabel(hint, 0, this));
    };
    addRow(kMonitorCaption, cboMonitor, kMonitorHint);
    addRow(kFadeCaption, spnFade, kFadeHint);
    main->addLayout(form);

    cmdOK = new QPushButton(shownText(kOkCaption), this);
    // Enter presses OK.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(shownText(kCancelCaption), this);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(cmdOK);
    buttonRow->addWidget(cmdCancel);
    main->addLayout(buttonRow);

    // OK reaches cmdOK_Click through save_, the same object that run() uses to show the dialog.
    save_.connect(*this, *cmdOK, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ExtrasDialog::showState(const ExtrasState& state) {
    for (std::size_t i = 0; i < chkSwitches.size(); ++i) chkSwitches[i]->setChecked(state.switches[i]);
    // A stored monitor value that is not among the choices makes findData return -1, which leaves
    // the list without a current item.
    cboMonitor->setCurrentIndex(cboMonitor->findData(state.monitor));
    spnFade->setValue(state.fadeMs);
}

ExtrasState ExtrasDialog::state() const {
    ExtrasState state;
    for (std::size_t i = 0; i < chkSwitches.size(); ++i) state.switches[i] = chkSwitches[i]->isChecked();
    // With no current item the data is invalid, and toInt() gives 0.
    state.monitor = cboMonitor->currentData().toInt();
    state.fadeMs = spnFade->value();
    return state;
}

void ExtrasDialog::run() { save_.run(*this); }

void ExtrasDialog::cmdOK_Click() {
    // Nothing changed leaves the file as it is, not even made.
    const KeyTexts changed = changedExtras(loaded_, state());
    if (!changed.empty()) settings_.saveAll(changed);
    accept();
}

}  // namespace ombrix
