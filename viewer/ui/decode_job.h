#pragma once
// One picture decode on a thread of its own: its result, the flag that abandons it, and the
// word sent to the window's thread when it has ended.
//
// Each job has a thread of its own rather than a pool's: a general decoder cannot stop in
// the middle, and an abandoned decode still running must not hold up the next picture.

#include <QObject>
#include <QRect>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app_error.h"
#include "picture_loader.h"
#include "thread_result.h"

namespace ombrix {

// What a decode made, and what it was made for.
struct PreparedPicture {
    bool ok = false;
    std::optional<AppError> error;  // why it failed, when it did
    std::string path;
    QRect screen;
    qreal pixelRatio = 1.0;
    ShownPicture picture;
    Colours colours = Colours::kAsStored;
};

class DecodeJob {
public:
    // The decode; it checks `cancelled` where it can stop and may throw.
    using Work = std::function<PreparedPicture(const std::atomic<bool>& cancelled)>;

    // Runs `work` for `path` on a new thread. An AppError it throws, or running out of memory,
    // becomes the result's error naming `path`.
    static std::shared_ptr<DecodeJob> start(const std::string& path, Work work);

    // Asks the decode to stop where it next can; its result is never used.
    void cancel();
    bool finished() const { return result_.finished(); }
    // The result once finished; nullopt before.
    std::optional<PreparedPicture> result() const { return result_.result(); }
    // Once the job has finished (at once when it has), queues a call of the slot named `slot`
    // on `receiver`'s thread; replaces an earlier request. `receiver` must outlive the job or
    // call forget(). The slot may be called for a job that has since been replaced.
    void whenFinished(QObject* receiver, const char* slot) { result_.whenFinished(receiver, slot); }
    // Withdraws the request: nothing reaches the receiver after this returns.
    void forget() { result_.forget(); }

private:
    DecodeJob() = default;

    std::atomic<bool> cancelled_{false};
    ThreadResult<PreparedPicture> result_;
};

}  // namespace ombrix
