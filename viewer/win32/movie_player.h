#pragma once
// `mpMovie`: a DirectShow graph that plays one movie in a child window of the show, drawn by
// the GDI video renderer, reporting its natural size, its end and pointer movement. Clicks on
// it are its own: they do not advance the show.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "show_stage.h"

namespace ombrix {

// Posted to the owner when the graph has events waiting; the owner calls handleGraphEvents.
inline constexpr UINT kGraphEventMessage = WM_APP + 1;
// Posted to the owner after a load, so that the size arrives as an event of its own.
inline constexpr UINT kMovieSizeMessage = WM_APP + 2;

class MoviePlayer {
public:
    struct Handlers {
        std::function<void()> ended;
        std::function<void(const std::string& reason)> failed;
        // Movement at (x, y) pixels relative to the movie's top-left corner.
        std::function<void(int x, int y)> pointerMoved;
    };

    MoviePlayer(HWND owner, Handlers handlers);
    ~MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    // Builds the graph for `path` (UTF-8) paused and hidden, then posts kMovieSizeMessage.
    // Throws AppError 482 when it cannot.
    void load(const std::string& path);
    // The loaded movie's size; empty for sound only.
    PixelSize naturalSize() const { return natural_; }
    // Shows the movie in `placement` (pixels of the owner; empty: nothing shown) and plays it.
    void play(const RECT& placement);
    // Stops and releases the movie on show, if any, and hides its window.
    void stop();
    // Reads the graph's events: the end runs `ended`, an abort `failed`.
    void handleGraphEvents();

    HWND window() const { return host_; }

private:
    struct Graph;
    static LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND owner_;
    HWND host_ = nullptr;
    Handlers handlers_;
    std::unique_ptr<Graph> graph_;
    PixelSize natural_;
};

}  // namespace ombrix
