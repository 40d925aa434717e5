#include "early_picture.h"

#include <QRect>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>

#include <xcb/xcb.h>

#include "command_line.h"
#include "media_kind.h"
#include "picture_list.h"
#include "picture_loader.h"
#include "ini_settings_store.h"
#include "settings.h"

namespace ombrix {

namespace {

// The toolkit's own twips per pixel at its default 96 logical dots per inch.
constexpr float kTwipsPerPixelAt96Dpi = 15;

std::optional<QSize> xScreenSize() {
    int number = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &number);
    std::optional<QSize> size;
    if (!xcb_connection_has_error(connection)) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < number && screens.rem > 0; ++i) xcb_screen_next(&screens);
        if (screens.rem > 0) size = QSize(screens.data->width_in_pixels, screens.data->height_in_pixels);
    }
    xcb_disconnect(connection);
    return size;
}

qreal scaleFactorGuess() {
    const char* text = std::getenv("QT_SCALE_FACTOR");
    if (!text || !*text) return 1.0;
    char* end = nullptr;
    const double factor = std::strtod(text, &end);
    return *end == '\0' && factor > 0 ? factor : 1.0;
}

PicturePreparer::Prepared decodeFirst(const std::string& commandLine, const GuessScreen& guessScreen) {
    if (commandLine.empty()) return {};
    const PictureList files = FindPictures(folderFromCommandLine(commandLine, isExistingFolder));
    if (files.empty()) return {};
    const std::string path = files.openPath(1);
    if (isMovie(path)) return {};
    const std::optional<EarlyGuess> guess = guessScreen();
    if (!guess) return {};
    const QRect screen(QPoint(0, 0), guess->screen);
    const SettingReader read = [&guess](const SettingKey& key) {
        return std::string_view(key.name) == kShrinkLarge.name ? guess->shrinkLarge : guess->smallAction;
    };
    const auto place = [&](QSize natural) {
        return placeFitted(natural, screen, guess->twipsPerPixel, guess->twipsPerPixel, read);
    };
    std::optional<ShownPicture> shown = loadDirectPicture(path, screen, place, guess->pixelRatio);
    if (!shown) return {};
    return {true, path, screen, guess->pixelRatio, std::move(*shown)};
}

}  // namespace

std::optional<EarlyGuess> guessFromDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::string_view(platform) != "xcb") return std::nullopt;
    const std::optional<QSize> pixels = xScreenSize();
    if (!pixels) return std::nullopt;
    EarlyGuess guess;
    guess.pixelRatio = scaleFactorGuess();
    guess.screen = QSize(qRound(pixels->width() / guess.pixelRatio), qRound(pixels->height() / guess.pixelRatio));
    guess.twipsPerPixel = kTwipsPerPixelAt96Dpi;
    const IniSettingsStore settings;
    guess.shrinkLarge = readSetting(settings, kShrinkLarge);
    guess.smallAction = readSetting(settings, kSmallAction);
    return guess;
}

std::future<PicturePreparer::Prepared> startEarlyPicture(std::string commandLine, GuessScreen guess) {
    // The thread owns its promise and ends on its own; a result nobody takes is dropped.
    auto promise = std::make_shared<std::promise<PicturePreparer::Prepared>>();
    std::future<PicturePreparer::Prepared> result = promise->get_future();
    std::thread([promise, commandLine = std::move(commandLine), guess = std::move(guess)] {
        try {
            promise->set_value(decodeFirst(commandLine, guess));
        } catch (...) {
            promise->set_value({});  // the show loads the picture itself and reports what failed
        }
    }).detach();
    return result;
}

}  // namespace ombrix
