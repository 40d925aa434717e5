#include "picture_preparer.h"

#include <QThreadPool>
#include <memory>

#include "listed_file.h"
#include "screen_metrics.h"

namespace ombrix {

QRect placeFitted(QSize natural, const QRect& screen, float twipsPerPixelX, float twipsPerPixelY,
                  const SettingReader& read) {
    const PixelRect shown = placeEntry(natural.width(), natural.height(), screen.width(), screen.height(),
                                      twipsPerPixelX, twipsPerPixelY, read);
    return {shown.x, shown.y, shown.width, shown.height};
}

void PicturePreparer::prepare(const std::string& path, const QRect& screen, std::int32_t shrinkLarge,
                              std::int32_t smallAction, qreal pixelRatio) {
    path_ = path;
    const ScreenMetrics metrics = primaryScreenMetrics();
    const float perPixelX = metrics.twipsPerPixelX;
    const float perPixelY = metrics.twipsPerPixelY;
    // The worker owns its promise: a preparation abandoned by a step that did not wait for it
    // finishes on its own and its result is dropped.
    auto promise = std::make_shared<std::promise<Prepared>>();
    future_ = promise->get_future();
    QThreadPool::globalInstance()->start([=]() {
        const SettingReader read = [&](const SettingKey& key) {
            return std::string_view(key.name) == kShrinkLarge.name ? shrinkLarge : smallAction;
        };
        try {
            promise->set_value({true, path, screen, pixelRatio, loadShownPicture(path, screen, [&](QSize natural) {
                                    return placeFitted(natural, screen, perPixelX, perPixelY, read);
                                }, pixelRatio)});
        } catch (...) {
            promise->set_value({});  // the picture's own turn loads it again and reports what failed
        }
    });
}

void PicturePreparer::adopt(std::future<Prepared> preparation) {
    path_.clear();
    future_ = std::move(preparation);
}

std::optional<ShownPicture> PicturePreparer::take(const std::string& path, const PlacePicture& place,
                                                  const QRect& screen, qreal pixelRatio,
                                                  std::chrono::milliseconds wait) {
    if (!future_.valid() || (!path_.empty() && path != path_)) return std::nullopt;
    path_.clear();
    std::future<Prepared> future = std::move(future_);
    if (future.wait_for(wait) != std::future_status::ready) return std::nullopt;
    Prepared prepared = future.get();
    // Anything the decode depended on that differs now means a fresh load.
    if (!prepared.ok || prepared.path != path || prepared.screen != screen || prepared.pixelRatio != pixelRatio)
        return std::nullopt;
    if (place(prepared.picture.natural) != prepared.picture.placed) return std::nullopt;
    if (currentIdentity(path) != prepared.picture.file) return std::nullopt;
    return std::move(prepared.picture);
}

}  // namespace ombrix
