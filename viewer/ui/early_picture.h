#pragma once
// Decoding the first picture on a thread of its own, started before the toolkit, from
// guesses of the screen and the settings; the window uses it only if every guess held.

#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "folder_listing.h"
#include "picture_preparer.h"
#include "picture_scan.h"

namespace ombrix {

// What the first picture's placement and decode depend on, as guessed before the toolkit starts.
struct EarlyGuess {
    QSize screen;  // logical pixels
    qreal pixelRatio = 1.0;
    float twipsPerPixel = 15;
    std::int32_t shrinkLarge = 1;
    std::int32_t smallAction = 0;
    ScanOptions scan;      // the show scans with the same options
    bool shuffle = false;  // the show starts at a random entry: nothing to decode early
};

// Makes the guesses, on the early thread; nullopt when there is nothing to guess from.
using GuessScreen = std::function<std::optional<EarlyGuess>()>;

// Called on the main thread, where it reads the toolkit's scale factor variable: guesses from
// the X screen's pixel size (nullopt on other platforms: no guess) and the stored settings.
GuessScreen guessFromDisplay(std::optional<QSize> xScreenPixels);

// Starts decoding the first entry of the folder that `commandLine` names, scanned through
// `folders` as the show scans it, with `guess`'s values; the result is not ok for an empty
// command line, a shuffled show, a folder without entries, a movie, or a picture that only
// the general decoder shows.
std::shared_ptr<DecodeJob> startEarlyPicture(std::shared_ptr<const FolderLister> folders, std::string commandLine,
                                             GuessScreen guess);

}  // namespace ombrix
