/*
 * Builds and drives the bar: a child window of its own class holding five owner-drawn BUTTON
 * children, placed by barGeometry and captioned by barCaption. The bar's procedure, bound to
 * handleBar through attachOwner, turns the buttons' WM_DRAWITEM and BN_CLICKED notifications into
 * drawing and handler calls. It also reports pointer moves over the bar in owner coordinates. A
 * subclass procedure on each button reports moves over that button in bar coordinates. It reaches
 * the ButtonBar through the raw `this` kept as subclass data.
 */
#include "button_bar.h"

#include <commctrl.h>
#include <windowsx.h>

#include "colour_order.h"
#include "wide_text.h"
#include "window_class.h"
#include "window_owner.h"

namespace ombrix {

namespace {

constexpr wchar_t kBarClass[] = L"OmbrixButtonBar";
// Button i gets control ID 100 + i, so handleBar recovers the index by subtracting this.
constexpr int kFirstButtonId = 100;

void registerBarClass() { registerWindowClass({kBarClass, DefWindowProcW, GetSysColorBrush(kBarFaceColour)}); }

}  // namespace

ButtonBar::ButtonBar(HWND owner, float twipsPerPixelX, float twipsPerPixelY, HFONT captionFont, Handlers handlers)
    : owner_(owner), captionFont_(captionFont), handlers_(std::move(handlers)) {
    registerBarClass();
    const BarGeometry geometry = barGeometry(twipsPerPixelX, twipsPerPixelY);
    width_ = geometry.width;
    height_ = geometry.height;
    // Created without WS_VISIBLE and at (0, 0): setShown shows it and placeAtRight moves it.
    bar_ = CreateWindowExW(0, kBarClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, width_, height_, owner, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
    attachOwner<ButtonBar, &ButtonBar::handleBar>(bar_, this);

    // Declared from Exit down to Prev, as the window lists them.
    for (std::size_t i = kBarButtonCount; i-- > 0;) {
        const PixelRect& place = geometry.buttons[i];
        const auto id = static_cast<INT_PTR>(kFirstButtonId) + static_cast<INT_PTR>(i);
        HWND button = CreateWindowExW(0, L"BUTTON", toWide(barCaption(kBarActions[i])).c_str(),
                                      WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, place.x, place.y, place.width,
                                      place.height, bar_, reinterpret_cast<HMENU>(id), GetModuleHandleW(nullptr),
                                      nullptr);
        // The subclass data is `this`, which buttonProc casts back.
        SetWindowSubclass(button, &ButtonBar::buttonProc, 1, reinterpret_cast<DWORD_PTR>(this));
        buttons_[i] = button;
    }
}

void ButtonBar::placeAtRight(int right) {
    // For example, right 1920 with a bar 300 wide puts its left edge at 1620, flush with the top.
    // HWND_TOP keeps it above its siblings.
    SetWindowPos(bar_, HWND_TOP, right - width_, 0, width_, height_, SWP_NOACTIVATE);
}

void ButtonBar::setShown(bool shown) {
    // Raised again on showing, without moving, resizing or activating it, so it lands above
    // siblings that have changed since.
    if (shown) SetWindowPos(bar_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // SW_SHOWNA shows the bar without activating it, so the owner keeps the focus.
    ShowWindow(bar_, shown ? SW_SHOWNA : SW_HIDE);
}

void ButtonBar::showPauseCaption(std::string_view caption, bool enabled) {
    // buttons_ is indexed in BarAction order, so the action's value is the pause button's slot.
    HWND pause = buttons_[static_cast<std::size_t>(BarAction::kPause)];
    SetWindowTextW(pause, toWide(caption).c_str());
    EnableWindow(pause, enabled ? TRUE : FALSE);
    // An owner-drawn button repaints only when asked, so the new caption and state need an
    // invalidation to show.
    InvalidateRect(pause, nullptr, TRUE);
}

COLORREF ButtonBar::captionColour() const {
    // Worked out afresh from the current system colours at every call, so a colour scheme change
    // shows at the next paint.
    return toColorref(barCaptionColour(toRgb(GetSysColor(kBarFaceColour)), toRgb(GetSysColor(COLOR_HIGHLIGHT))));
}

int ButtonBar::leftOf(HWND button) const {
    RECT rect{};
    GetWindowRect(button, &rect);
    // Passing the RECT as two POINTs maps both corners into bar coordinates.
    MapWindowPoints(HWND_DESKTOP, bar_, reinterpret_cast<POINT*>(&rect), 2);
    return rect.left;
}

LRESULT ButtonBar::handleBar(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_MOUSEMOVE: {
            RECT rect{};
            GetWindowRect(bar_, &rect);
            // The bar's rectangle in owner coordinates. Adding its corner turns a bar-relative
            // move into an owner-relative one: a move at (10, 5) over a bar whose left edge is at
            // 1620 is reported as (1630, 5).
            MapWindowPoints(HWND_DESKTOP, owner_, reinterpret_cast<POINT*>(&rect), 2);
            handlers_.pointerMoved(MoveSource::kBar, GET_X_LPARAM(lParam) + rect.left, GET_Y_LPARAM(lParam) + rect.top);
            return 0;
        }
        case WM_DRAWITEM: drawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return TRUE;
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) {
                // For example, control ID 102 gives index 2. IDs outside the five buttons are
                // ignored.
                const int index = LOWORD(wParam) - kFirstButtonId;
                if (index >= 0 && index < static_cast<int>(kBarButtonCount)) {
                    // The action runs first; then the window takes the focus back, so that
                    // keys keep reaching the show.
                    handlers_.action(static_cast<BarAction>(index));
                    // Checked because the action may have destroyed the owner.
                    if (IsWindow(owner_)) SetFocus(owner_);
                }
            }
            return 0;
        default: return DefWindowProcW(bar_, message, wParam, lParam);
    }
}

LRESULT CALLBACK ButtonBar::buttonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                       DWORD_PTR data) {
    if (message == WM_MOUSEMOVE) {
        auto* bar = reinterpret_cast<ButtonBar*>(data);
        // In the bar's coordinates: the button's offset inside the bar, not the bar's in the window.
        const int left = bar->leftOf(window);
        bar->handlers_.pointerMoved(MoveSource::kButton, GET_X_LPARAM(lParam) + left, GET_Y_LPARAM(lParam));
    }
    // Passed on so the button still handles the move itself.
    return DefSubclassProc(window, message, wParam, lParam);
}

void ButtonBar::drawButton(const DRAWITEMSTRUCT& item) const {
    HDC dc = item.hDC;
    RECT rect = item.rcItem;
    FillRect(dc, &rect, GetSysColorBrush(kBarFaceColour));
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    DrawEdge(dc, &rect, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    wchar_t caption[16] = {};
    // The buffer holds 15 characters plus the terminator; longer captions are cut.
    GetWindowTextW(item.hwndItem, caption, 16);
    SetBkMode(dc, TRANSPARENT);
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT) : captionColour());
    // The text moves one pixel right and down while pressed, matching the sunken edge.
    if (pressed) OffsetRect(&rect, 1, 1);
    // The system font as a button has it, but made for this monitor's scale, not log-on's.
    HGDIOBJ old = SelectObject(dc, captionFont_);
    DrawTextW(dc, caption, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The DC gets its earlier font back before the system reuses it.
    SelectObject(dc, old);
}

}  // namespace ombrix
