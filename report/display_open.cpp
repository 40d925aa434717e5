#include "display_open.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace ombrix {

namespace {

// A local X server refuses a connection now and then (more often while it resets after its
// last client left); a few tries within half a second ride that out.
constexpr int kOpenAttempts = 5;
constexpr auto kRetryPause = std::chrono::milliseconds(100);

// Through Qt, which reads the environment under its own lock.
std::string environment(const char* name) { return qgetenv(name).toStdString(); }

bool waylandAnswers() {
    const std::string name = environment("WAYLAND_DISPLAY");
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    if (name.empty() || (name[0] != '/' && runtime.empty())) return false;
    const std::string path = name[0] == '/' ? name : runtime + "/" + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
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

// The platforms to try, in order: QT_QPA_PLATFORM's list when set, else X and then Wayland
// where Qt can use it.
std::vector<std::string> candidatePlatforms() {
    const std::string asked = environment("QT_QPA_PLATFORM");
    if (asked.empty()) return {"xcb", "wayland-if-installed"};
    std::vector<std::string> platforms;
    std::size_t start = 0;
    while (start <= asked.size()) {
        const std::size_t end = std::min(asked.find(';', start), asked.size());
        if (end > start) platforms.push_back(asked.substr(start, end - start));
        start = end + 1;
    }
    return platforms;
}

QtMessageHandler previousHandler = nullptr;
const DisplayFailure* activeFailure = nullptr;

// While the application object is made, a fatal message can only mean that the platform
// (the display connection) could not be set up.
void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (previousHandler) previousHandler(type, context, message);
        return;
    }
    if (activeFailure) (*activeFailure)(displayDescription());
    std::fflush(nullptr);
    std::_Exit(1);
}

}  // namespace

DisplayProbe DisplayProbe::find() {
    const std::vector<std::string> platforms = candidatePlatforms();
    const std::string display = environment("DISPLAY");
    DisplayProbe probe;
    for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(kRetryPause);
        for (const std::string& platform : platforms) {
            if (platform == "xcb") {
                if (display.empty()) continue;
                int screen = 0;
                xcb_connection_t* connection = xcb_connect(display.c_str(), &screen);
                if (xcb_connection_has_error(connection) != 0) {
                    xcb_disconnect(connection);
                    continue;
                }
                xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
                for (int i = 0; i < screen && screens.rem > 0; ++i) xcb_screen_next(&screens);
                if (screens.rem > 0) probe.xScreen_ = QSize(screens.data->width_in_pixels, screens.data->height_in_pixels);
                probe.x_ = connection;
                probe.platform_ = platform;
                return probe;
            }
            if (platform.starts_with("wayland")) {
                if (!waylandAnswers()) continue;
                if (platform == "wayland-if-installed" && !waylandPluginInstalled()) continue;
                probe.platform_ = platform == "wayland-if-installed" ? "wayland" : platform;
                return probe;
            }
            probe.platform_ = platform;  // offscreen and the like need no display
            return probe;
        }
    }
    return probe;
}

DisplayProbe::DisplayProbe(DisplayProbe&& other) noexcept
    : platform_(std::move(other.platform_)), xScreen_(other.xScreen_), x_(std::exchange(other.x_, nullptr)) {}

DisplayProbe& DisplayProbe::operator=(DisplayProbe&& other) noexcept {
    if (this != &other) {
        if (x_) xcb_disconnect(x_);
        platform_ = std::move(other.platform_);
        xScreen_ = other.xScreen_;
        x_ = std::exchange(other.x_, nullptr);
    }
    return *this;
}

DisplayProbe::~DisplayProbe() {
    if (x_) xcb_disconnect(x_);
}

std::string displayDescription() {
    const bool wayland = environment("QT_QPA_PLATFORM").starts_with("wayland") ||
                         (environment("DISPLAY").empty() && !environment("WAYLAND_DISPLAY").empty());
    const char* variable = wayland ? "WAYLAND_DISPLAY" : "DISPLAY";
    const std::string value = environment(variable);
    if (value.empty()) return std::string("(") + variable + " is not set)";
    return "\"" + value + "\"";
}

// By value: the probe's connection closes when this returns, once the toolkit has its own.
// cppcheck-suppress passedByValue
std::unique_ptr<QApplication> openApplication(DisplayProbe probe, const std::string& program,
                                              const DisplayFailure& failed) {
    if (!probe.found()) {
        failed(displayDescription());
        std::fflush(nullptr);
        std::_Exit(1);
    }
    // Qt keeps references to the count and the array for the application's lifetime.
    static std::vector<std::string> strings;
    static std::vector<char*> pointers;
    static int count = 0;
    strings = {program, "-platform", probe.platform()};
    pointers.clear();
    for (std::string& text : strings) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    count = static_cast<int>(strings.size());

    activeFailure = &failed;
    previousHandler = qInstallMessageHandler(handleMessage);
    auto application = std::make_unique<QApplication>(count, pointers.data());
    qInstallMessageHandler(previousHandler);
    activeFailure = nullptr;
    return application;
}

}  // namespace ombrix
