/*
 * Finds which Qt platform can show a window without creating a Qt application. X is tried first,
 * by opening and then closing an xcb connection to $DISPLAY. Wayland is tried next: it needs both
 * a Unix stream socket connection to the compositor and a Wayland plugin file in Qt's platforms
 * plugin folder. Each helper releases whatever it opens, and reachablePlatform returns an empty
 * string when neither platform answers.
 */
#include "display_probe.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QLibraryInfo>
#include <cstdlib>
#include <cstring>

namespace ombrix {

namespace {

bool xDisplayAnswers() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

bool waylandAnswers() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // An absolute WAYLAND_DISPLAY is the socket path itself, so XDG_RUNTIME_DIR is required only
    // for a relative name.
    if (!name || !*name || (*name != '/' && (!runtime || !*runtime))) return false;
    const std::string path = *name == '/' ? std::string(name) : std::string(runtime) + "/" + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating zero, hence the >= test. A path exactly as long as
    // sun_path is refused.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

bool waylandPluginInstalled() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty();
}

}  // namespace

std::string reachablePlatform() {
    if (xDisplayAnswers()) return "xcb";
    if (waylandAnswers() && waylandPluginInstalled()) return "wayland";
    return {};
}

}  // namespace ombrix
