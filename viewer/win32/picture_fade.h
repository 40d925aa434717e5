#pragma once
// The fade from the picture that left to the one that comes (the Fade key): both drawn over
// the background colour, the coming one's whole screen laid over the leaving one's with GDI's
// AlphaBlend at its share of the time since the fade began.

#include <windows.h>

#include <chrono>

#include "shown_picture.h"

namespace ombrix {

class PictureFade {
public:
    PictureFade() = default;
    PictureFade(const PictureFade&) = delete;
    PictureFade& operator=(const PictureFade&) = delete;
    ~PictureFade();

    // Keeps `leaving` on screen until the next begin() or stop().
    void keepLeaving(ShownPicture leaving);
    // True while a leaving picture is kept for a fade to begin from.
    bool holdsLeaving() const { return leaving_.shown(); }
    // Starts the fade to the picture that comes, over `length` from now; false (and no fade)
    // when the frame it draws in cannot be made for a window of `size`.
    bool begin(std::chrono::milliseconds length, SIZE size);
    // True once the fade begun has lasted its length.
    bool over() const;
    // Ends any fade at once and forgets the leaving picture.
    void stop();

    // Draws the fade's frame on `dc` (a window of `size`): the leaving picture over
    // `background`, and over it the coming picture's screen at its share.
    void paint(HDC dc, SIZE size, HBRUSH background, const ShownPicture& coming) const;

private:
    double share() const;

    ShownPicture leaving_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::milliseconds length_{0};
    HDC frameDc_ = nullptr;  // the coming picture's screen, drawn at each frame
    HBITMAP frame_ = nullptr;
    HGDIOBJ frameWas_ = nullptr;
};

}  // namespace ombrix
