/*
 * Keeps the slide timer's interval in step with the delay and the pause state. A delay of 0 means
 * no cycling, and an interval of 0 means paused or not cycling.
 */
#include "slide_clock.h"

namespace ombrix {

void SlideClock::begin(std::int32_t delayMs) {
    delayMs_ = delayMs;
    if (delayMs_ != 0) timer_.setInterval(delayMs_);
}

void SlideClock::togglePause(bool pictureOnScreen) {
    if (delayMs_ == 0) return;
    if (timer_.interval() != 0) {
        timer_.setInterval(0);
        timer_.setEnabled(false);
        paused_ = true;
        return;
    }
    timer_.setInterval(delayMs_);
    timer_.setEnabled(pictureOnScreen);
    paused_ = false;
}

void SlideClock::applyDelay(std::int32_t delayMs) {
    delayMs_ = delayMs;
    if (delayMs_ == 0) {
        timer_.setInterval(0);
        return;
    }
    // While paused, the interval stays 0, so the new delay waits for resume.
    if (!paused_) timer_.setInterval(delayMs_);
}

}  // namespace ombrix
