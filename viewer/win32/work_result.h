#pragma once
// The outcome of work done on a thread of its own, kept for the window's thread: one copy of
// the hand-over for the picture decodes and the folder read.

#include <atomic>
#include <mutex>
#include <optional>
#include <utility>

namespace ombrix {

template <typename T>
class WorkResult {
public:
    // Stores the outcome, on the working thread; the first call counts. nullopt: the work
    // ended with nothing to hand over (abandoned, or out of memory even for its report).
    void finish(std::optional<T> outcome) {
        const std::lock_guard lock(mutex_);
        if (finished_) return;
        outcome_ = std::move(outcome);
        finished_ = true;
    }
    // True once the work has ended, whatever its outcome.
    bool finished() const { return finished_.load(); }
    // The outcome, moved out, once finished; nullopt before, once taken, and when there was none.
    std::optional<T> take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(outcome_, std::nullopt);
    }

private:
    std::mutex mutex_;
    std::atomic<bool> finished_{false};
    std::optional<T> outcome_;
};

}  // namespace ombrix
