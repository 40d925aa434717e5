// Whole-process timing: runs a command and measures the time until a spot of the screen shows
// a colour, then the command's peak resident memory, then ends it.
//
//   pixel_wait X Y RRGGBB TIMEOUT_MS -- command args...
// prints "ms=<start to pixels> peak_kib=<VmHWM of the command, 0 if it already ended>";
// bench/run parses exactly these two fields. The command and what it starts end with it.
//
// The spot is three short one-pixel rows around (X, Y), read from the root window about
// every millisecond; it shows when every sampled pixel is near the colour. Small reads on
// purpose: grabbing a large region takes 8-21 ms per grab under Xvfb, stalls the X server
// that the timed program draws through, and so flatters programs that are slow anyway.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "timed_child.h"

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(1);

// True when all pixels of the row of kRowWidthPx centred on (x, y) are near the colour.
bool rowShows(Display* display, Window root, int x, int y, unsigned long wanted) {
    XImage* image =
        XGetImage(display, root, x - bench::kRowWidthPx / 2, y, bench::kRowWidthPx, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    bool shows = true;
    for (int i = 0; i < bench::kRowWidthPx && shows; ++i) shows = bench::nearColour(XGetPixel(image, i, 0), wanted);
    XDestroyImage(image);
    return shows;
}

bool spotShows(Display* display, Window root, const bench::SpotRequest& request) {
    for (int dy : {0, -bench::kRowGapPx, bench::kRowGapPx})
        if (!rowShows(display, root, request.x, request.y + dy, request.colour)) return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const auto request = bench::parseSpotRequest(argc, argv, "pixel_wait");
    if (!request) return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 2;
    const Window root = DefaultRootWindow(display);
    return bench::timeToSpot(*request, [&] { return spotShows(display, root, *request); }, kPollInterval);
}
