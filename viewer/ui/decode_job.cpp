#include "decode_job.h"

#include <QMetaObject>
#include <exception>
#include <new>
#include <thread>

#include "user_texts.h"

namespace ombrix {

namespace {

PreparedPicture failed(const std::string& path, AppError error) {
    PreparedPicture result;
    result.path = path;
    result.error = std::move(error);
    return result;
}

// Calls `slot` on `receiver`'s thread, through its event queue.
void post(QObject* receiver, const char* slot) {
    QMetaObject::invokeMethod(receiver, slot, Qt::QueuedConnection);
}

}  // namespace

std::shared_ptr<DecodeJob> DecodeJob::start(const std::string& path, Work work) {
    std::shared_ptr<DecodeJob> job(new DecodeJob);
    std::thread([job, path, work = std::move(work)] {
        // Nothing may leave this thread: an escaping exception would end the program.
        try {
            job->finish(work(job->cancelled_));
        } catch (const AppError& error) {
            job->finish(failed(path, error));
        } catch (const std::bad_alloc&) {
            job->finish(failed(path, pictureError(path, std::string(kNoMemoryToDecode))));
        } catch (const std::exception& error) {
            job->finish(failed(path, pictureError(path, error.what())));
        }
    }).detach();
    return job;
}

void DecodeJob::cancel() {
    cancelled_ = true;
}

bool DecodeJob::finished() const {
    const std::lock_guard lock(mutex_);
    return finished_;
}

std::optional<PreparedPicture> DecodeJob::result() const {
    const std::lock_guard lock(mutex_);
    if (!finished_) return std::nullopt;
    return result_;
}

void DecodeJob::whenFinished(QObject* receiver, const char* slot) {
    const std::lock_guard lock(mutex_);
    if (finished_) return post(receiver, slot);
    receiver_ = receiver;
    slot_ = slot;
}

void DecodeJob::forget() {
    const std::lock_guard lock(mutex_);
    receiver_ = nullptr;
    slot_ = nullptr;
}

void DecodeJob::finish(PreparedPicture result) {
    const std::lock_guard lock(mutex_);
    result_ = std::move(result);
    finished_ = true;
    // Posted under the lock: forget() cannot return, and the receiver cannot go, meanwhile.
    if (receiver_) post(receiver_, slot_);
    receiver_ = nullptr;
    slot_ = nullptr;
}

}  // namespace ombrix
