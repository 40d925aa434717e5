/*
 * The entry's name and position in a child window of the show, just left of the bar. placeBeside
 * takes the font and the ink colour, measures the line, shortens the name to fit the room left of
 * the bar and sizes the window; WM_PAINT then draws that text on a raised face. The window stays
 * hidden until setShown, and hit testing passes the pointer through to the window beneath.
 */
#include "name_label.h"

#include <algorithm>

#include "fit.h"
#include "wide_text.h"
#include "window_class.h"
#include "window_owner.h"

namespace ombrix {

namespace {

constexpr wchar_t kLabelClass[] = L"OmbrixNameLabel";
// Both margins: 6 pixels on either side at 96 dots per inch, clear of the bevel.
constexpr float kMarginsTwips = 180;

}  // namespace

NameLabel::NameLabel(HWND owner) : owner_(owner) {
    registerWindowClass({kLabelClass});
    label_ = CreateWindowExW(0, kLabelClass, L"", WS_CHILD, 0, 0, 0, 0, owner, nullptr, GetModuleHandleW(nullptr),
                             nullptr);
    attachOwner<NameLabel, &NameLabel::handle>(label_, this);
}

void NameLabel::placeBeside(const ButtonBar& bar, const NameLabelText& label, HFONT font, float twipsPerPixelX) {
    font_ = font;
    ink_ = bar.captionColour();
    RECT place{};
    GetWindowRect(bar.window(), &place);
    // The bar's screen rectangle, as two corner points, into the owner's client coordinates, where
    // this child window is placed.
    MapWindowPoints(HWND_DESKTOP, owner_, reinterpret_cast<POINT*>(&place), 2);
    // The window covers the screen: the label keeps within it, and the name gives way.
    const int margins = twipsToPixels(kMarginsTwips, twipsPerPixelX);
    // The pixels left for the name alone: the bar's left, less both margins and the width of the
    // line with an empty name. At 96 dots per inch (15 twips a pixel) the margins are 180 / 15 =
    // 12 pixels, so a bar at x = 1500 and an empty-name line of 80 pixels leave 1408.
    const int room = place.left - margins - textWidth(toWide(nameLabelLine("", label.place)));
    const std::string name = elidedInTheMiddle(
        label.name, [&](std::string_view candidate) { return textWidth(toWide(candidate)) <= room; });
    text_ = toWide(nameLabelLine(name, label.place));
    SetWindowTextW(label_, text_.c_str());
    // Capped at the bar's left, so the label's left edge, place.left - width, never goes below 0.
    const int width = std::min<int>(textWidth(text_) + margins, place.left);
    // No SWP_SHOWWINDOW: placing it does not show it.
    SetWindowPos(label_, HWND_TOP, place.left - width, place.top, width, bar.height(), SWP_NOACTIVATE);
    InvalidateRect(label_, nullptr, TRUE);
}

int NameLabel::textWidth(const std::wstring& text) const {
    HDC dc = GetDC(label_);
    HGDIOBJ old = SelectObject(dc, font_);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(label_, dc);
    return extent.cx;
}

void NameLabel::setShown(bool shown) {
    // Raised above its siblings before it shows, so it is not left beneath another child window.
    if (shown) SetWindowPos(label_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(label_, shown ? SW_SHOWNA : SW_HIDE);
}

LRESULT NameLabel::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: paint(); return 0;
        case WM_ERASEBKGND: return 1;  // painted whole in WM_PAINT
        // Clicks and movement over the label are the window's, as over the picture.
        case WM_NCHITTEST: return HTTRANSPARENT;
        default: return DefWindowProcW(label_, message, wParam, lParam);
    }
}

void NameLabel::paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(label_, &paint);
    RECT rect{};
    GetClientRect(label_, &rect);
    // The bar's face colour, so the label looks like one of its buttons.
    FillRect(dc, &rect, GetSysColorBrush(kBarFaceColour));
    DrawEdge(dc, &rect, EDGE_RAISED, BF_RECT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink_);
    HGDIOBJ old = SelectObject(dc, font_);
    DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    EndPaint(label_, &paint);
}

}  // namespace ombrix
