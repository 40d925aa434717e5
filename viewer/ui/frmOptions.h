#pragma once
// `frmOptions`: the modal options dialog. Loads its controls from the store at every
// opening; OK saves all five settings, Cancel, Esc and the close box save nothing.

#include <QDialog>

#include "guarded_save.h"
#include "options_values.h"
#include "settings.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace ombrix {

class GraphicalButton;

class frmOptions final : public QDialog {
    Q_OBJECT

public:
    frmOptions(SettingsStore& settings, QWidget& owner);

    // The controls' values as OK would save them.
    OptionsState state() const;
    // Shows the dialog modally until it closes. A save that failed on OK closes it and is
    // thrown from here, so that the show reports it and ends.
    void run();

    QCheckBox* chkShrink;
    QCheckBox* chkLoop;
    QRadioButton* optSmaller[3];
    QCheckBox* chkAutoCycle;
    QLabel* lblDelay;
    QScrollBar* hscDelay;
    GraphicalButton* cmdBackColor;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Load();
    void chkAutoCycle_Click();
    void hscDelay_Change();
    void keepTabOnSelectedOption();
    // The width of the label's widest text over the bar's range (the bar is left at its maximum).
    int widestDelayLabel();
    void cmdBackColor_Click();
    void cmdOK_Click();
    void setSwatch(std::int32_t colour);

    SettingsStore& settings_;
    std::int32_t swatchColour_ = 0;
    GuardedSave save_;
};

}  // namespace ombrix
