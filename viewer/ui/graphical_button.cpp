#include "graphical_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <cmath>
#include <qdrawutil.h>

namespace ombrix {

namespace {

// The bevel is two pixels on each side; the focus frame sits just inside it.
constexpr int kBevelPixels = 2;
constexpr int kFocusInsetPixels = 3;

QColor mix(const QColor& a, const QColor& b, double shareOfB) {
    const auto channel = [shareOfB](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * shareOfB)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

// White highlights and black shadows, as the classic bevel has them: whatever the back
// colour, one side of the bevel stands out from it.
QPalette bevelColours(const QColor& face) {
    QPalette colours(face);
    colours.setColor(QPalette::Light, Qt::white);
    colours.setColor(QPalette::Dark, mix(face, Qt::black, 0.5));
    colours.setColor(QPalette::Shadow, Qt::black);
    return colours;
}

}  // namespace

GraphicalButton::GraphicalButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void GraphicalButton::setBackColour(const QColor& colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::Button, colour);
    setPalette(colours);
}

QColor GraphicalButton::backColour() const { return palette().color(QPalette::Active, QPalette::Button); }

void GraphicalButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QColor face = backColour();
    const bool sunken = isDown();
    const QBrush fill(face);
    qDrawWinButton(&painter, rect(), bevelColours(face), sunken, &fill);

    QRect captionArea = rect().adjusted(kBevelPixels, kBevelPixels, -kBevelPixels, -kBevelPixels);
    if (sunken) captionArea.translate(1, 1);
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    const QColor ink = palette().color(QPalette::Active, QPalette::ButtonText);
    if (isEnabled()) {
        painter.setPen(ink);
    } else {
        // Greyed as engraved text: a white copy one pixel down and right, the caption half-way to the face.
        painter.setPen(Qt::white);
        painter.drawText(captionArea.translated(1, 1), flags, text());
        painter.setPen(mix(ink, face, 0.5));
    }
    painter.drawText(captionArea, flags, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(kFocusInsetPixels, kFocusInsetPixels, -kFocusInsetPixels, -kFocusInsetPixels);
        focus.backgroundColor = face;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

}  // namespace ombrix
