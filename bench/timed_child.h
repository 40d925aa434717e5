#pragma once
// The part of a whole-process timing that does not depend on the display: the timed command
// in a process group of its own, the poll for a spot of colour, its peak memory, the result.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>

namespace bench {

// The spot is three one-pixel rows of kRowWidthPx around (x, y), kRowGapPx apart.
inline constexpr int kRowWidthPx = 9;
inline constexpr int kRowGapPx = 6;

struct SpotRequest {
    int x = 0;
    int y = 0;
    unsigned long colour = 0;  // 0xRRGGBB
    std::chrono::milliseconds timeout{0};
    char** command = nullptr;  // null-terminated argv
};

// Reads "X Y RRGGBB TIMEOUT_MS -- command args..."; prints the usage and returns nullopt when
// the arguments do not have that form.
std::optional<SpotRequest> parseSpotRequest(int argc, char** argv, const char* program);

// True when each channel of the two 0xRRGGBB colours differs by at most 24.
bool nearColour(unsigned long pixel, unsigned long wanted);

// Runs the request's command, calls `spotShows` every `pollInterval` until it is true or the
// timeout passes, prints "ms=<start to spot> peak_kib=<the command's VmHWM>" (ms=timeout when
// the spot never showed) and ends the command's whole group (strace and what it runs alike).
// Returns the program's exit status: 0 when the spot showed, 1 otherwise.
int timeToSpot(const SpotRequest& request, const std::function<bool()>& spotShows,
               std::chrono::milliseconds pollInterval);

}  // namespace bench
