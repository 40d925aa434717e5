#pragma once
// Reading the folder and decoding its first picture on a thread of their own, started before
// the toolkit, from guesses of the screen and the settings; the window uses the list only if
// it was read with the show's settings, and the picture only if every guess held.

#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "folder_listing.h"
#include "folder_scan.h"
#include "picture_preparer.h"
#include "picture_scan.h"

namespace ombrix {

// What the first picture's placement and decode depend on, as guessed before the toolkit starts.
struct EarlyGuess {
    QSize screen;  // logical pixels; empty when unknown: the folder is read, nothing decoded
    qreal pixelRatio = 1.0;
    float twipsPerPixel = 15;
    std::int32_t shrinkLarge = 1;
    std::int32_t smallAction = 0;
    ScanOptions scan;      // the show scans with the same options
    bool shuffle = false;  // the show starts at a random entry: nothing to decode early
    Colours colours = Colours::kAsStored;
};

// Makes the guesses, on the early thread; nullopt when there is nothing to guess from.
using GuessScreen = std::function<std::optional<EarlyGuess>()>;

// Called on the main thread, where it reads the toolkit's scale factor variable: guesses from
// the X screen's pixel size (no screen on other platforms) and the stored settings.
GuessScreen guessFromDisplay(std::optional<QSize> xScreenPixels);

// The early read of the folder and the early decode of its first entry.
struct EarlyStart {
    std::shared_ptr<FolderScan> scan;
    std::shared_ptr<DecodeJob> picture;
};

// Starts reading the folder that `commandLine` names through `folders`, as the show scans it,
// then decoding its first entry with `guess`'s values; nothing at all for an empty command
// line. The picture is not ok for a shuffled show, an unknown screen, a folder without
// entries, a movie, or a picture that only the general decoder shows.
EarlyStart startEarlyPicture(std::shared_ptr<const FolderLister> folders, const std::string& commandLine,
                             GuessScreen guess);

}  // namespace ombrix
