#include "button_bar.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <cmath>

namespace ombrix {

namespace {

constexpr float kButtonSideTwips = 372;
constexpr float kButtonPitchTwips = 360;
constexpr float kBarWidthTwips = 1812;

int toPixels(float twips, float twipsPerPixel) { return static_cast<int>(std::lround(twips / twipsPerPixel)); }

}  // namespace

BarButton::BarButton(const QString& caption, QWidget* bar) : QPushButton(caption, bar) {
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    setFlat(true);
    setAutoFillBackground(true);
    // The graphical style: the highlighted-text colour as background, plain text.
    QPalette colours = palette();
    colours.setColor(QPalette::Button, colours.color(QPalette::HighlightedText));
    colours.setColor(QPalette::Window, colours.color(QPalette::HighlightedText));
    colours.setColor(QPalette::ButtonText, colours.color(QPalette::Text));
    setPalette(colours);
}

void BarButton::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    emit focusTaken();
}

void BarButton::mouseMoveEvent(QMouseEvent* event) {
    emit pointerMoved(event->position());
    QPushButton::mouseMoveEvent(event);
}

ButtonBar::ButtonBar(QWidget* window, float twipsPerPixelX, float twipsPerPixelY) : QWidget(window) {
    setMouseTracking(true);
    const int side = toPixels(kButtonSideTwips, twipsPerPixelX);
    const int height = toPixels(kButtonSideTwips, twipsPerPixelY);
    resize(toPixels(kBarWidthTwips, twipsPerPixelX), height);

    const auto make = [&](const char* caption, int slot) {
        auto* button = new BarButton(QString::fromUtf8(caption), this);
        button->setGeometry(toPixels(kButtonPitchTwips * static_cast<float>(slot), twipsPerPixelX), 0, side, height);
        return button;
    };
    cmdPrev = make("<<", 0);
    cmdPause = make("| |", 1);
    cmdNext = make(">>", 2);
    cmdOptions = make("O", 3);
    cmdExit = make("X", 4);
    // Later siblings lie above earlier ones where neighbours overlap.
    for (BarButton* button : buttons()) button->raise();
}

void ButtonBar::mouseMoveEvent(QMouseEvent* event) { emit pointerMoved(event->position()); }

// Clicks here are not the window's: taken so that they never reach it.
void ButtonBar::mousePressEvent(QMouseEvent* event) { event->accept(); }
void ButtonBar::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace ombrix
