/*
 * Runs one background decode at a time for the window and hands its picture over only while it
 * still fits the present state. prepare or adopt starts a job and cancels the one before. working
 * and whenFinished let the window wait for that job. take uses up a finished result and drops it
 * unless the path, screen, pixel ratio, colours, recomputed placement and file identity all agree.
 */
#include "picture_preparer.h"

#include "listed_file.h"
#include "screen_metrics.h"

namespace ombrix {

QRect placeFitted(QSize natural, const QRect& screen, float twipsPerPixelX, float twipsPerPixelY,
                  const SettingReader& read) {
    const PixelRect shown = placeEntry(natural.width(), natural.height(), screen.width(), screen.height(),
                                      twipsPerPixelX, twipsPerPixelY, read);
    return {shown.x, shown.y, shown.width, shown.height};
}

DecodeOutcome outcomeOf(const std::optional<PreparedPicture>& taken) {
    if (!taken) return DecodeOutcome::kStale;
    return taken->ok ? DecodeOutcome::kPicture : DecodeOutcome::kFailed;
}

PicturePreparer::~PicturePreparer() {
    cancel();
}

void PicturePreparer::prepare(const std::string& path, const QRect& screen, const FitSettings& fit,
                              qreal pixelRatio, Colours colours) {
    cancel();
    path_ = path;
    // Screen metrics are read here and copied into the job by value, so the decode thread places
    // the picture with the metrics of the moment prepare was called.
    const ScreenMetrics metrics = showScreenMetrics();
    const float perPixelX = metrics.twipsPerPixelX;
    const float perPixelY = metrics.twipsPerPixelY;
    job_ = DecodeJob::start(path, [=](const std::atomic<bool>& cancelled) {
        const SettingReader read = fitSettingReader(fit);
        const PlacePicture place = [&](QSize natural) {
            return placeFitted(natural, screen, perPixelX, perPixelY, read);
        };
        return PreparedPicture{true, std::nullopt, path, screen, pixelRatio,
                               loadShownPicture(path, screen, place, pixelRatio, &cancelled, colours), colours};
    });
}

void PicturePreparer::adopt(std::shared_ptr<DecodeJob> job) {
    cancel();
    job_ = std::move(job);
}

void PicturePreparer::claim(const std::string& path) {
    if (job_ && path_.empty()) path_ = path;
}

void PicturePreparer::cancel() {
    if (!job_) return;
    job_->forget();
    job_->cancel();
    job_.reset();
    path_.clear();
}

bool PicturePreparer::working(const std::string& path) const {
    return job_ && !job_->finished() && (path_.empty() || path_ == path);
}

void PicturePreparer::whenFinished(QObject* receiver, const char* slot) {
    if (job_) job_->whenFinished(receiver, slot);
}

std::optional<PreparedPicture> PicturePreparer::take(const std::string& path, const PlacePicture& place,
                                                     const QRect& screen, qreal pixelRatio, Colours colours) {
    if (!job_ || (!path_.empty() && path != path_)) return std::nullopt;
    std::optional<PreparedPicture> prepared = job_->result();
    // While the job still runs, nothing is used up, so a later take can still collect it.
    if (!prepared) return std::nullopt;
    // From here the job is used up even when a check below rejects it, so a rejected result always
    // means a fresh load.
    job_.reset();
    path_.clear();
    // Anything the decode depended on that differs now means a fresh load.
    if (prepared->path != path) return std::nullopt;
    if (!prepared->ok) return prepared;
    if (prepared->screen != screen || prepared->pixelRatio != pixelRatio || prepared->colours != colours)
        return std::nullopt;
    // Placing the natural size with the current settings and comparing it with the rectangle
    // stored at decode time catches changed fit settings or screen metrics.
    if (place(prepared->picture.natural) != prepared->picture.placed) return std::nullopt;
    if (currentIdentity(path) != prepared->picture.file) return std::nullopt;
    return prepared;
}

}  // namespace ombrix
