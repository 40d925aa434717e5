#pragma once
// Pointer memory and the rules that decide whether a movement report reveals the bar.

#include <cstdint>

namespace ombrix {

// True when |a - b| is at most the mean of the two twips-per-pixel factors (one pixel).
bool WithinAPixel(std::int32_t a, std::int32_t b, float twipsPerPixelX, float twipsPerPixelY);

enum class MoveSource { kWindow, kPicture, kMovie, kBar, kButton };

enum class MoveEffect {
    kNone,              // jitter, busy, or the window's first report: nothing changes
    kReveal,            // show the pointer and the bar, restart the hide countdown
    kRestartCountdown,  // a button report: only the countdown restarts
};

class PointerTracker {
public:
    PointerTracker(float twipsPerPixelX, float twipsPerPixelY)
        : twipsPerPixelX_(twipsPerPixelX), twipsPerPixelY_(twipsPerPixelY) {}

    // One movement report at (x, y) twips, already converted to the coordinates the source
    // stores (window coordinates, or bar coordinates for a button). Rounds half-to-even,
    // then applies the first-report, jitter and busy rules of the source.
    MoveEffect report(MoveSource source, float x, float y, bool busy);

    std::int32_t lastX() const { return lastX_; }
    std::int32_t lastY() const { return lastY_; }
    bool pointerKnown() const { return pointerKnown_; }

private:
    bool isJitter(std::int32_t x, std::int32_t y) const;
    void store(std::int32_t x, std::int32_t y);

    float twipsPerPixelX_;
    float twipsPerPixelY_;
    std::int32_t lastX_ = 0;
    std::int32_t lastY_ = 0;
    bool pointerKnown_ = false;
};

}  // namespace ombrix
