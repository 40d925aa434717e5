#include "session_bus_probe.h"

#include <poll.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "file_descriptor.h"

namespace ombrix {

namespace {

using Clock = std::chrono::steady_clock;

enum class Probe { kAnswered, kSilent, kNoListener, kNotProbed };

constexpr auto kRetryEvery = std::chrono::milliseconds(10);

// The user's bus in the runtime folder, which the bus library connects to when no address is
// set: a socket there owned by the user. "" when there is none.
std::string runtimeBusAddress() {
    const char* folder = std::getenv("XDG_RUNTIME_DIR");  // NOLINT(concurrency-mt-unsafe)
    if (!folder || *folder != '/') return {};
    const std::string path = std::string(folder) + "/bus";
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != ::getuid()) return {};
    // Every byte outside the address format's plain set is escaped.
    std::string address = "unix:path=";
    for (const unsigned char byte : path) {
        if (std::isalnum(byte) || std::strchr("-_/.\\*", byte)) {
            address += static_cast<char>(byte);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02x", byte);
            address += escaped;
        }
    }
    return address;
}

// A value of an address, with its %XX escapes undone; nullopt for a broken escape.
std::optional<std::string> unescaped(std::string_view value) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            text += value[i];
            continue;
        }
        if (i + 2 >= value.size()) return std::nullopt;
        const std::string hex(value.substr(i + 1, 2));
        char* end = nullptr;
        const long byte = std::strtol(hex.c_str(), &end, 16);
        if (end != hex.c_str() + 2) return std::nullopt;
        text += static_cast<char>(byte);
        i += 2;
    }
    return text;
}

// The socket address of a "unix:path=..." or "unix:abstract=..." entry; nullopt for others.
std::optional<sockaddr_un> unixSocketOf(std::string_view entry, socklen_t& length) {
    constexpr std::string_view kUnix = "unix:";
    if (entry.substr(0, kUnix.size()) != kUnix) return std::nullopt;
    entry.remove_prefix(kUnix.size());
    while (!entry.empty()) {
        const std::string_view pair = entry.substr(0, entry.find(','));
        entry.remove_prefix(std::min(entry.size(), pair.size() + 1));
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = pair.substr(0, equals);
        if (key != "path" && key != "abstract") continue;
        const std::optional<std::string> value = unescaped(pair.substr(equals + 1));
        sockaddr_un address{};
        const std::size_t offset = key == "abstract" ? 1 : 0;
        if (!value || value->empty() || value->size() + offset >= sizeof(address.sun_path)) return std::nullopt;
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + offset, value->data(), value->size());
        length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + value->size() + (offset ? 0 : 1));
        return address;
    }
    return std::nullopt;
}

// Waits until `fd` is ready for `events` or `deadline` passes.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd wanted{fd, events, 0};
        const int ready = ::poll(&wanted, 1, static_cast<int>(left));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

// The handshake's first step: any line back, even a refusal, is an answer.
Probe probeEntry(std::string_view entry, Clock::time_point deadline) {
    socklen_t length = 0;
    const std::optional<sockaddr_un> address = unixSocketOf(entry, length);
    if (!address) return Probe::kNotProbed;
    const FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.valid()) return Probe::kNotProbed;
    // A full queue of connections waiting to be accepted: a live daemon empties it soon, a
    // stopped one never.
    int connected = ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*address), length);
    while (connected != 0 && errno == EAGAIN) {
        if (Clock::now() >= deadline) return Probe::kSilent;
        ::poll(nullptr, 0, static_cast<int>(kRetryEvery.count()));
        connected = ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&*address), length);
    }
    if (connected != 0) {
        if (errno != EINPROGRESS) return Probe::kNoListener;
        if (!waitFor(socket.get(), POLLOUT, deadline)) return Probe::kSilent;
    }
    const std::string hello = std::string(1, '\0') + "AUTH EXTERNAL " + [] {
        std::string hex;
        for (const char digit : std::to_string(::getuid())) hex += "3" + std::string(1, digit);
        return hex;
    }() + "\r\n";
    if (::send(socket.get(), hello.data(), hello.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(hello.size()))
        return Probe::kNoListener;
    char answer[64];
    if (!waitFor(socket.get(), POLLIN, deadline)) return Probe::kSilent;
    return ::recv(socket.get(), answer, sizeof answer, 0) > 0 ? Probe::kAnswered : Probe::kNoListener;
}

}  // namespace

bool sessionBusHangs(std::string_view address, std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    // The entries are tried in order, as the bus library does: the first that connects is used.
    while (!address.empty()) {
        const std::string_view entry = address.substr(0, address.find(';'));
        address.remove_prefix(std::min(address.size(), entry.size() + 1));
        switch (probeEntry(entry, deadline)) {
            case Probe::kAnswered: return false;
            case Probe::kSilent: return true;
            case Probe::kNotProbed: return false;
            case Probe::kNoListener: break;
        }
    }
    return false;
}

SessionBusCheck::SessionBusCheck(std::chrono::milliseconds limit) {
    const char* set = std::getenv("DBUS_SESSION_BUS_ADDRESS");  // NOLINT(concurrency-mt-unsafe)
    std::string address = set ? std::string(set) : runtimeBusAddress();
    if (address.empty()) return;
    hangs_ = std::async(std::launch::async,
                        [address = std::move(address), limit] { return sessionBusHangs(address, limit); });
}

bool SessionBusCheck::leaveOutIfSilent() {
    if (!hangs_.valid() || !hangs_.get()) return false;
    // A transport the bus library does not know: every connection fails at once.
    // Its contract: no other thread reads the environment meanwhile.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);  // NOLINT(concurrency-mt-unsafe)
    return true;
}

}  // namespace ombrix
