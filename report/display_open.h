#pragma once
// Opening the display for a Qt application object: a display that does not answer is tried
// again briefly, and one that still cannot be opened ends the program through the caller's
// own report and exit code, never through the toolkit's abort.

#include <QApplication>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct xcb_connection_t;

namespace ombrix {

// Ends the program for a display that cannot be opened; given the display as the user named
// it ("\":1\"" or "(DISPLAY is not set)"). Must not return.
using DisplayFailure = std::function<void(const std::string& display)>;

// A display found to answer. An X connection stays open until the application object has made
// its own: the server then has a client throughout and does not reset between the two.
class DisplayProbe {
public:
    // Tries the platform that QT_QPA_PLATFORM names, else X and then Wayland, a few times
    // within half a second; found() is false when none answered.
    static DisplayProbe find();
    DisplayProbe(DisplayProbe&& other) noexcept;
    DisplayProbe& operator=(DisplayProbe&& other) noexcept;
    DisplayProbe(const DisplayProbe&) = delete;
    DisplayProbe& operator=(const DisplayProbe&) = delete;
    ~DisplayProbe();

    // True when a platform answered.
    bool found() const { return !platform_.empty(); }
    // The Qt platform that answered ("xcb", "wayland" or the one asked for); empty when none.
    const std::string& platform() const { return platform_; }
    // The pixel size of the X display's default screen; nullopt on other platforms.
    std::optional<QSize> xScreenPixels() const { return xScreen_; }

private:
    DisplayProbe() = default;
    std::string platform_;
    std::optional<QSize> xScreen_;
    xcb_connection_t* x_ = nullptr;
};

// The display the user named, for the "cannot open the display" line.
std::string displayDescription();

// The application object, named `program`, on the platform `probe` found; the probe's
// connection is closed once the object exists. `failed` ends the program when the probe found
// nothing or the toolkit's own connection fails all the same. One per process.
std::unique_ptr<QApplication> openApplication(DisplayProbe probe, const std::string& program,
                                              const DisplayFailure& failed);

}  // namespace ombrix
