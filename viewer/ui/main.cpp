// The viewer's entry point: one instance per user, the folder from the command line,
// start-up, then the event loop.

#include <QApplication>
#include <QTimer>
#include <chrono>
#include <string>
#include <vector>

#include "app_icon.h"
#include "command_line.h"
#include "fatal_error.h"
#include "frmMain.h"
#include "picture_loader.h"
#include "screen_awake.h"
#include "settings.h"
#include "single_instance.h"

namespace {

constexpr auto kAskForScreenAwakeAfter = std::chrono::milliseconds(1000);

}  // namespace

int main(int argc, char* argv[]) {
    using namespace ombrix;
    if (!acquireSingleInstanceLock()) return 0;

    // Taken before Qt sees them: every argument is part of the folder, even one that looks
    // like a toolkit option ("-style", "-platform") or starts with a dash.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("Ombrix"));
    // The Wayland app id; a desktop entry installed for the program carries the same name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.ombrix.Ombrix"));
    QApplication::setWindowIcon(ombrixIcon());
    configurePictureDecoding();

    IniSettingsStore settings;
    frmMain window(settings);
    guarded([&] { window.Load(commandLineText(arguments)); });
    window.showOverScreen();
    // Asked once the first slide is painted: the desktop's answer must not delay it, and
    // no screen saver starts within a second.
    QTimer::singleShot(kAskForScreenAwakeAfter, [] { keepScreenAwake(); });
    const int code = QApplication::exec();
    endProgram(code);
}
