#include "graphical_button.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <cmath>

namespace ombrix {

namespace {

// The bevel is two pixels on each side; the focus frame sits just inside it.
constexpr int kBevelPixels = 2;
constexpr int kFocusInsetPixels = 3;

QColor mix(const QColor& a, const QColor& b, double shareOfB) {
    const auto channel = [shareOfB](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * shareOfB)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

}  // namespace

// White highlights and black shadows, as the classic bevel has them: whatever the back
// colour, one side of the bevel stands out from it. Filled as rectangles of whole logical
// pixels rather than drawn as lines: at a scale factor the rings grow with the widget, where
// one-pixel lines would shrink into the device pixels that a neighbour's overlap covers.
void drawBevel(QPainter& painter, const QRect& area, const QColor& face, bool sunken) {
    const QColor light(Qt::white);
    const QColor dark = mix(face, Qt::black, 0.5);
    const QColor shadow(Qt::black);
    const QColor& outerTopLeft = sunken ? shadow : light;
    const QColor& outerBottomRight = sunken ? light : shadow;
    const QColor& innerTopLeft = sunken ? dark : face;
    const QColor& innerBottomRight = sunken ? face : dark;
    const int x = area.x();
    const int y = area.y();
    const int w = area.width();
    const int h = area.height();
    painter.fillRect(QRect(x + 2, y + 2, w - 4, h - 4), face);
    painter.fillRect(QRect(x, y, 1, h - 1), outerTopLeft);
    painter.fillRect(QRect(x, y, w - 1, 1), outerTopLeft);
    painter.fillRect(QRect(x, y + h - 1, w, 1), outerBottomRight);
    painter.fillRect(QRect(x + w - 1, y, 1, h), outerBottomRight);
    painter.fillRect(QRect(x + 1, y + 1, 1, h - 3), innerTopLeft);
    painter.fillRect(QRect(x + 1, y + 1, w - 3, 1), innerTopLeft);
    painter.fillRect(QRect(x + 1, y + h - 2, w - 2, 1), innerBottomRight);
    painter.fillRect(QRect(x + w - 2, y + 1, 1, h - 2), innerBottomRight);
}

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
    drawBevel(painter, rect(), face, sunken);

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
