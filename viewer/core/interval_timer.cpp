/*
 * Keeps the interval and the enabled flag, and restarts or stops the port only when one of them
 * actually changes.
 */
#include "interval_timer.h"

namespace ombrix {

void IntervalTimer::setInterval(std::int32_t intervalMs) {
    if (intervalMs == intervalMs_) return;
    intervalMs_ = intervalMs;
    restart();
}

void IntervalTimer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    restart();
}

void IntervalTimer::restart() {
    if (armed())
        port_.start(std::chrono::milliseconds(intervalMs_));
    else
        port_.stop();
}

}  // namespace ombrix
