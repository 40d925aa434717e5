#pragma once
// The slide timer's port backed by a QTimer (precise, repeating) that runs a handler.

#include <QTimer>
#include <functional>

#include "interval_timer.h"

namespace ombrix {

class QtTimerPort final : public TimerPort {
public:
    explicit QtTimerPort(std::function<void()> onTimeout) {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, std::move(onTimeout));
    }
    void start(std::chrono::milliseconds interval) override { timer_.start(interval); }
    void stop() override { timer_.stop(); }
    bool active() const { return timer_.isActive(); }
    std::chrono::milliseconds interval() const { return timer_.intervalAsDuration(); }

private:
    QTimer timer_;
};

}  // namespace ombrix
