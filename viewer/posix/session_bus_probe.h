#pragma once
// Whether the session bus answers a call at all, asked with a time limit before the toolkit
// connects to it on the window's thread, where a bus that accepts connections and never
// answers (a stopped daemon), or answers the handshake and then nothing, would freeze the
// window for good.

#include <chrono>
#include <future>
#include <string_view>

namespace ombrix {

// True when a connection to the bus at `address` (a D-Bus address list) was made but one full
// round trip (the authentication, then the bus's Hello call answered) did not end within
// `limit`. False when the bus answered, refused the authentication or hung up, when nothing
// listens (a connection then fails at once), and for transports other than unix sockets,
// which are not probed.
bool sessionBusHangs(std::string_view address, std::chrono::milliseconds limit);

// The probe of the session bus the bus library would connect to, run off the calling thread
// from construction on: the bus DBUS_SESSION_BUS_ADDRESS names, or when it is unset the user's
// bus socket in XDG_RUNTIME_DIR; none when neither is there.
class SessionBusCheck {
public:
    // A live bus answers in well under a millisecond, one started on demand in a fraction of a
    // second; a bus left out is missed for the whole run, so the default wait is generous.
    static constexpr std::chrono::milliseconds kAnswerWithin{2000};

    explicit SessionBusCheck(std::chrono::milliseconds limit = kAnswerWithin);

    // Waits for the probe. When the bus did not answer, points this process's bus address at
    // no bus, so that no later connection waits for it, and returns true. Call before any
    // connection to the bus and while no other thread reads the environment.
    bool leaveOutIfSilent();

private:
    std::future<bool> hangs_;
};

}  // namespace ombrix
