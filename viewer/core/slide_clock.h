#pragma once
// Automatic cycling and the pause toggle over the slide timer.
//
// States: running (delay != 0, interval = delay, caption "| |"), paused (delay != 0,
// interval 0, caption ">"), no cycling (delay 0, interval 0, pause button disabled).
// The caption is the only record of the pause state.

#include <cstdint>
#include <string_view>

#include "interval_timer.h"
#include "user_texts.h"

namespace ombrix {

class SlideClock {
public:
    explicit SlideClock(IntervalTimer& slideTimer) : timer_(slideTimer) {}

    // Start-up: running when `delayMs` is not 0, else no cycling. The timer stays disabled.
    void begin(std::int32_t delayMs);
    // Running <-> paused; nothing with delay 0. Resuming arms the timer only while a picture is on screen.
    void togglePause(bool pictureOnScreen);
    // After the options dialog: a new delay. A paused show stays paused; the caption never changes.
    void applyDelay(std::int32_t delayMs);

    bool pauseButtonEnabled() const { return delayMs_ != 0; }
    std::string_view caption() const { return paused_ ? kCaptionPaused : kCaptionRunning; }

private:
    IntervalTimer& timer_;
    std::int32_t delayMs_ = 0;
    bool paused_ = false;
};

}  // namespace ombrix
