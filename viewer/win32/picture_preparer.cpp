/*
 * Keeps at most one PictureJob for the window, with the path and fitting values it was started for
 * and a number that grows with every start. prepare abandons any job at hand before starting the
 * next. take and takeEnded each hand over an ended job's outcome once, clear the job, and judge
 * that outcome against the file and the fit as they are now.
 */
#include "picture_preparer.h"

#include <utility>

#include "user_texts.h"

namespace ombrix {

void PicturePreparer::prepare(const std::string& path, const FitValues& fit) {
    cancel();
    // Bumping the number before the start gives this job one that no earlier job carries, which
    // endOf relies on.
    job_ = PictureJob::start(path, fit, window_, ++number_);
    path_ = path;
    fit_ = fit;
}

bool PicturePreparer::preparing(const std::string& path, const FitValues& fit) const {
    return job_ && path_ == path && sameFit(fit_, fit);
}

void PicturePreparer::cancel() {
    if (job_) job_->abandon();
    job_.reset();
    path_.clear();
}

std::optional<DecodedPicture> PicturePreparer::take(const std::string& path, const FitValues& fitNow) {
    if (!job_ || path_ != path || !job_->ended()) return std::nullopt;
    Ended ended = takeEnded(path, fitNow);
    // A failed or stale decode is dropped here too, since takeEnded has already used the job up,
    // so the caller decodes afresh.
    if (useOfDecode(ended.outcome, false) != DecodeUse::kShow) return std::nullopt;
    return std::move(ended.decoded);
}

PicturePreparer::Ended PicturePreparer::takeEnded(const std::string& path, const FitValues& fitNow) {
    if (!job_ || path_ != path || !job_->ended()) return {};
    std::optional<DecodedPicture> decoded = job_->take();
    const bool sameFitting = sameFit(fit_, fitNow);
    job_.reset();
    path_.clear();
    // No result at all: the decode ran out of memory even for its report.
    if (!decoded) {
        DecodedPicture failed;
        failed.error = pictureError(path, std::string(kNoMemoryToDecode));
        return {DecodeOutcome::kFailed, std::move(failed)};
    }
    if (decoded->error) return {DecodeOutcome::kFailed, std::move(*decoded)};
    // Anything the picture depended on that differs now means a fresh decode.
    const bool current = sameFitting && currentIdentity(path) == decoded->file;
    return {current ? DecodeOutcome::kPicture : DecodeOutcome::kStale, std::move(*decoded)};
}

}  // namespace ombrix
