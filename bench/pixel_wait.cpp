// Whole-process timing: runs a command and measures the time until a spot of the screen shows
// a colour, then the command's peak resident memory, then ends it.
//
//   pixel_wait X Y RRGGBB TIMEOUT_MS -- command args...
// prints "ms=<start to pixels> peak_kib=<VmHWM of the command, 0 if it already ended>";
// bench/run parses exactly these two fields.
//
// The spot is three short one-pixel rows around (X, Y), read from the root window about
// every millisecond; it shows when every sampled pixel is near the colour. Small reads on
// purpose: grabbing a large region takes 8-21 ms per grab under Xvfb, stalls the X server
// that the timed program draws through, and so flatters programs that are slow anyway.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRowWidthPx = 9;
constexpr int kRowGapPx = 6;
constexpr auto kPollInterval = std::chrono::milliseconds(1);
// Lets the program settle after its first paint before its peak is read.
constexpr auto kSettleTime = std::chrono::milliseconds(300);

bool near(unsigned long pixel, unsigned long wanted) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((pixel >> shift) & 0xFF);
        const int b = static_cast<int>((wanted >> shift) & 0xFF);
        if (std::abs(a - b) > 24) return false;
    }
    return true;
}

// True when all pixels of the row of kRowWidthPx centred on (x, y) are near the colour.
bool rowShows(Display* display, Window root, int x, int y, unsigned long wanted) {
    XImage* image = XGetImage(display, root, x - kRowWidthPx / 2, y, kRowWidthPx, 1, AllPlanes, ZPixmap);
    if (!image) return false;
    bool shows = true;
    for (int i = 0; i < kRowWidthPx && shows; ++i) shows = near(XGetPixel(image, i, 0), wanted);
    XDestroyImage(image);
    return shows;
}

bool spotShows(Display* display, Window root, int x, int y, unsigned long wanted) {
    for (int dy : {0, -kRowGapPx, kRowGapPx})
        if (!rowShows(display, root, x, y + dy, wanted)) return false;
    return true;
}

long peakKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 7 || std::string(argv[5]) != "--") {
        std::fprintf(stderr, "usage: pixel_wait X Y RRGGBB TIMEOUT_MS -- command args...\n");
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const unsigned long wanted = std::strtoul(argv[3], nullptr, 16);
    const auto timeout = std::chrono::milliseconds(std::atoi(argv[4]));
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 2;
    const Window root = DefaultRootWindow(display);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[6], argv + 6);
        _exit(127);
    }
    while (Clock::now() - start < timeout) {
        if (spotShows(display, root, x, y, wanted)) {
            const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            std::this_thread::sleep_for(kSettleTime);
            const long peak = peakKib(child);
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            std::printf("ms=%.1f peak_kib=%ld\n", ms, peak);
            return 0;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    std::printf("ms=timeout peak_kib=0\n");
    return 1;
}
