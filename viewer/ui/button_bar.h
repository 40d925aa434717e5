#pragma once
// `pctButtons`: the bar of five buttons in the screen's top-right corner, drawn from the
// core's bar model (places, captions, names, colours).
//
// No button takes the keyboard focus: a click runs its action once, and Tab is the show's
// own key (see the core's input rules).

#include <QLabel>
#include <QWidget>
#include <array>
#include <string_view>

#include "graphical_button.h"
#include "name_label_text.h"

namespace ombrix {

// The bar's colours from `base`: the highlighted-text colour as back colour (Button and
// Window), and for captions and text (ButtonText and WindowText) the core's caption colour.
QPalette barPalette(const QPalette& base);

class BarButton final : public GraphicalButton {
    Q_OBJECT

public:
    BarButton(const QString& caption, const QString& accessibleName, QWidget* bar);

signals:
    void pointerMoved(QPointF position);  // pixels, relative to this button

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

class ButtonBar final : public QWidget {
    Q_OBJECT

public:
    // Laid out by the core's bar geometry at the screen's factors.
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

// The name label that ShowFileName adds to the bar: the entry's file name and place on the
// bar's face in the buttons' raised bevel, exactly as high as the bar, so that at any scale it
// ends where the buttons end. The text is plain: a file name is never markup.
class NameLabel final : public QLabel {
    Q_OBJECT

public:
    explicit NameLabel(QWidget* window);

    // Shows `label`'s line, sized to it, with its right edge against the left edge of `bar`;
    // a name too long for the room left of the bar is elided in its middle.
    void placeBeside(const ButtonBar& bar, const NameLabelText& label);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ombrix
