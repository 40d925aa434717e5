#include "early_picture.h"

#include <QByteArray>
#include <QRect>
#include <memory>
#include <string_view>

#include "command_line.h"
#include "ini_settings_store.h"
#include "media_kind.h"
#include "opt_in_settings.h"
#include "picture_loader.h"
#include "scale_factor.h"
#include "settings.h"
#include "shown_formats.h"

namespace ombrix {

namespace {

// The toolkit's own twips per pixel at its default 96 logical dots per inch.
constexpr float kTwipsPerPixelAt96Dpi = 15;

qreal scaleFactorGuess() {
    const QByteArray text = qgetenv("QT_SCALE_FACTOR");
    return saneScaleFactor(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))).value_or(1.0);
}

PreparedPicture decodeFirst(const FolderLister& folders, const std::string& commandLine,
                            const GuessScreen& guessScreen, const std::atomic<bool>& cancelled) {
    if (commandLine.empty()) return {};
    const std::optional<EarlyGuess> guess = guessScreen();
    if (!guess || guess->shuffle) return {};
    const PictureList files = scanPictures(folders, folderFromCommandLine(commandLine, isExistingFolder, kPosixSeparators), guess->scan);
    if (files.empty()) return {};
    const std::string path = files.openPath(1);
    if (isMovie(path)) return {};
    const QRect screen(QPoint(0, 0), guess->screen);
    const SettingReader read = [&guess](const SettingKey& key) {
        return std::string_view(key.name) == kShrinkLarge.name ? guess->shrinkLarge : guess->smallAction;
    };
    const auto place = [&](QSize natural) {
        return placeFitted(natural, screen, guess->twipsPerPixel, guess->twipsPerPixel, read);
    };
    std::optional<ShownPicture> shown = loadDirectPicture(path, screen, place, guess->pixelRatio, &cancelled);
    if (!shown) return {};
    return {true, std::nullopt, path, screen, guess->pixelRatio, std::move(*shown)};
}

}  // namespace

GuessScreen guessFromDisplay(std::optional<QSize> xScreenPixels) {
    if (!xScreenPixels) return [] { return std::optional<EarlyGuess>(); };
    EarlyGuess known;
    known.pixelRatio = scaleFactorGuess();
    known.screen = QSize(qRound(xScreenPixels->width() / known.pixelRatio),
                         qRound(xScreenPixels->height() / known.pixelRatio));
    known.twipsPerPixel = kTwipsPerPixelAt96Dpi;
    return [known] {
        EarlyGuess guess = known;
        const IniSettingsStore settings;
        guess.shrinkLarge = readSetting(settings, kShrinkLarge);
        guess.smallAction = readSetting(settings, kSmallAction);
        guess.scan = scanOptionsFrom(settings, kQtShownFormats);
        guess.shuffle = readSetting(settings, kShuffle) != 0;
        return std::optional<EarlyGuess>(guess);
    };
}

std::shared_ptr<DecodeJob> startEarlyPicture(std::shared_ptr<const FolderLister> folders, std::string commandLine,
                                             GuessScreen guess) {
    // A failure names no path: the show loads the picture itself and reports what failed.
    return DecodeJob::start({}, [folders = std::move(folders), commandLine = std::move(commandLine),
                                 guess = std::move(guess)](const std::atomic<bool>& cancelled) {
        return decodeFirst(*folders, commandLine, guess, cancelled);
    });
}

}  // namespace ombrix
