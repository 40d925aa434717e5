// Whole-process timing: runs a command and measures the time until a spot of the screen shows
// a colour, then the command's peak resident memory, then ends it.
//
//   pixel_wait X Y RRGGBB TIMEOUT_MS -- command args...
// prints "ms=<start to pixels> peak_kib=<VmHWM of the command, 0 if it already ended>";
// bench/run parses exactly these two fields. The command and what it starts end with it.
//
// The spot (x_spot.h) is read about every millisecond; it shows when every sampled pixel is
// near the colour.

#include "timed_child.h"
#include "x_spot.h"

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(1);

}  // namespace

int main(int argc, char** argv) {
    const auto request = bench::parseSpotRequest(argc, argv, "pixel_wait");
    if (!request) return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 2;
    return bench::timeToSpot(
        *request, [&] { return bench::spotShowsOnX(display, request->x, request->y, request->colour); },
        kPollInterval);
}
