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
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "file_descriptor.h"

namespace ombrix {

namespace {

using Clock = std::chrono::steady_clock;

// kStepDone: a step of the talk went through, the next one follows.
enum class Probe { kAnswered, kSilent, kNoListener, kNotProbed, kStepDone };

constexpr auto kRetryEvery = std::chrono::milliseconds(10);

// The message bus protocol's numbers the probe uses.
constexpr char kMethodCall = 1;
constexpr char kMethodReturn = 2;
constexpr char kError = 3;
constexpr char kFieldPath = 1;
constexpr char kFieldInterface = 2;
constexpr char kFieldMember = 3;
constexpr char kFieldDestination = 6;
// Endianness, type, flags, version, body length, serial and the length of the header fields.
constexpr std::size_t kFixedHeaderBytes = 16;
// The bus's "OK" line carries a 32-digit id; anything far longer is no bus.
constexpr std::size_t kLongestAuthenticationLine = 256;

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

// Opens a connection to the unix socket an address entry names; kNotProbed, kNoListener or
// kSilent when there is none to talk over.
Probe connectTo(std::string_view entry, FileDescriptor& socket, Clock::time_point deadline) {
    socklen_t length = 0;
    const std::optional<sockaddr_un> address = unixSocketOf(entry, length);
    if (!address) return Probe::kNotProbed;
    socket = FileDescriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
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
    return Probe::kStepDone;
}

bool sendAll(int fd, const std::string& bytes) {
    return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// Reads onto `received` until it holds `wanted` bytes; kNoListener when the bus hangs up.
Probe receiveUntil(int fd, std::string& received, std::size_t wanted, Clock::time_point deadline) {
    while (received.size() < wanted) {
        if (!waitFor(fd, POLLIN, deadline)) return Probe::kSilent;
        char bytes[256];
        const ssize_t got = ::recv(fd, bytes, std::min(sizeof bytes, wanted - received.size()), 0);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) return Probe::kNoListener;
        if (got > 0) received.append(bytes, static_cast<std::size_t>(got));
    }
    return Probe::kStepDone;
}

// The authentication's first line, as the bus library writes it: a nul byte, then the user's
// id in hexadecimal digits of its decimal digits.
std::string authenticationLine() {
    std::string line = std::string(1, '\0') + "AUTH EXTERNAL ";
    for (const char digit : std::to_string(::getuid())) line += "3" + std::string(1, digit);
    return line + "\r\n";
}

void appendUint32(std::string& message, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) message += static_cast<char>((value >> shift) & 0xffU);
}

// The bus's Hello call, every client's first message once authenticated: a little-endian
// method call with serial 1, its header fields each aligned to eight bytes, and no body.
std::string helloCall() {
    std::string fields;
    const auto addField = [&fields](char code, char type, std::string_view value) {
        fields.resize((fields.size() + 7) & ~std::size_t{7}, '\0');
        fields += {code, '\1', type, '\0'};
        appendUint32(fields, static_cast<std::uint32_t>(value.size()));
        fields += value;
        fields += '\0';
    };
    addField(kFieldPath, 'o', "/org/freedesktop/DBus");
    addField(kFieldDestination, 's', "org.freedesktop.DBus");
    addField(kFieldInterface, 's', "org.freedesktop.DBus");
    addField(kFieldMember, 's', "Hello");
    std::string message{'l', kMethodCall, '\0', '\1'};
    appendUint32(message, 0);  // body length
    appendUint32(message, 1);  // serial
    appendUint32(message, static_cast<std::uint32_t>(fields.size()));
    message += fields;
    message.resize((message.size() + 7) & ~std::size_t{7}, '\0');
    return message;
}

// One full round trip, as the toolkit's bus library makes before it goes on: any answer to the
// authentication but acceptance ends the talk there (the library gives up as quickly); once
// accepted, the bus must answer the Hello call.
Probe probeEntry(std::string_view entry, Clock::time_point deadline) {
    FileDescriptor socket;
    if (const Probe connected = connectTo(entry, socket, deadline); connected != Probe::kStepDone) return connected;
    if (!sendAll(socket.get(), authenticationLine())) return Probe::kNoListener;
    std::string line;
    while (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0) {
        if (line.size() >= kLongestAuthenticationLine) return Probe::kAnswered;
        if (const Probe got = receiveUntil(socket.get(), line, line.size() + 1, deadline); got != Probe::kStepDone)
            return got;
    }
    if (line.compare(0, 3, "OK ") != 0) return Probe::kAnswered;
    if (!sendAll(socket.get(), "BEGIN\r\n" + helloCall())) return Probe::kNoListener;
    std::string reply;
    if (const Probe got = receiveUntil(socket.get(), reply, kFixedHeaderBytes, deadline); got != Probe::kStepDone)
        return got;
    // The type sits in the same byte in either byte order; the bus's first message to a client
    // is the answer to its call, and anything else leaves the library waiting for one.
    return reply[1] == kMethodReturn || reply[1] == kError ? Probe::kAnswered : Probe::kSilent;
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
            case Probe::kNoListener:
            case Probe::kStepDone: break;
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
