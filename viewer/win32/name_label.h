#pragma once
// The entry's name and position beside the bar (with ShowFileName): a raised face as the bar's
// buttons have, its text in their colour and font.

#include <windows.h>

#include <string>

#include "button_bar.h"
#include "name_label_text.h"

namespace ombrix {

class NameLabel {
public:
    explicit NameLabel(HWND owner);
    NameLabel(const NameLabel&) = delete;
    NameLabel& operator=(const NameLabel&) = delete;

    HWND window() const { return label_; }
    // Sized to `label`'s line in `font` (which outlives the label) with a margin, at `bar`'s
    // left and height, a name too long for the room left of the bar elided in its middle;
    // hidden until setShown.
    void placeBeside(const ButtonBar& bar, const NameLabelText& label, HFONT font, float twipsPerPixelX);
    // Shown above its siblings, or hidden.
    void setShown(bool shown);

private:
    // The width of `text` in the label's font, in pixels.
    int textWidth(const std::wstring& text) const;
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paint();

    HWND owner_;
    HWND label_ = nullptr;
    std::wstring text_;
    HFONT font_ = nullptr;
    COLORREF ink_ = 0;
};

}  // namespace ombrix
