/*
 * Holds the picture on show and, when it has transparency, a copy laid over the background colour.
 * That copy is built before any member changes, so a throw while building it leaves the old
 * picture whole. paint draws the laid-over copy for a transparent picture and the picture itself
 * otherwise, as a 32-bit top-down DIB at the place's top-left corner.
 */
#include "shown_picture.h"

#include <new>
#include <utility>

#include "over_background.h"

namespace ombrix {

void ShownPicture::show(Bitmap picture, const RECT& placed, COLORREF background) {
    const bool transparent = hasTransparency(picture);
    Bitmap over = transparent ? overBackground(picture, background) : Bitmap{};
    picture_ = std::move(picture);
    transparent_ = transparent;
    overBackground_ = std::move(over);
    place_ = placed;
    shown_ = true;
}

void ShownPicture::clear() {
    picture_ = {};
    overBackground_ = {};
    transparent_ = false;
    shown_ = false;
}

void ShownPicture::setBackground(COLORREF background) {
    if (!transparent_) return;
    try {
        overBackground_ = overBackground(picture_, background);
    } catch (const std::bad_alloc&) {
        // An empty copy makes paint draw nothing, so only the window's background colour shows.
        overBackground_ = {};
    }
}

void ShownPicture::paint(HDC dc) const {
    const Bitmap& drawn = transparent_ ? overBackground_ : picture_;
    if (!shown_ || drawn.pixels.empty()) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = drawn.width;
    info.bmiHeader.biHeight = -drawn.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, place_.left, place_.top, static_cast<DWORD>(drawn.width), static_cast<DWORD>(drawn.height),
                      0, 0, 0, static_cast<UINT>(drawn.height), drawn.pixels.data(), &info, DIB_RGB_COLORS);
}

}  // namespace ombrix
