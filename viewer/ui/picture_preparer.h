#pragma once
// The window's one decode at a time, off its thread: the look-ahead for the next picture,
// the load of the picture on show, or the first picture decoded before the window existed.
//
// A prepared picture is used only when it was made for exactly the placement that the
// settings, the screen and the file give now; anything else is decoded afresh.

#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "decode_job.h"
#include "decode_use.h"
#include "fit.h"
#include "fit_settings.h"
#include "picture_loader.h"

namespace ombrix {

class PicturePreparer {
public:
    PicturePreparer() = default;
    PicturePreparer(const PicturePreparer&) = delete;
    PicturePreparer& operator=(const PicturePreparer&) = delete;
    ~PicturePreparer();

    // Starts decoding `path` for `screen` of `pixelRatio` device pixels per logical pixel,
    // fitted with the settings `fit` (one read with an error fails the decode only if the
    // fitting table asks for it); the decode at work before is abandoned.
    void prepare(const std::string& path, const QRect& screen, const FitSettings& fit, qreal pixelRatio = 1.0,
                 Colours colours = Colours::kAsStored);
    // As above, with setting values known to be good.
    void prepare(const std::string& path, const QRect& screen, std::int32_t shrinkLarge, std::int32_t smallAction,
                 qreal pixelRatio = 1.0, Colours colours = Colours::kAsStored) {
        prepare(path, screen, FitSettings{{shrinkLarge, std::nullopt}, {smallAction, std::nullopt}}, pixelRatio,
                colours);
    }
    // Takes over a decode started elsewhere, whose picture is known only once it is done.
    void adopt(std::shared_ptr<DecodeJob> job);
    // Counts an adopted decode at work as `path`'s from now on, so that a load of another
    // path no longer waits for it; nothing for a decode whose path is known.
    void claim(const std::string& path);
    // Abandons the decode at work, if any.
    void cancel();

    // True while a decode that may be of `path` is at work (an adopted, unclaimed one may be of
    // any path).
    bool working(const std::string& path) const;
    // Once the decode has ended, queues a call of `receiver`'s slot named `slot`; at once when it has.
    void whenFinished(QObject* receiver, const char* slot);

    // The finished decode if it is `path`'s, made from the file that `path` names now (device,
    // inode, size, modification time) for `screen`, `pixelRatio` and `colours`, lying where
    // `place` puts it now; used up when returned. Never waits.
    std::optional<PreparedPicture> take(const std::string& path, const PlacePicture& place, const QRect& screen,
                                        qreal pixelRatio, Colours colours = Colours::kAsStored);

private:
    std::string path_;  // empty for an adopted decode
    std::shared_ptr<DecodeJob> job_;
};

// How a decode given by PicturePreparer::take turned out: nothing given is a stale one.
DecodeOutcome outcomeOf(const std::optional<PreparedPicture>& taken);

// Where `natural` goes on a screen of `screen` pixels with `twipsPerPixel`, fitted by the
// given setting values: the fitting table and centring, in window pixels.
QRect placeFitted(QSize natural, const QRect& screen, float twipsPerPixelX, float twipsPerPixelY,
                  const SettingReader& read);

}  // namespace ombrix
