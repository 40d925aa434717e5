#pragma once
// What the show engine asks of the screen: the operations a window carries out for it.
// The Qt window implements them; tests use a stand-in that records them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "app_error.h"
#include "media_kind.h"
#include "picture_scan.h"

namespace ombrix {

struct PixelSize {
    int width = 0;
    int height = 0;
};

class ShowStage {
public:
    virtual ~ShowStage() = default;

    // The folder chooser; the chosen folder, or "" when the user cancelled.
    virtual std::string chooseFolder() = 0;
    // Spreads the window over the whole screen and parks the bar, hidden, in its top-right corner.
    virtual void coverScreen() = 0;
    // The formats beyond the seven kinds that this front end can show; AllFormats lists only these.
    virtual ExtraFormats shownFormats() const = 0;
    // The empty-folder message naming the `folder` searched; returns when the user has closed it.
    virtual void reportNoPictures(const std::string& folder) = 0;
    // Reads `folder` for the show with `options` off the window's thread: true when it does,
    // the list coming back as the engine event folderListed (or folderUnreadable), never from
    // within this call; false when this stage cannot, and the engine reads the folder itself.
    virtual bool readFolder(const std::string& /*folder*/, const ScanOptions& /*options*/) { return false; }
    // The list holds movies: makes the movie component now, before the window is first shown.
    virtual void readyMovies() = 0;

    // Takes whatever is on show off the screen: stops and releases a movie, empties the picture,
    // abandons a picture still loading.
    virtual void clearEntry() = 0;
    // The entry on show: its file name, its 1-based index, the list's length. The bar model's
    // name label (ShowEngine::bar) already holds its text, or "" when the bar has no label.
    virtual void showPosition(std::string_view name, std::size_t index, std::size_t count) = 0;
    // Puts the look-ahead picture on screen if it was prepared for `path` and still fits the
    // settings and the file as they are now; false (nothing shown) otherwise.
    virtual bool showPreparedPicture(const std::string& path) = 0;
    // Loads `path` and puts it on screen, fitted by the settings: true when it is on screen on
    // return; false when the decode goes on off the window's thread, whose end comes back as
    // the engine event pictureLoaded or pictureFailed, never from within this call and never
    // for a load that clearEntry has since ended. Throws AppError when it cannot even start.
    virtual bool loadPicture(const std::string& path) = 0;
    // Starts preparing `path` in the background, fitted by the given setting values.
    virtual void preparePicture(const std::string& path, std::int32_t shrinkLarge, std::int32_t smallAction) = 0;
    // Loads the movie `path` paused; its natural size, end or failure come back as engine events.
    // Throws AppError when it cannot even start loading.
    virtual void loadMovie(const std::string& path) = 0;
    // Places the loaded movie by its natural size (empty: sound only, nothing to place) and plays it.
    virtual void playMovie(PixelSize natural) = 0;

    // The window's background colour, 0x00BBGGRR.
    virtual void setBackColor(std::int32_t colour) = 0;
    // Shows or hides the bar together with the pointer and, when the bar model has one, the
    // name label.
    virtual void setBarShown(bool shown) = 0;
    // The pause button's caption and whether it can be pressed.
    virtual void showPauseButton(std::string_view caption, bool enabled) = 0;
    // Runs the options dialog modally; returns when it has closed, whichever way.
    virtual void runOptionsDialog() = 0;

    // Tells the user about the error that ends the show; returns when the report has been seen.
    // Any movie stops first; the show's window stays on screen as it is, with the report in
    // front of it (never behind a window that stays on top), so that the user sees what failed.
    virtual void reportError(const AppError& error) = 0;
    // The show has ended with `exitCode`: no further step follows.
    virtual void showEnded(int exitCode) = 0;
    // A line for the user's terminal (ends in a newline) that needs no answer: stderr.
    virtual void note(const std::string& line) { std::fputs(line.c_str(), stderr); }
};

}  // namespace ombrix
