#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "session_bus_probe.h"

namespace ombrix {
namespace {

using namespace std::chrono_literals;

// What the stand-in bus does with a connection: answers the handshake and the Hello call,
// refuses the handshake, accepts the handshake and then says nothing (a daemon stopped between
// the two), says nothing at all, hangs up on the handshake, or never accepts it.
enum class Bus { kAnswers, kRefuses, kHandshakeOnly, kSilent, kHangsUp, kNeverAccepts };

// A listening socket at `path` (abstract when it starts with '@') that treats connections as
// `behaviour` says, until the object goes.
class StandInBus {
public:
    StandInBus(const std::string& path, Bus behaviour) : behaviour_(behaviour) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.data(), path.size());
        if (path[0] == '@') address.sun_path[0] = '\0';
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + (path[0] == '@' ? 0 : 1));
        listening_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(fd_, 4) == 0;
        if (behaviour_ != Bus::kNeverAccepts) server_ = std::thread([this] { serve(); });
    }
    ~StandInBus() {
        stopping_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        if (server_.joinable()) server_.join();
        for (int held : held_) ::close(held);
        ::close(fd_);
    }
    bool listening() const { return listening_; }

private:
    void serve() {
        for (;;) {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0 || stopping_) {
                if (client >= 0) ::close(client);
                return;
            }
            if (behaviour_ == Bus::kHangsUp) {
                hangUp(client);
                continue;
            }
            held_.push_back(client);
            if (behaviour_ != Bus::kSilent) answer(client);
        }
    }

    // Reads the client's line, then closes: its reads end with no byte. Unread bytes would
    // reset the connection instead.
    static void hangUp(int client) {
        char received[512];
        ::recv(client, received, sizeof received, 0);
        ::close(client);
    }

    // Reads what the client sends at once (a line, or the line BEGIN and the call after it),
    // then writes `reply`; false when the client has gone.
    static bool exchange(int client, std::string_view reply) {
        char received[512];
        if (::recv(client, received, sizeof received, 0) <= 0) return false;
        return ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(reply.size());
    }

    void answer(int client) const {
        if (behaviour_ == Bus::kRefuses) {
            exchange(client, "REJECTED EXTERNAL\r\n");
            return;
        }
        if (!exchange(client, "OK 0123456789abcdef0123456789abcdef\r\n") || behaviour_ == Bus::kHandshakeOnly) return;
        // A method return to serial 1 with no body: its fixed header and the reply-serial field.
        const std::string reply{"l\2\0\1" "\0\0\0\0" "\1\0\0\0" "\x08\0\0\0" "\5\1u\0" "\1\0\0\0", 24};
        exchange(client, reply);
    }

    Bus behaviour_;
    int fd_ = -1;
    bool listening_ = false;
    std::atomic<bool> stopping_{false};
    std::vector<int> held_;
    std::thread server_;
};

