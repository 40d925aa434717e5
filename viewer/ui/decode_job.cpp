/*
 * Runs each decode on a detached thread that holds its own share of the job, so the job lives as
 * long as whichever of the thread and the caller lets go last. A result, or an exception caught as
 * AppError, std::bad_alloc or std::exception turned into a failed PreparedPicture, goes to the
 * job's ThreadResult through finish().
 */
#include "decode_job.h"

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
            // The work polls the same cancelled_ flag that cancel() sets, so an abandoned decode
            // can end early, and its result is still stored.
            job->result_.finish(work(job->cancelled_));
        } catch (const AppError& error) {
            job->result_.finish(failed(path, error));
        } catch (const std::bad_alloc&) {
            job->result_.finish(failed(path, pictureError(path, std::string(kNoMemoryToDecode))));
        } catch (const std::exception& error) {
            job->result_.finish(failed(path, pictureError(path, error.what())));
        }
    }).detach();
    return job;
}

void DecodeJob::cancel() {
    cancelled_ = true;
}

}  // namespace ombrix
