#pragma once
// `pctButtons`: the bar of five buttons in the screen's top-right corner.
//
// A mouse press does not move the keyboard focus to a button, so a click runs its action
// once; a button that gains the focus another way (Tab) runs its action and hands the
// focus back through focusTaken.

#include <QWidget>
#include <array>
#include <string_view>

#include "graphical_button.h"

namespace ombrix {

// The bar's colours from `base`: the highlighted-text colour as back colour (Button and
// Window), and for captions and text (ButtonText and WindowText) whichever of black, white
// and the highlight colour contrasts most with it.
QPalette barPalette(const QPalette& base);

class BarButton final : public GraphicalButton {
    Q_OBJECT

public:
    BarButton(const QString& caption, const QString& accessibleName, QWidget* bar);

signals:
    void focusTaken();
    void pointerMoved(QPointF position);  // pixels, relative to this button

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

class ButtonBar final : public QWidget {
    Q_OBJECT

public:
    // Sizes are given in twips and converted with the screen's factors.
    ButtonBar(QWidget* window, float twipsPerPixelX, float twipsPerPixelY);

    // Shows the pause state's caption on cmdPause, and names the button after what a press does.
    void showPauseCaption(std::string_view caption);

    BarButton* cmdPrev;
    BarButton* cmdPause;
    BarButton* cmdNext;
    BarButton* cmdOptions;
    BarButton* cmdExit;

    std::array<BarButton*, 5> buttons() const { return {cmdPrev, cmdPause, cmdNext, cmdOptions, cmdExit}; }

signals:
    void pointerMoved(QPointF position);  // pixels, relative to the bar

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace ombrix
