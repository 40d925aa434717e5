#pragma once
// One picture decode on a thread of its own: what it is fitted by (captured on the window's
// thread), its result, the flag that abandons it, and the message that tells the window.
//
// The thread owns the job with the window (shared ownership): the window may go, or the
// process end, while an abandoned decode still runs, and nothing it uses is freed under it.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app_error.h"
#include "area_scale.h"
#include "fit_settings.h"
#include "picture_file.h"
#include "settings.h"
#include "work_result.h"

namespace ombrix {

// Posted to the window when a decode that was not abandoned has ended; wParam is its load number.
inline constexpr UINT kPictureDecodedMessage = WM_APP + 3;

// Everything the placement needs, as it was when the load started.
struct FitValues {
    int screenWidth = 0;
    int screenHeight = 0;
    float twipsPerPixelX = 15;
    float twipsPerPixelY = 15;
    FitSettings settings;
    bool profiledColours = false;  // ColourProfiles
};

// True when `made` and `now` place every picture alike; a setting that could not be read
// matches nothing, so that its error comes from a decode of the picture's own turn.
bool sameFit(const FitValues& made, const FitValues& now);

// A decode's outcome: the picture scaled and placed in window pixels, or why it failed.
struct DecodedPicture {
    Bitmap picture;
    RECT placed{};
    std::optional<AppError> error;
    FileIdentity file;  // the file as the decode opened it
};

class PictureJob {
public:
    // Decodes `path` on a new thread (COM initialised there) and, unless abandoned meanwhile,
    // posts kPictureDecodedMessage with `loadNumber` to `window`. Throws AppError 481 naming
    // `path` when no thread can be started.
    static std::shared_ptr<PictureJob> start(const std::string& path, const FitValues& fit, HWND window,
                                             WPARAM loadNumber);

    // Asks the decode to stop where it next can; it then posts nothing.
    void abandon() { abandoned_ = true; }
    // True once the decode has ended, whatever its outcome.
    bool ended() const { return result_.finished(); }
    // The outcome once the decode has ended and was not abandoned; nullopt before, once taken,
    // and when the decode ran out of memory even for its report.
    std::optional<DecodedPicture> take() { return result_.take(); }

private:
    PictureJob() = default;
    void run(const std::string& path, const FitValues& fit, HWND window, WPARAM loadNumber);
    // Decodes into result_ (a failure as its error); false when the decode was abandoned.
    bool decodeAndKeep(const std::string& path, const FitValues& fit);
    DecodedPicture decode(const std::string& path, const FitValues& fit);

    std::atomic<bool> abandoned_{false};
    WorkResult<DecodedPicture> result_;
};

}  // namespace ombrix
