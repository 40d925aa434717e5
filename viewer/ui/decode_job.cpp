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

void DecodeJob::whenFinished(QObject* receiver, std::function<void()> done) {
    const std::lock_guard lock(mutex_);
    if (finished_) {
        QMetaObject::invokeMethod(receiver, std::move(done), Qt::QueuedConnection);
        return;
    }
    receiver_ = receiver;
    done_ = std::move(done);
}

void DecodeJob::forget() {
    const std::lock_guard lock(mutex_);
    receiver_ = nullptr;
    done_ = nullptr;
}

void DecodeJob::finish(PreparedPicture result) {
    const std::lock_guard lock(mutex_);
    result_ = std::move(result);
    finished_ = true;
    // Posted under the lock: forget() cannot return, and the receiver cannot go, meanwhile.
    if (receiver_) QMetaObject::invokeMethod(receiver_, std::move(done_), Qt::QueuedConnection);
    receiver_ = nullptr;
    done_ = nullptr;
}

}  // namespace ombrix
