#include "frmOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "app_icon.h"
#include "arrow_scroll_bar.h"
#include "choosers.h"
#include "graphical_button.h"
#include "shown_text.h"
#include "user_texts.h"

namespace ombrix {

namespace {

constexpr int kDelayPageStep = 5;
constexpr int kSwatchSidePixels = 33;
constexpr int kDelayIndentPixels = 16;

}  // namespace

frmOptions::frmOptions(SettingsStore& settings, QWidget& owner)
    : QDialog(&owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      settings_(settings) {
    setWindowTitle(tr("Ombrix Options"));
    setWindowIcon(ombrixIcon());
    setModal(true);
    buildControls();
    Load();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void frmOptions::buildControls() {
    chkShrink = new QCheckBox(tr("&Shrink images that are bigger than the screen"), this);
    chkLoop = new QCheckBox(tr("Loo&p images"), this);

    auto* frame1 = new QGroupBox(tr("Within-Screen Pictures"), this);
    auto* frameLayout = new QVBoxLayout(frame1);
    const QString captions[3] = {tr("&Leave alone"),
                                 tr("&Expand to the size of the screen (fullscreen)"),
                                 tr("E&xpand to the size of the screen (aspect)")};
    for (int i = 0; i < 3; ++i) {
        optSmaller[i] = new QRadioButton(captions[i], frame1);
        frameLayout->addWidget(optSmaller[i]);
        connect(optSmaller[i], &QRadioButton::toggled, this, &frmOptions::keepTabOnSelectedOption);
        optSmaller[i]->installEventFilter(this);
    }

    chkAutoCycle = new QCheckBox(tr("&Automatically cycle through images"), this);
    lblDelay = new QLabel(this);
    hscDelay = new ArrowScrollBar(this);
    hscDelay->setRange(kMinDelaySeconds, kMaxDelaySeconds);
    hscDelay->setPageStep(kDelayPageStep);
    hscDelay->setSingleStep(1);
    hscDelay->setTracking(false);  // a dragged thumb changes the value only when released
    hscDelay->setMinimumWidth(160);
    lblDelay->setBuddy(hscDelay);
    hscDelay->setFocusPolicy(Qt::StrongFocus);

    auto* label1 = new QLabel(tr("Background color:"), this);
    cmdBackColor = new GraphicalButton(QString(), this);
    cmdBackColor->setToolTip(tr("Click to change"));
    cmdBackColor->setFixedSize(kSwatchSidePixels, kSwatchSidePixels);

    cmdOK = new QPushButton(shownText(kOkCaption), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(shownText(kCancelCaption), this);

    auto* frame2 = new QGroupBox(this);
    auto* aboutLayout = new QVBoxLayout(frame2);
    aboutLayout->addWidget(new QLabel(tr("Ombrix 1.1 by the Ombrix team"), frame2));
    aboutLayout->addWidget(new QLabel(QStringLiteral("https://ombrix.example  \u00b7  team@ombrix.example"), frame2));

    // The bar keeps its place and width whatever value the label shows: the label's column is
    // as wide as the widest text it can hold, and the label sizes itself inside it.
    auto* delayRow = new QGridLayout;
    delayRow->setContentsMargins(kDelayIndentPixels, 0, 0, 0);
    delayRow->setColumnMinimumWidth(0, widestDelayLabel());
    delayRow->addWidget(lblDelay, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    delayRow->addWidget(hscDelay, 0, 1);
    delayRow->setColumnStretch(1, 1);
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
    save_.connect(*this, *cmdOK, [this] { cmdOK_Click(); });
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

// Tab enters the group on the selected option, as a standard radio group does: only that
// option takes the Tab focus. Qt leaves every option a tab stop until one has had the focus,
// so Tab would land on the first.
void frmOptions::keepTabOnSelectedOption() {
    for (QRadioButton* option : optSmaller)
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// The arrows of a standard radio group: Up and Left select the option before, Down and Right
// the one after, round from either end, and the focus goes with the selection. Qt's own move
// by position knows no Left or Right in a column, nor a way round.
bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    const bool back = key.key() == Qt::Key_Up || key.key() == Qt::Key_Left;
    const bool forward = key.key() == Qt::Key_Down || key.key() == Qt::Key_Right;
    const auto at = std::find(std::begin(optSmaller), std::end(optSmaller), watched);
    if ((!back && !forward) || key.modifiers() != Qt::NoModifier || at == std::end(optSmaller))
        return QDialog::eventFilter(watched, event);
    const auto count = static_cast<long>(std::size(optSmaller));
    QRadioButton* next = optSmaller[((at - std::begin(optSmaller)) + (back ? count - 1 : 1)) % count];
    next->setChecked(true);
    next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

int frmOptions::widestDelayLabel() {
    int widest = 0;
    for (int seconds = hscDelay->minimum(); seconds <= hscDelay->maximum(); ++seconds) {
        hscDelay->setValue(seconds);
        hscDelay_Change();
        widest = std::max(widest, lblDelay->sizeHint().width());
    }
    return widest;
}

void frmOptions::hscDelay_Change() { lblDelay->setText(shownCount(kDelayLabelPattern, hscDelay->value())); }

void frmOptions::cmdBackColor_Click() {
    const std::int32_t chosen = PickColor(*this, swatchColour_);
    setSwatch(swatchAfterChooser(swatchColour_, chosen));
}

void frmOptions::run() { save_.run(*this); }

void frmOptions::cmdOK_Click() {
    saveOptions(settings_, state());
    accept();
}

void frmOptions::setSwatch(std::int32_t colour) {
    swatchColour_ = colour;
    cmdBackColor->setBackColour(fromBgr(colour));
}

}  // namespace ombrix
