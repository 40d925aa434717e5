#pragma once
// The picture on the show's window: its pixels as decoded, its place, and for a transparent
// picture the same pixels laid over the background colour, which is what is drawn.

#include <windows.h>

#include "area_scale.h"

namespace ombrix {

class ShownPicture {
public:
    // Replaces the picture with `picture` at `placed` (window pixels) over `background`
    // (0x00BBGGRR). Allocates before it replaces anything: on std::bad_alloc nothing changed.
    void show(Bitmap picture, const RECT& placed, COLORREF background);
    // No picture any more.
    void clear();
    // The background behind a transparent picture is now `background`; on std::bad_alloc the
    // picture goes and the colour shows alone, rather than the picture over the old colour.
    void setBackground(COLORREF background);
    // Draws the picture, if any, on `dc`.
    void paint(HDC dc) const;

    bool shown() const { return shown_; }
    const RECT& place() const { return place_; }

private:
    Bitmap picture_;  // premultiplied, as decoded and scaled
    bool transparent_ = false;
    Bitmap overBackground_;  // a transparent picture_ laid over the background colour
    RECT place_{};
    bool shown_ = false;
};

}  // namespace ombrix
