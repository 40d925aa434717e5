#pragma once
// Decoding the next picture on a worker thread while the current one is shown, so that
// the step to it only swaps the prepared image in.
//
// Nothing about the show changes: the slide display still reads its fitting settings when
// the picture's turn comes and uses the prepared image only when it was made for exactly
// that placement from the file as it is now; a picture that failed to prepare, or is not
// ready soon enough, is loaded again then, so its error is reported at its turn and not earlier.

#include <chrono>
#include <future>
#include <optional>
#include <string>

#include "fit.h"
#include "picture_loader.h"

namespace ombrix {

class PicturePreparer {
public:
    // How long a step waits for a preparation still at work before loading the picture itself.
    static constexpr std::chrono::milliseconds kTakeWait{500};

    // A finished preparation and what it was made for.
    struct Prepared {
        bool ok = false;
        std::string path;
        QRect screen;
        qreal pixelRatio = 1.0;
        ShownPicture picture;
    };

    // Starts preparing `path` for `screen` of `pixelRatio` device pixels per logical pixel,
    // fitted with the given setting values; a preparation still running for another picture
    // is left to finish unused.
    void prepare(const std::string& path, const QRect& screen, std::int32_t shrinkLarge, std::int32_t smallAction,
                 qreal pixelRatio = 1.0);
    // Takes over a preparation started elsewhere, whose picture is known only once it is done.
    void adopt(std::future<Prepared> preparation);

    // The prepared picture if it was made for `path` from the file that `path` names now
    // (device, inode, size, modification time), for `screen` and `pixelRatio`, and lies where
    // `place` puts it now; waits at most `wait` for the worker; nullopt otherwise.
    std::optional<ShownPicture> take(const std::string& path, const PlacePicture& place, const QRect& screen,
                                     qreal pixelRatio, std::chrono::milliseconds wait = kTakeWait);

private:
    std::string path_;  // empty for an adopted preparation
    std::future<Prepared> future_;
};

// Where `natural` goes on a screen of `screen` pixels with `twipsPerPixel`, fitted by the
// given setting values: the fitting table and centring, in window pixels.
QRect placeFitted(QSize natural, const QRect& screen, float twipsPerPixelX, float twipsPerPixelY,
                  const SettingReader& read);

}  // namespace ombrix
