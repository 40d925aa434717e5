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

PreparedPicture decodeFirst(FolderScan& scan, const GuessScreen& guessScreen, const std::atomic<bool>& cancelled) {
    std::optional<EarlyGuess> guess;
    // A guess that cannot be made is no guess: the folder must still be read, as the show waits
    // for it, and the show reads the settings again and reports what is wrong with them.
    try {
        guess = guessScreen();
    } catch (...) {
        guess.reset();
    }
    // Without a guess the show's own read settles the options; this read is then only a first try.
    const std::string path = scan.run(guess ? guess->scan : ScanOptions{false, false, kQtShownFormats});
    if (!guess || guess->shuffle || guess->screen.isEmpty() || path.empty() || isMovie(path)) return {};
    const QRect screen(QPoint(0, 0), guess->screen);
    const SettingReader read = [&guess](const SettingKey& key) {
        return std::string_view(key.name) == kShrinkLarge.name ? guess->shrinkLarge : guess->smallAction;
    };
    const auto place = [&](QSize natural) {
        return placeFitted(natural, screen, guess->twipsPerPixel, guess->twipsPerPixel, read);
    };
    std::optional<ShownPicture> shown =
        loadDirectPicture(path, screen, place, guess->pixelRatio, &cancelled, guess->colours);
    if (!shown) return {};
    return {true, std::nullopt, path, screen, guess->pixelRatio, std::move(*shown), guess->colours};
}

}  // namespace

GuessScreen guessFromDisplay(std::optional<QSize> xScreenPixels) {
    EarlyGuess known;
    known.pixelRatio = scaleFactorGuess();
    if (xScreenPixels)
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
        guess.colours = readSetting(settings, kColourProfiles) != 0 ? Colours::kFromProfile : Colours::kAsStored;
        return std::optional<EarlyGuess>(guess);
    };
}

EarlyStart startEarlyPicture(std::shared_ptr<const FolderLister> folders, const std::string& commandLine,
                             GuessScreen guess) {
    if (commandLine.empty()) return {};
    auto scan = std::make_shared<FolderScan>(std::move(folders),
                                             folderFromCommandLine(commandLine, isExistingFolder, kPosixSeparators));
    // A failure names no path: the show loads the picture itself and reports what failed.
    auto picture = DecodeJob::start({}, [scan, guess = std::move(guess)](const std::atomic<bool>& cancelled) {
        return decodeFirst(*scan, guess, cancelled);
    });
    return {std::move(scan), std::move(picture)};
}

}  // namespace ombrix