TEST(SessionBusProbe, HangsOnlyWhenAConnectionDrawsNoAnswer) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string abstract = "@ombrix-probe-" + std::to_string(::getpid());
    StandInBus answering(folder + "/answers", Bus::kAnswers);
    StandInBus refusing(folder + "/refuses", Bus::kRefuses);
    StandInBus silent(folder + "/silent-bus", Bus::kSilent);
    StandInBus handshakeOnly(folder + "/handshake-only", Bus::kHandshakeOnly);
    StandInBus hangsUp(folder + "/hangs-up", Bus::kHangsUp);
    StandInBus stopped(folder + "/stopped", Bus::kNeverAccepts);
    StandInBus silentAbstract(abstract, Bus::kSilent);
    for (const StandInBus* bus : {&answering, &refusing, &silent, &handshakeOnly, &hangsUp, &stopped, &silentAbstract})
        ASSERT_TRUE(bus->listening());

    struct Case {
        std::string address;
        bool hangs;
        const char* why;
    };
    const std::vector<Case> cases{
        {"unix:path=" + folder + "/answers,guid=0123", false, "the handshake and the call are answered"},
        {"unix:path=" + folder + "/refuses", false, "a refusal is an answer"},
        {"unix:path=" + folder + "/silent-bus", true, "accepted, never answered"},
        {"unix:path=" + folder + "/handshake-only", true, "the handshake answered, the call never"},
        {"unix:path=" + folder + "/stopped", true, "queued, never accepted: a stopped daemon"},
        {"unix:path=" + folder + "/hangs-up", false, "hung up on the handshake: nothing to wait for"},
        {"unix:abstract=" + abstract.substr(1), true, "an abstract socket, never answered"},
        {"unix:guid=1,path=" + folder + "/silent%2dbus", true, "escapes undone, keys in any order"},
        {"unix:path=" + folder + "/missing", false, "nothing listens: the connection fails at once"},
        {"unix:path=" + folder + "/missing;unix:path=" + folder + "/silent-bus", true,
         "entries tried in order, as the bus library does"},
        {"unix:path=" + folder + "/answers;unix:path=" + folder + "/silent-bus", false, "the first that connects is used"},
        {"tcp:host=localhost,port=1", false, "other transports are not probed"},
        {"unix:path=" + folder + "/silent%2", false, "a broken escape is not probed"},
        {"", false, "no address"},
    };
    // A silent bus can only be found silent once the limit has passed; an answer ends the wait
    // at once, so the cases that answer get a limit that no loaded machine reaches.
    for (const Case& c : cases)
        EXPECT_EQ(sessionBusHangs(c.address, c.hangs ? 300ms : 30s), c.hangs) << c.why << ": " << c.address;
}

// The check reads the environment as the bus library would and leaves only a silent bus out.
TEST(SessionBusCheck, LeavesOutTheBusTheLibraryWouldWaitForOnly) {
    QTemporaryDir answersDir;
    QTemporaryDir silentDir;
    QTemporaryDir handshakeOnlyDir;
    const std::string answersRuntime = answersDir.path().toStdString();
    const std::string silentRuntime = silentDir.path().toStdString();
    const std::string handshakeOnlyRuntime = handshakeOnlyDir.path().toStdString();
    StandInBus answering(answersRuntime + "/bus", Bus::kAnswers);
    StandInBus silent(silentRuntime + "/bus", Bus::kSilent);
    StandInBus handshakeOnly(handshakeOnlyRuntime + "/bus", Bus::kHandshakeOnly);
    ASSERT_TRUE(answering.listening() && silent.listening() && handshakeOnly.listening());

    struct Case {
        const char* address;  // nullptr: unset
        std::string runtime;
        bool leftOut;
        const char* why;
    };
    const std::string silentAddress = "unix:path=" + silentRuntime + "/bus";
    const std::string answersAddress = "unix:path=" + answersRuntime + "/bus";
    const std::vector<Case> cases{
        {silentAddress.c_str(), answersRuntime, true, "the address set wins over the runtime folder"},
        {answersAddress.c_str(), silentRuntime, false, "the address set answers, whatever the runtime folder holds"},
        {nullptr, silentRuntime, true, "no address: the user's socket in the runtime folder"},
        {nullptr, answersRuntime, false, "no address: the user's socket in the runtime folder answers"},
        {nullptr, handshakeOnlyRuntime, true, "no address: the socket there answers the handshake alone"},
        {nullptr, silentRuntime + "/missing", false, "no socket there: nothing to wait for"},
    };
    for (const Case& c : cases) {
        if (c.address) {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", c.address, 1);
        } else {
            ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        ::setenv("XDG_RUNTIME_DIR", c.runtime.c_str(), 1);
        SessionBusCheck check(c.leftOut ? 300ms : 30s);
        EXPECT_EQ(check.leaveOutIfSilent(), c.leftOut) << c.why;
        const char* after = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        const std::string expected = c.leftOut ? "disabled:" : (c.address ? c.address : "");
        EXPECT_EQ(after ? std::string(after) : std::string(), expected) << c.why;
    }
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace ombrix
