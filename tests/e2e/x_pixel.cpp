// Prints the colour of one pixel of the X screen as "rrggbb", for the end-to-end tests: a
// one-pixel read, where a screenshot tool grabs the whole screen for each look.
// Usage: x_pixel X Y   (exit 2 when the display cannot be opened, 1 on a bad argument)

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

// The 8-bit value of one channel of a TrueColor pixel, given the channel's mask.
unsigned channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1U) == 0) ++shift;
    unsigned long value = (pixel & mask) >> shift;
    unsigned long max = mask >> shift;
    return static_cast<unsigned>(value * 255 / max);
}

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    if (argc != 3) return 1;
    const long x = std::strtol(argv[1], &end, 10);
    if (*end != '\0') return 1;
    const long y = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || x < 0 || y < 0) return 1;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("x_pixel: cannot open display\n", stderr);
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XImage* image = XGetImage(display, root, static_cast<int>(x), static_cast<int>(y), 1, 1, AllPlanes, ZPixmap);
    if (!image) {
        XCloseDisplay(display);
        return 1;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    std::printf("%02x%02x%02x\n", channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                channel(pixel, image->blue_mask));
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
