// Times how fast the program on screen answers one input: sends a key press, a pointer move or
// a click through XTest and measures from the moment the request leaves for the X server until
// a spot of the screen shows a colour, or until a process has ended. Unlike timing `xdotool`,
// no program's start-up is counted.
//
//   input_wait INPUT ANSWER TIMEOUT_MS
//     INPUT:  key KEYSYM | move X Y | click
//     ANSWER: pixel X Y RRGGBB | row X Y RRGGBB | exit PID
// prints "ms=<input to answer>", or "ms=timeout" (exit status 1) when the answer did not come
// in time; bench/run parses that field. A click is button 1 pressed and released where the
// pointer is. `pixel` waits for the spot of pixel_wait (x_spot.h), `row` for its middle row
// alone.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "x_spot.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPollInterval = std::chrono::milliseconds(1);
// A local X connection fails now and then, more often under load.
constexpr int kOpenTries = 6;
constexpr auto kOpenRetryDelay = std::chrono::milliseconds(100);

enum class InputKind { kKey, kMove, kClick };
enum class AnswerKind { kSpot, kRow, kExit };

struct Request {
    InputKind input = InputKind::kKey;
    std::string keysym;
    int moveX = 0;
    int moveY = 0;
    AnswerKind answer = AnswerKind::kSpot;
    int spotX = 0;
    int spotY = 0;
    unsigned long colour = 0;
    pid_t pid = 0;
    std::chrono::milliseconds timeout{0};
};

bool parse(int argc, char** argv, Request& request) {
    int at = 1;
    const auto next = [&]() -> std::string { return at < argc ? argv[at++] : ""; };
    const std::string input = next();
    if (input == "key") {
        request.input = InputKind::kKey;
        request.keysym = next();
    } else if (input == "move") {
        request.input = InputKind::kMove;
        request.moveX = std::atoi(next().c_str());
        request.moveY = std::atoi(next().c_str());
    } else if (input == "click") {
        request.input = InputKind::kClick;
    } else {
        return false;
    }
    const std::string answer = next();
    if (answer == "pixel" || answer == "row") {
        request.answer = answer == "pixel" ? AnswerKind::kSpot : AnswerKind::kRow;
        request.spotX = std::atoi(next().c_str());
        request.spotY = std::atoi(next().c_str());
        request.colour = std::strtoul(next().c_str(), nullptr, 16);
    } else if (answer == "exit") {
        request.answer = AnswerKind::kExit;
        request.pid = static_cast<pid_t>(std::atoi(next().c_str()));
        if (request.pid <= 0) return false;
    } else {
        return false;
    }
    request.timeout = std::chrono::milliseconds(std::atoi(next().c_str()));
    return at == argc && request.timeout.count() > 0;
}

Display* openDisplay() {
    for (int attempt = 1; attempt <= kOpenTries; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr)) return display;
        std::this_thread::sleep_for(kOpenRetryDelay);
    }
    return nullptr;
}

// Queues the input's requests; the caller flushes them.
bool queueInput(Display* display, const Request& request) {
    switch (request.input) {
        case InputKind::kKey: {
            const KeySym keysym = XStringToKeysym(request.keysym.c_str());
            const KeyCode code = keysym == NoSymbol ? 0 : XKeysymToKeycode(display, keysym);
            if (code == 0) return false;
            XTestFakeKeyEvent(display, code, True, CurrentTime);
            XTestFakeKeyEvent(display, code, False, CurrentTime);
            return true;
        }
        case InputKind::kMove:
            XTestFakeMotionEvent(display, DefaultScreen(display), request.moveX, request.moveY, CurrentTime);
            return true;
        case InputKind::kClick:
            XTestFakeButtonEvent(display, Button1, True, CurrentTime);
            XTestFakeButtonEvent(display, Button1, False, CurrentTime);
            return true;
    }
    return false;
}

bool spotShowsBefore(Display* display, const Request& request, Clock::time_point deadline) {
    const auto shows = request.answer == AnswerKind::kRow ? bench::rowShowsOnX : bench::spotShowsOnX;
    while (Clock::now() < deadline) {
        if (shows(display, request.spotX, request.spotY, request.colour)) return true;
        std::this_thread::sleep_for(kPollInterval);
    }
    return false;
}

// The process ends: its pidfd turns readable (a process that is not our child works too).
bool endsBefore(int pidfd, Clock::time_point deadline) {
    pollfd watched{pidfd, POLLIN, 0};
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        const int ready = poll(&watched, 1, static_cast<int>(left));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Request request;
    if (!parse(argc, argv, request)) {
        std::fprintf(stderr,
                     "usage: input_wait (key KEYSYM | move X Y | click) (pixel X Y RRGGBB | row X Y RRGGBB | "
                     "exit PID) TIMEOUT_MS\n");
        return 2;
    }
    Display* display = openDisplay();
    if (!display) {
        std::fprintf(stderr, "input_wait: cannot open the display\n");
        return 2;
    }
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
        std::fprintf(stderr, "input_wait: the X server has no XTest extension\n");
        return 2;
    }
    int pidfd = -1;
    if (request.answer == AnswerKind::kExit) {
        // Through syscall: glibc 2.36's <sys/pidfd.h> declares pidfd_open without C linkage.
        pidfd = static_cast<int>(syscall(SYS_pidfd_open, request.pid, 0));
        if (pidfd < 0) {
            std::fprintf(stderr, "input_wait: no process %d\n", static_cast<int>(request.pid));
            return 2;
        }
    }
    const auto start = Clock::now();
    if (!queueInput(display, request)) {
        std::fprintf(stderr, "input_wait: no key for '%s' on this display\n", request.keysym.c_str());
        return 2;
    }
    XFlush(display);
    const auto deadline = start + request.timeout;
    const bool answered = request.answer == AnswerKind::kExit ? endsBefore(pidfd, deadline)
                                                              : spotShowsBefore(display, request, deadline);
    if (!answered) {
        std::printf("ms=timeout\n");
        return 1;
    }
    std::printf("ms=%.1f\n", std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    return 0;
}
