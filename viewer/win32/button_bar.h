#pragma once
// `pctButtons`: the bar of five owner-drawn graphical buttons in the screen's top-right corner,
// reporting clicks and pointer movement to its owner. Sizes are the window's twips in pixels.

#include <windows.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "pointer_rules.h"

namespace ombrix {

enum class BarAction { kPrev, kPause, kNext, kOptions, kExit };

class ButtonBar {
public:
    struct Handlers {
        std::function<void(BarAction)> action;
        // A movement at (x, y) pixels in the coordinates the source stores (window or bar).
        std::function<void(MoveSource, int x, int y)> pointerMoved;
    };

    ButtonBar(HWND owner, float twipsPerPixelX, float twipsPerPixelY, Handlers handlers);
    ButtonBar(const ButtonBar&) = delete;
    ButtonBar& operator=(const ButtonBar&) = delete;

    HWND window() const { return bar_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Parks the bar with its top-right corner at (right, 0) of the owner.
    void placeAtRight(int right);
    void setShown(bool shown);
    void showPauseCaption(std::string_view caption, bool enabled);

private:
    static LRESULT CALLBACK barProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK buttonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR data);
    LRESULT handleBar(UINT message, WPARAM wParam, LPARAM lParam);
    void drawButton(const DRAWITEMSTRUCT& item) const;
    int leftOf(HWND button) const;

    HWND owner_;
    HWND bar_ = nullptr;
    std::array<HWND, 5> buttons_{};  // in BarAction order
    std::wstring pauseCaption_ = L"| |";
    Handlers handlers_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace ombrix
