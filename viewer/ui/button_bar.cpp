#include "button_bar.h"

#include <QFocusEvent>
#include <QMouseEvent>

#include "contrast.h"
#include "fit.h"
#include "slide_clock.h"

namespace ombrix {

namespace {

constexpr float kButtonSideTwips = 372;
constexpr float kButtonPitchTwips = 360;
constexpr int kButtonCount = 5;

}  // namespace

QPalette barPalette(const QPalette& base) {
    const QColor face = base.color(QPalette::Active, QPalette::HighlightedText);
    const Rgb highlight = base.color(QPalette::Active, QPalette::Highlight).rgb();
    const QColor ink = QColor::fromRgb(mostContrasting(face.rgb(), {0x000000, 0xFFFFFF, highlight}));
    QPalette colours = base;
    colours.setColor(QPalette::Button, face);
    colours.setColor(QPalette::Window, face);
    colours.setColor(QPalette::ButtonText, ink);
    colours.setColor(QPalette::WindowText, ink);
    return colours;
}

BarButton::BarButton(const QString& caption, const QString& accessibleName, QWidget* bar)
    : GraphicalButton(caption, bar) {
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    setAccessibleName(accessibleName);
    setPalette(barPalette(palette()));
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
    const int side = twipsToPixels(kButtonSideTwips, twipsPerPixelX);
    const int height = twipsToPixels(kButtonSideTwips, twipsPerPixelY);
    const auto left = [twipsPerPixelX](int slot) {
        return twipsToPixels(kButtonPitchTwips * static_cast<float>(slot), twipsPerPixelX);
    };
    // Exactly as wide as the five together, so the last one ends at the bar's right edge.
    resize(left(kButtonCount - 1) + side, height);

    const auto make = [&](const char* caption, const char* name, int slot) {
        auto* button = new BarButton(QString::fromUtf8(caption), QString::fromUtf8(name), this);
        button->setGeometry(left(slot), 0, side, height);
        return button;
    };
    cmdPrev = make("<<", "Previous", 0);
    cmdPause = make("| |", "Pause", 1);
    cmdNext = make(">>", "Next", 2);
    cmdOptions = make("O", "Options", 3);
    cmdExit = make("X", "Exit", 4);
    // Later siblings lie above earlier ones where neighbours overlap.
    for (BarButton* button : buttons()) button->raise();
}

void ButtonBar::showPauseCaption(std::string_view caption) {
    cmdPause->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    cmdPause->setAccessibleName(caption == kCaptionPaused ? QStringLiteral("Resume") : QStringLiteral("Pause"));
}

void ButtonBar::mouseMoveEvent(QMouseEvent* event) { emit pointerMoved(event->position()); }

// Clicks here are not the window's: taken so that they never reach it.
void ButtonBar::mousePressEvent(QMouseEvent* event) { event->accept(); }
void ButtonBar::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

}  // namespace ombrix
