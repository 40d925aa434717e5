#pragma once
// The entry's name and position beside the bar (with ShowFileName): a raised face as the bar's
// buttons have, its text in their colour and font.

#include <windows.h>

#include <string>

#include "button_bar.h"

namespace ombrix {

class NameLabel {
public:
    explicit NameLabel(HWND owner);
    NameLabel(const NameLabel&) = delete;
    NameLabel& operator=(const NameLabel&) = delete;

    HWND window() const { return label_; }
    // Sized to `text` in `font` (which outlives the label) with a margin, at `bar`'s left and
    // height; hidden until setShown.
    void placeBeside(const ButtonBar& bar, const std::wstring& text, HFONT font, float twipsPerPixelX);
    // Shown above its siblings, or hidden.
    void setShown(bool shown);

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();

    HWND owner_;
    HWND label_ = nullptr;
    std::wstring text_;
    HFONT font_ = nullptr;
    COLORREF ink_ = 0;
};

}  // namespace ombrix
