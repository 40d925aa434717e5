// The viewer's entry point: one instance per user, the folder from the command line,
// start-up, then the event loop.

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "display_loss.h"
#include "display_open.h"
#include "early_picture.h"
#include "extras_dialog.h"
#include "fatal_error.h"
#include "frmMain.h"
#include "picture_loader.h"
#include "scale_factor_guard.h"
#include "screen_awake.h"
#include "session_bus_probe.h"
#include "ini_settings_store.h"
#include "posix_folder_lister.h"
#include "runtime_folder.h"
#include "single_instance.h"
#include "user_folders.h"
#include "user_language.h"

namespace {

constexpr auto kAskForScreenAwakeAfter = std::chrono::milliseconds(1000);

// Printed before any display or lock is touched; a failed write is an error, not a quiet 0.
int printInfo(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    std::perror("Ombrix: writing to standard output");
    return 1;
}

// Start-up, then the event loop until the show ends; returns the code the show ended with.
int runShow(ombrix::frmMain& window, const std::string& commandLine) {
    window.Load(commandLine);
    if (const auto code = window.exitCode()) return *code;
    window.showOverScreen();
    // Asked once the first slide is painted: the desktop's answer must not delay it, and
    // no screen saver starts within a second.
    QTimer::singleShot(kAskForScreenAwakeAfter, [] { ombrix::keepScreenAwake(); });
    return QApplication::exec();
}

// The viewer's word for a display it cannot open, and its exit code for failures.
void reportNoDisplay(const std::string& display) {
    std::fprintf(stderr, "Ombrix: cannot open the display %s\n", display.c_str());
    ombrix::endProgram(ombrix::kExitOnError);
}

int reportedFailure(const ombrix::AppError& error) {
    ombrix::showErrorReport(error);
    return ombrix::kExitOnError;
}

void leaveOutSilentBus(ombrix::SessionBusCheck& sessionBus) {
    if (sessionBus.leaveOutIfSilent())
        std::fputs("Ombrix: the session bus does not answer; the show goes on without it\n", stderr);
}

// The application object made: the display's loss ends the program, and it is named and
// in the user's language.
void settleToolkit(QApplication& app) {
    ombrix::endOnLostDisplay();
    app.setApplicationName(QStringLiteral("Ombrix"));
    // The Wayland app id; a desktop entry installed for the program carries the same name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ombrix.Ombrix"));
    ombrix::useLanguage(QLocale::system());
}

// The extras dialog alone: no show and no single-instance lock, since a running show reads
// the keys afresh at each use. 0 after OK or Cancel; a failed read or save is reported.
int runExtras(const char* program) {
    using namespace ombrix;
    settleUserFolderVariables();
    settleRuntimeFolder();
    SessionBusCheck sessionBus;
    DisplayProbe display = DisplayProbe::find();
    leaveOutSilentBus(sessionBus);
    const auto app = openApplication(std::move(display), program, reportNoDisplay);
    settleToolkit(*app);
    IniSettingsStore settings;
    try {
        ExtrasDialog dialog(settings, static_cast<int>(QGuiApplication::screens().size()));
        dialog.run();
    } catch (const AppError& error) {
        return reportedFailure(error);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace ombrix;
    if (const auto info = requestedInfoText({argv + 1, argv + argc}, isExistingFolder, OMBRIX_VERSION))
        return printInfo(*info);
    if (asksForExtras({argv + 1, argv + argc}, isExistingFolder)) return runExtras(argv[0]);
    // Before the lock and the toolkit read them: relative XDG folders count as unset, a
    // missing HOME comes from the password database, and the runtime folder is never the
    // toolkit's own choice.
    settleUserFolderVariables();
    const RuntimeFolder runtime = settleRuntimeFolder();
    // A lock that cannot be made is reported once a message box can be shown.
    std::optional<AppError> lockFailure;
    try {
        if (!acquireSingleInstanceLock(runtime)) return 0;
    } catch (const AppError& error) {
        lockFailure = error;
    }

    dropInsaneScaleFactor();

    // Taken before Qt sees them: every argument is part of the folder, even one that looks
    // like a toolkit option ("-style", "-platform") or starts with a dash.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const std::string commandLine = commandLineText(arguments);
    // The toolkit connects to the session bus on the window's thread, as it starts (some
    // desktops' themes) or shows the first window, and waits for as long as the bus takes: one
    // that does not answer is left out, before any other thread reads the environment.
    SessionBusCheck sessionBus;
    // One connection tells the early thread the screen's size and stays open until the toolkit
    // has its own: the thread touches neither the display nor the environment.
    DisplayProbe display = DisplayProbe::find();
    leaveOutSilentBus(sessionBus);
    // The first picture decodes while the toolkit starts; the window checks the guesses it used.
    const auto folders = std::make_shared<const PosixFolderLister>();
    // Qt takes the first thread that asks for its thread data as its main thread: this one asks
    // before the early decode, whose image and colour calls may ask, starts.
    (void)QThread::currentThread();
    auto early = startEarlyPicture(folders, lockFailure ? std::string() : commandLine,
                                   guessFromDisplay(display.xScreenPixels()));
    const auto app = openApplication(std::move(display), argv[0], reportNoDisplay);
    settleToolkit(*app);
    configurePictureDecoding();

    IniSettingsStore settings;
    frmMain window(settings, folders);
    window.adoptEarlyPicture(std::move(early));
    // The one place the program ends: at once, the window and the movie component left standing.
    endProgram(lockFailure ? reportedFailure(*lockFailure) : runShow(window, commandLine));
}
