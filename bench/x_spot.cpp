/*
 * Each row is one XGetImage of the root window, tested pixel by pixel with nearColour;
 * spotShowsOnX tests the middle row, then the rows above and below, stopping at the first miss.
 */
#include "x_spot.h"

#include <X11/Xutil.h>

#include "timed_child.h"

namespace bench {

bool rowShowsOnX(Display* display, int x, int y, unsigned long colour) {
    // With kRowWidthPx 9 the row spans x - 4 to x + 4.
    XImage* image = XGetImage(display, DefaultRootWindow(display), x - kRowWidthPx / 2, y, kRowWidthPx, 1,
                              AllPlanes, ZPixmap);
    if (!image) return false;
    bool shows = true;
    for (int i = 0; i < kRowWidthPx && shows; ++i) shows = nearColour(XGetPixel(image, i, 0), colour);
    XDestroyImage(image);
    return shows;
}

bool spotShowsOnX(Display* display, int x, int y, unsigned long colour) {
    for (int dy : {0, -kRowGapPx, kRowGapPx})
        if (!rowShowsOnX(display, x, y + dy, colour)) return false;
    return true;
}

}  // namespace bench
