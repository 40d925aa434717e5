#pragma once
// Whether the session bus answers at all, asked with a time limit before the toolkit connects
// to it on the window's thread, where a bus that accepts connections and never answers (a
// stopped daemon) would freeze the window for good.

#include <chrono>
#include <future>
#include <string_view>

namespace ombrix {

// True when a connection to the bus at `address` (a D-Bus address list) was made but its
// authentication handshake drew no answer within `limit`. False when the bus answered, when
// nothing listens (a connection then fails at once), and for transports other than unix
// sockets, which are not probed.
bool sessionBusHangs(std::string_view address, std::chrono::milliseconds limit);

// The probe of the bus that DBUS_SESSION_BUS_ADDRESS names, run off the calling thread from
// construction on; none when the variable is unset (the bus library then starts a bus itself).
class SessionBusCheck {
public:
    explicit SessionBusCheck(std::chrono::milliseconds limit);

    // Waits for the probe. When the bus did not answer, points this process's bus address at
    // no bus, so that no later connection waits for it, and returns true. Call before any
    // connection to the bus and while no other thread reads the environment.
    bool leaveOutIfSilent();

private:
    std::future<bool> hangs_;
};

}  // namespace ombrix
