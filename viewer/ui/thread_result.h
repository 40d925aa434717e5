#pragma once
// The result of work done on another thread, and the word sent to the window's thread when
// it is there: one copy of the hand-over for the decodes and the folder read.

#include <QMetaObject>
#include <QObject>
#include <mutex>
#include <optional>
#include <utility>

namespace ombrix {

template <typename T>
class ThreadResult {
public:
    bool finished() const {
        const std::lock_guard lock(mutex_);
        return finished_;
    }
    // A copy of the result once it is there; nullopt before.
    std::optional<T> result() const {
        const std::lock_guard lock(mutex_);
        if (!finished_) return std::nullopt;
        return value_;
    }
    // The result, moved out, once it is there; nullopt before and after the first take.
    std::optional<T> take() {
        const std::lock_guard lock(mutex_);
        if (!finished_ || taken_) return std::nullopt;
        taken_ = true;
        return std::move(value_);
    }
    // Once the result is there (at once when it is), queues a call of the slot named `slot`
    // on `receiver`'s thread; replaces an earlier request. `receiver` must outlive the
    // request or withdraw it with forget().
    void whenFinished(QObject* receiver, const char* slot) {
        const std::lock_guard lock(mutex_);
        if (finished_) return post(receiver, slot);
        receiver_ = receiver;
        slot_ = slot;
    }
    // Withdraws the request: nothing reaches the receiver after this returns.
    void forget() {
        const std::lock_guard lock(mutex_);
        receiver_ = nullptr;
        slot_ = nullptr;
    }
    // Stores the result, on the working thread; the first call counts.
    void finish(T value) {
        const std::lock_guard lock(mutex_);
        if (finished_) return;
        value_ = std::move(value);
        finished_ = true;
        // Posted under the lock: forget() cannot return, and the receiver cannot go, meanwhile.
        if (receiver_) post(receiver_, slot_);
        receiver_ = nullptr;
        slot_ = nullptr;
    }

private:
    static void post(QObject* receiver, const char* slot) {
        QMetaObject::invokeMethod(receiver, slot, Qt::QueuedConnection);
    }

    mutable std::mutex mutex_;
    bool finished_ = false;
    bool taken_ = false;
    T value_{};
    QObject* receiver_ = nullptr;
    const char* slot_ = nullptr;
};

}  // namespace ombrix
