#pragma once
// The core's TimerPort over a window timer: SetTimer restarts the countdown, KillTimer stops it.

#include <windows.h>

#include "interval_timer.h"

namespace ombrix {

class WindowTimerPort final : public TimerPort {
public:
    // Fires as WM_TIMER with `id` on `window` (set later, once the window exists).
    explicit WindowTimerPort(UINT_PTR id) : id_(id) {}
    void attach(HWND window) { window_ = window; }
    void start(std::chrono::milliseconds interval) override {
        SetTimer(window_, id_, static_cast<UINT>(interval.count()), nullptr);
    }
    void stop() override { KillTimer(window_, id_); }
    UINT_PTR id() const { return id_; }

private:
    UINT_PTR id_;
    HWND window_ = nullptr;
};

}  // namespace ombrix
