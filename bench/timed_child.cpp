#include "timed_child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// Lets the program settle after its first paint before its peak is read.
constexpr auto kSettleTime = std::chrono::milliseconds(300);

// The command leads a group of its own so that ending the group also ends what a wrapper
// such as strace started, which would outlive a wrapper killed alone. Out of the terminal's
// foreground group a read of the terminal would stop it, so its input is empty.
pid_t startGroup(char** command) {
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        const int empty = open("/dev/null", O_RDONLY);
        if (empty >= 0) dup2(empty, STDIN_FILENO);
        execvp(command[0], command);
        _exit(127);
    }
    if (child > 0) setpgid(child, child);
    return child;
}

void endGroup(pid_t leader) {
    kill(-leader, SIGKILL);
    waitpid(leader, nullptr, 0);
}

long peakKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

}  // namespace

std::optional<SpotRequest> parseSpotRequest(int argc, char** argv, const char* program) {
    if (argc < 7 || std::string(argv[5]) != "--") {
        std::fprintf(stderr, "usage: %s X Y RRGGBB TIMEOUT_MS -- command args...\n", program);
        return std::nullopt;
    }
    SpotRequest request;
    request.x = std::atoi(argv[1]);
    request.y = std::atoi(argv[2]);
    request.colour = std::strtoul(argv[3], nullptr, 16);
    request.timeout = std::chrono::milliseconds(std::atoi(argv[4]));
    request.command = argv + 6;
    return request;
}

bool nearColour(unsigned long pixel, unsigned long wanted) {
    for (int shift : {0, 8, 16}) {
        const int a = static_cast<int>((pixel >> shift) & 0xFF);
        const int b = static_cast<int>((wanted >> shift) & 0xFF);
        if (std::abs(a - b) > 24) return false;
    }
    return true;
}

int timeToSpot(const SpotRequest& request, const std::function<bool()>& spotShows,
               std::chrono::milliseconds pollInterval) {
    const auto start = Clock::now();
    const pid_t child = startGroup(request.command);
    if (child < 0) return 2;
    while (Clock::now() - start < request.timeout) {
        if (spotShows()) {
            const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            std::this_thread::sleep_for(kSettleTime);
            const long peak = peakKib(child);
            endGroup(child);
            std::printf("ms=%.1f peak_kib=%ld\n", ms, peak);
            return 0;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    endGroup(child);
    std::printf("ms=timeout peak_kib=0\n");
    return 1;
}

}  // namespace bench
