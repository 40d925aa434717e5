#include "picture_preparer.h"

#include <QtConcurrent/QtConcurrentRun>

#include "app_error.h"
#include "screen_metrics.h"

namespace ombrix {

QRect placeFitted(QSize natural, const QRect& screen, float twipsPerPixelX, float twipsPerPixelY,
                  const SettingReader& read) {
    const SizeTwips naturalTwips{static_cast<float>(natural.width()) * twipsPerPixelX,
                                 static_cast<float>(natural.height()) * twipsPerPixelY};
    const SizeTwips screenTwips{static_cast<float>(screen.width()) * twipsPerPixelX,
                                static_cast<float>(screen.height()) * twipsPerPixelY};
    const FitMode mode = chooseFitMode(naturalTwips, screenTwips, read);
    const PixelRect shown =
        toPixels(centred(fittedSize(naturalTwips, screenTwips, mode), screenTwips), twipsPerPixelX, twipsPerPixelY);
    return {shown.x, shown.y, shown.width, shown.height};
}

PicturePreparer::~PicturePreparer() { future_.waitForFinished(); }

void PicturePreparer::prepare(const std::string& path, const QRect& screen, std::int32_t shrinkLarge,
                              std::int32_t smallAction) {
    path_ = path;
    const ScreenMetrics metrics = primaryScreenMetrics();
    const float perPixelX = metrics.twipsPerPixelX;
    const float perPixelY = metrics.twipsPerPixelY;
    future_ = QtConcurrent::run([=]() -> Prepared {
        const SettingReader read = [&](const SettingKey& key) {
            return std::string_view(key.name) == kShrinkLarge.name ? shrinkLarge : smallAction;
        };
        try {
            return {true, loadShownPicture(path, screen, [&](QSize natural) {
                        return placeFitted(natural, screen, perPixelX, perPixelY, read);
                    })};
        } catch (const AppError&) {
            return {};
        }
    });
}

std::optional<ShownPicture> PicturePreparer::take(const std::string& path, const PlacePicture& place) {
    if (path != path_ || future_.isCanceled() || !future_.isValid()) return std::nullopt;
    Prepared prepared = future_.result();
    path_.clear();
    future_ = {};
    if (!prepared.ok || place(prepared.picture.natural) != prepared.picture.placed) return std::nullopt;
    return std::move(prepared.picture);
}

}  // namespace ombrix
