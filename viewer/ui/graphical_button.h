#pragma once
// A graphical-style push button: its own back colour under a raised bevel that sinks
// while the button is held, and a caption that is drawn greyed while it is disabled.
//
// The back colour is the palette's Button colour and the caption's the ButtonText colour
// (Active group: the disabled look is derived from it, whatever the palette's Disabled group says).

#include <QPushButton>

class QPainter;

namespace ombrix {

// Fills `area` with `face` inside a two-pixel bevel, raised or, when `sunken`, pressed in;
// whole logical pixels, so that it keeps both rings at any scale factor.
void drawBevel(QPainter& painter, const QRect& area, const QColor& face, bool sunken);

class GraphicalButton : public QPushButton {
    Q_OBJECT

public:
    GraphicalButton(const QString& caption, QWidget* parent);

    // Sets the back colour (every colour group), leaving the rest of the palette alone.
    void setBackColour(const QColor& colour);
    QColor backColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ombrix
