/*
 * Builds the five-button bar and the name label beside it. barPalette gives both their colours.
 * The bar makes one BarButton per kBarActions entry, placed by the core's geometry. Pointer
 * movement over the bar or a button is passed on as pointerMoved, in that widget's own
 * coordinates, and clicks on the bar's background are swallowed.
 */
#include "button_bar.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "bar_model.h"
#include "shown_text.h"

namespace ombrix {

namespace {

// The screen-reader names in the user's language; the symbols of the captions stay as they are.
QString fromView(std::string_view text) { return shownText(text); }

}  // namespace

QPalette barPalette(const QPalette& base) {
    const QColor face = base.color(QPalette::Active, QPalette::HighlightedText);
    const Rgb highlight = base.color(QPalette::Active, QPalette::Highlight).rgb();
    // The caption colour is chosen by the core from the face and the highlight colours together.
    const QColor ink = QColor::fromRgb(barCaptionColour(face.rgb(), highlight));
    QPalette colours = base;
    colours.setColor(QPalette::Button, face);
    // Window is set as well as Button, so the name label's bevel, drawn in Window, matches the
    // buttons' faces.
    colours.setColor(QPalette::Window, face);
    colours.setColor(QPalette::ButtonText, ink);
    colours.setColor(QPalette::WindowText, ink);
    return colours;
}

BarButton::BarButton(const QString& caption, const QString& accessibleName, QWidget* bar)
    : GraphicalButton(caption, bar) {
    setFocusPolicy(Qt::NoFocus);
    // Moves are reported without a pressed button, so pointerMoved fires on mere hover.
    setMouseTracking(true);
    setAccessibleName(accessibleName);
    setPalette(barPalette(palette()));
}

void BarButton::mouseMoveEvent(QMouseEvent* event) {
    emit pointerMoved(event->position());
    // The signal goes out first, then the button's usual handling runs.
    QPushButton::mouseMoveEvent(event);
}

ButtonBar::ButtonBar(QWidget* window, float twipsPerPixelX, float twipsPerPixelY) : QWidget(window) {
    setMouseTracking(true);
    const BarGeometry geometry = barGeometry(twipsPerPixelX, twipsPerPixelY);
    resize(geometry.width, geometry.height);
    std::array<BarButton*, kBarButtonCount> made{};
    for (std::size_t i = 0; i < kBarButtonCount; ++i) {
        const BarAction action = kBarActions[i];
        const std::string_view caption = barCaption(action);
        // Each button is a child of this bar, so Qt deletes it with the bar.
        made[i] = new BarButton(fromView(caption), fromView(barAccessibleName(action, caption)), this);
        const PixelRect& place = geometry.buttons[i];
        made[i]->setGeometry(place.x, place.y, place.width, place.height);
    }
    // The fields take the buttons in kBarActions order, so that order's first entry becomes
    // cmdPrev.
    cmdPrev = made[0];
    cmdPause = made[1];
    cmdNext = made[2];
    cmdOptions = made[3];
    cmdExit = made[4];
    // Later siblings lie above earlier ones where neighbours overlap.
    for (BarButton* button : buttons()) button->raise();
}

void ButtonBar::showPauseCaption(std::string_view caption) {
    cmdPause->setText(fromView(caption));
    // The name is worked out from the same caption, so what a screen reader says matches what is
    // shown.
    cmdPause->setAccessibleName(fromView(barAccessibleName(BarAction::kPause, caption)));
}

void ButtonBar::mouseMoveEvent(QMouseEvent* event) { emit pointerMoved(event->position()); }

// Clicks here are not the window's: taken so that they never reach it.
void ButtonBar::mousePressEvent(QMouseEvent* event) { event->accept(); }
void ButtonBar::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

NameLabel::NameLabel(QWidget* window) : QLabel(window) {
    setTextFormat(Qt::PlainText);
    setPalette(barPalette(palette()));
    // The text keeps clear of the bevel.
    setContentsMargins(6, 0, 6, 0);
    // Clicks on the label fall through to whatever lies below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void NameLabel::placeBeside(const ButtonBar& bar, const NameLabelText& label) {
    // The window covers the screen: the label keeps within it, and the name gives way.
    const QMargins margins = contentsMargins();
    const QString rest = QString::fromStdString(nameLabelLine("", label.place));
    const int room = bar.x() - margins.left() - margins.right() - fontMetrics().horizontalAdvance(rest);
    const QString name =
        fontMetrics().elidedText(QString::fromStdString(label.name), Qt::ElideMiddle, std::max(room, 0));
    setText(QString::fromStdString(nameLabelLine(name.toStdString(), label.place)));
    // Capped at bar.x(): a hint of 900 beside a bar at 800 gives width 800, so the label starts at
    // x 0.
    const int width = std::min(sizeHint().width(), bar.x());
    setGeometry(bar.x() - width, bar.y(), width, bar.height());
}

void NameLabel::paintEvent(QPaintEvent* event) {
    {
        // The painter is closed before QLabel paints on the same widget, and the bevel goes under
        // the text.
        QPainter painter(this);
        drawBevel(painter, rect(), palette().color(QPalette::Active, QPalette::Window), false);
    }
    QLabel::paintEvent(event);
}

}  // namespace ombrix
