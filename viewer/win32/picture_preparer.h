#pragma once
// The window's one picture decode at a time, off its thread: the look-ahead for the next
// picture or the load of the picture on show.
//
// A prepared picture is used only when it was made from the file as it is now and for the
// fitting values that the settings and the screen give now; anything else is decoded afresh.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "decode_use.h"
#include "picture_job.h"

namespace ombrix {

class PicturePreparer {
public:
    // How a decode that has ended turned out, and what it made.
    struct Ended {
        DecodeOutcome outcome = DecodeOutcome::kStale;
        DecodedPicture decoded;  // its error when it failed
    };

    PicturePreparer() = default;
    PicturePreparer(const PicturePreparer&) = delete;
    PicturePreparer& operator=(const PicturePreparer&) = delete;
    ~PicturePreparer() { cancel(); }

    // Each decode from now on that is not abandoned ends with kPictureDecodedMessage posted to `window`.
    void attach(HWND window) { window_ = window; }
    // Starts decoding `path` fitted by `fit`; the decode at hand before is abandoned. Throws
    // AppError 481 naming `path` when no thread can be started.
    void prepare(const std::string& path, const FitValues& fit);
    // True when the decode at hand, ended or not, is `path`'s for fitting values equal to `fit`.
    bool preparing(const std::string& path, const FitValues& fit) const;
    // Abandons the decode at hand, if any: its message is ignored and its result never used.
    void cancel();
    // True when kPictureDecodedMessage's `number` tells of the decode at hand.
    bool endOf(WPARAM number) const { return job_ && number == number_; }

    // The picture of the decode at hand when that has ended for `path` with a picture made from
    // the file as `path` names it now, for fitting values equal to `fitNow`; nothing otherwise.
    // An ended decode of `path` is used up either way. Never waits.
    std::optional<DecodedPicture> take(const std::string& path, const FitValues& fitNow);
    // The decode at hand, used up, judged as `path`'s for `fitNow` (stale when it has not ended
    // or is another path's).
    Ended takeEnded(const std::string& path, const FitValues& fitNow);

private:
    HWND window_ = nullptr;
    std::string path_;
    FitValues fit_;
    std::shared_ptr<PictureJob> job_;
    WPARAM number_ = 0;  // bumped by every decode, so that an abandoned one's message is told apart
};

}  // namespace ombrix
