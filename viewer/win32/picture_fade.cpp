/*
 * Keeps a leaving picture to draw and, once begun, an off-screen frame the window's size. At each
 * paint the coming picture is redrawn into that frame and blended over the leaving one; stop()
 * releases both.
 */
#include "picture_fade.h"

#include <cmath>
#include <utility>

#include "fade.h"

namespace ombrix {

PictureFade::~PictureFade() { stop(); }

void PictureFade::keepLeaving(ShownPicture leaving) {
    // Frees any frame and leaving picture still held before taking the new one.
    stop();
    leaving_ = std::move(leaving);
}

bool PictureFade::begin(std::chrono::milliseconds length, SIZE size) {
    HDC screen = GetDC(nullptr);
    frameDc_ = CreateCompatibleDC(screen);
    frame_ = CreateCompatibleBitmap(screen, size.cx, size.cy);
    ReleaseDC(nullptr, screen);
    // stop() deletes whichever of the DC and bitmap was made.
    if (!frameDc_ || !frame_) {
        stop();
        return false;
    }
    // The DC's original object is kept so it can be selected back before the DC is deleted.
    frameWas_ = SelectObject(frameDc_, frame_);
    start_ = std::chrono::steady_clock::now();
    length_ = length;
    return true;
}

double PictureFade::share() const {
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_);
    return fadeShare(elapsed, length_);
}

// False while no fade has begun, since frameDc_ is then null.
bool PictureFade::over() const { return frameDc_ && share() >= 1.0; }

void PictureFade::stop() {
    if (frameDc_) {
        SelectObject(frameDc_, frameWas_);
        DeleteDC(frameDc_);
    }
    if (frame_) DeleteObject(frame_);
    frameDc_ = nullptr;
    frame_ = nullptr;
    leaving_.clear();
}

void PictureFade::paint(HDC dc, SIZE size, HBRUSH background, const ShownPicture& coming) const {
    const RECT all{0, 0, size.cx, size.cy};
    FillRect(dc, &all, background);
    leaving_.paint(dc);
    // With no fade begun, only the leaving picture shows.
    if (!frameDc_) return;
    FillRect(frameDc_, &all, background);
    coming.paint(frameDc_);
    // The constant alpha is share times 255; at half the length, 0.5 gives lround(127.5) = 128.
    // Per-pixel alpha is not used.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(std::lround(share() * 255)), 0};
    AlphaBlend(dc, 0, 0, size.cx, size.cy, frameDc_, 0, 0, size.cx, size.cy, blend);
}

}  // namespace ombrix
