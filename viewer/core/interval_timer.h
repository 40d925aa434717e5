#pragma once
// A timer with the forms run time's rules, over a port that the glue backs with QTimer:
// it fires only while enabled with an interval above 0; enabling it, or changing the
// interval while it is enabled, restarts the countdown.

#include <chrono>
#include <cstdint>

namespace ombrix {

class TimerPort {
public:
    virtual ~TimerPort() = default;
    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;
};

class IntervalTimer {
public:
    explicit IntervalTimer(TimerPort& port) : port_(port) {}

    // Milliseconds; 0 or a negative interval never fires.
    void setInterval(std::int32_t intervalMs);
    void setEnabled(bool enabled);
    std::int32_t interval() const { return intervalMs_; }
    bool enabled() const { return enabled_; }
    // Counting down now: enabled with a positive interval.
    bool armed() const { return enabled_ && intervalMs_ > 0; }

private:
    void restart();

    TimerPort& port_;
    std::int32_t intervalMs_ = 0;
    bool enabled_ = false;
};

}  // namespace ombrix
