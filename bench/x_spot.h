#pragma once
// The spot that the X timings poll: three short one-pixel rows of the root window, or the
// middle one alone for a target too thin for three.
//
// Small reads on purpose: grabbing a large region takes 8-21 ms per grab under Xvfb, stalls the
// X server that the timed program draws through, and so flatters programs that are slow anyway.

#include <X11/Xlib.h>

namespace bench {

// True when every pixel of the spot around (x, y) on the root window is near `colour` (0xRRGGBB).
bool spotShowsOnX(Display* display, int x, int y, unsigned long colour);
// The same for the spot's middle row alone, centred on (x, y).
bool rowShowsOnX(Display* display, int x, int y, unsigned long colour);

}  // namespace bench
