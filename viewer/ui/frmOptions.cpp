#include "frmOptions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app_icon.h"
#include "arrow_scroll_bar.h"
#include "choosers.h"
#include "graphical_button.h"

namespace ombrix {

namespace {

constexpr int kDelayPageStep = 5;
constexpr int kSwatchSidePixels = 33;

}  // namespace

frmOptions::frmOptions(SettingsStore& settings, QWidget& owner)
    : QDialog(&owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      settings_(settings) {
    setWindowTitle(QStringLiteral("Ombrix Options"));
    setWindowIcon(ombrixIcon());
    setModal(true);
    buildControls();
    Load();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void frmOptions::buildControls() {
    chkShrink = new QCheckBox(QStringLiteral("&Shrink images that are bigger than the screen"), this);
    chkLoop = new QCheckBox(QStringLiteral("Loo&p images"), this);

    auto* frame1 = new QGroupBox(QStringLiteral("Within-Screen Pictures"), this);
    auto* frameLayout = new QVBoxLayout(frame1);
    const QString captions[3] = {QStringLiteral("&Leave alone"),
                                 QStringLiteral("&Expand to the size of the screen (fullscreen)"),
                                 QStringLiteral("E&xpand to the size of the screen (aspect)")};
    for (int i = 0; i < 3; ++i) {
        optSmaller[i] = new QRadioButton(captions[i], frame1);
        frameLayout->addWidget(optSmaller[i]);
    }

    chkAutoCycle = new QCheckBox(QStringLiteral("&Automatically cycle through images"), this);
    lblDelay = new QLabel(this);
    hscDelay = new ArrowScrollBar(this);
    hscDelay->setRange(kMinDelaySeconds, kMaxDelaySeconds);
    hscDelay->setPageStep(kDelayPageStep);
    hscDelay->setSingleStep(1);
    hscDelay->setTracking(false);  // a dragged thumb changes the value only when released
    hscDelay->setMinimumWidth(160);
    lblDelay->setBuddy(hscDelay);
    hscDelay->setFocusPolicy(Qt::StrongFocus);

    auto* label1 = new QLabel(QStringLiteral("Background color:"), this);
    cmdBackColor = new GraphicalButton(QString(), this);
    cmdBackColor->setToolTip(QStringLiteral("Click to change"));
    cmdBackColor->setFixedSize(kSwatchSidePixels, kSwatchSidePixels);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);

    auto* frame2 = new QGroupBox(this);
    auto* aboutLayout = new QVBoxLayout(frame2);
    aboutLayout->addWidget(new QLabel(QStringLiteral("Ombrix 1.1 by the Ombrix team"), frame2));
    aboutLayout->addWidget(new QLabel(QStringLiteral("https://ombrix.example  \u00b7  team@ombrix.example"), frame2));

    auto* delayRow = new QHBoxLayout;
    delayRow->addSpacing(16);
    delayRow->addWidget(lblDelay);
    delayRow->addWidget(hscDelay, 1);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(label1);
    colourRow->addWidget(cmdBackColor);
    colourRow->addStretch(1);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(cmdOK);
    buttonRow->addWidget(cmdCancel);
    buttonRow->addStretch(1);

    auto* main = new QVBoxLayout(this);
    main->addWidget(chkShrink);
    main->addWidget(chkLoop);
    main->addWidget(frame1);
    main->addWidget(chkAutoCycle);
    main->addLayout(delayRow);
    main->addLayout(colourRow);
    main->addWidget(frame2);
    main->addLayout(buttonRow);

    connect(chkAutoCycle, &QCheckBox::clicked, this, &frmOptions::chkAutoCycle_Click);
    connect(hscDelay, &QScrollBar::valueChanged, this, &frmOptions::hscDelay_Change);
    connect(cmdBackColor, &QPushButton::clicked, this, &frmOptions::cmdBackColor_Click);
    // Qt carries no exception through its event loop: a failed save leaves the dialog and run() throws it.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        try {
            cmdOK_Click();
        } catch (const AppError& error) {
            saveFailure_ = error;
            reject();
        }
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmOptions::Load() {
    const OptionsState state = loadOptions([this](const SettingKey& key) { return readSetting(settings_, key); });
    chkShrink->setChecked(state.shrinkLarge);
    chkLoop->setChecked(state.loop);
    optSmaller[state.smallAction]->setChecked(true);
    chkAutoCycle->setChecked(state.autoCycle);
    hscDelay->setValue(state.delaySeconds);
    hscDelay_Change();
    chkAutoCycle_Click();
    setSwatch(state.backColor);
}

OptionsState frmOptions::state() const {
    OptionsState state;
    state.shrinkLarge = chkShrink->isChecked();
    state.loop = chkLoop->isChecked();
    for (int i = 0; i < 3; ++i)
        if (optSmaller[i]->isChecked()) state.smallAction = i;
    state.autoCycle = chkAutoCycle->isChecked();
    state.delaySeconds = hscDelay->value();
    state.backColor = swatchColour_;
    return state;
}

void frmOptions::chkAutoCycle_Click() {
    const bool on = chkAutoCycle->isChecked();
    hscDelay->setEnabled(on);
    // Greyed in the palette's own disabled text colour, so that it reads on any theme.
    lblDelay->setEnabled(on);
}

void frmOptions::hscDelay_Change() { lblDelay->setText(QString::fromStdString(delayLabel(hscDelay->value()))); }

void frmOptions::cmdBackColor_Click() {
    const std::int32_t chosen = PickColor(*this, swatchColour_);
    setSwatch(chosen == -1 ? 0 : chosen);
}

void frmOptions::run() {
    exec();
    if (saveFailure_) throw *saveFailure_;
}

void frmOptions::cmdOK_Click() {
    saveOptions(settings_, state());
    accept();
}

void frmOptions::setSwatch(std::int32_t colour) {
    swatchColour_ = colour;
    cmdBackColor->setBackColour(fromBgr(colour));
}

}  // namespace ombrix
