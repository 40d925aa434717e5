#pragma once
// `pctButtons`: the bar of five owner-drawn graphical buttons in the screen's top-right corner,
// drawn from the core's bar model, reporting clicks and pointer movement to its owner.

#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "bar_model.h"
#include "pointer_rules.h"

namespace ombrix {

// The system colour of the bar's face (the colour of highlighted text), which the name label
// beside the bar shares.
inline constexpr int kBarFaceColour = COLOR_HIGHLIGHTTEXT;

class ButtonBar {
public:
    struct Handlers {
        std::function<void(BarAction)> action;
        // A movement at (x, y) pixels in the coordinates the source stores (window or bar).
        std::function<void(MoveSource, int x, int y)> pointerMoved;
    };

    // `captionFont` is the owner's, made for the monitor's scale; it outlives the bar.
    ButtonBar(HWND owner, float twipsPerPixelX, float twipsPerPixelY, HFONT captionFont, Handlers handlers);
    ButtonBar(const ButtonBar&) = delete;
    ButtonBar& operator=(const ButtonBar&) = delete;

    HWND window() const { return bar_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Parks the bar with its top-right corner at (right, 0) of the owner.
    void placeAtRight(int right);
    void setShown(bool shown);
    void showPauseCaption(std::string_view caption, bool enabled);
    // The captions' colour (the core's rule over the system's highlight colours), as the
    // position label beside the bar uses it too.
    COLORREF captionColour() const;

private:
    static LRESULT CALLBACK buttonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR data);
    LRESULT handleBar(UINT message, WPARAM wParam, LPARAM lParam);
    void drawButton(const DRAWITEMSTRUCT& item) const;
    int leftOf(HWND button) const;

    HWND owner_;
    HFONT captionFont_;
    HWND bar_ = nullptr;
    std::array<HWND, kBarButtonCount> buttons_{};  // in BarAction order
    Handlers handlers_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace ombrix
