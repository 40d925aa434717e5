#include "error_report.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>

#include "wide_text.h"
#else
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <cstdlib>
#include <memory>

#include "app_icon.h"
#include "display_open.h"
#include "runtime_folder.h"
#include "session_bus_probe.h"
#include "shown_text.h"
#include "user_folders.h"
#endif

namespace ombrix {

namespace {

#ifdef _WIN32
// A program started from Explorer has no standard handles; one started from a console or
// by another program with redirected output has.
bool hasTerminal() {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    return error != nullptr && error != INVALID_HANDLE_VALUE && GetFileType(error) != FILE_TYPE_UNKNOWN;
}

// The texts are UTF-8 (paths included); the ANSI call would read them in the system's code page.
void showBox(const std::string& program, const std::string& text) {
    MessageBoxW(nullptr, toWide(text).c_str(), toWide(program).c_str(), MB_OK | MB_ICONERROR);
}

std::string reportLine(const AppError& error) { return error.report(); }
#else
bool hasTerminal() { return isatty(STDERR_FILENO) == 1; }

// The box is extra to the lines already on stderr: a display that cannot be opened for it
// ends the program as the failed run it reports (exit 1), without a word more.
constexpr int kExitWithoutBox = 1;

// The program's own application object when it has one; otherwise one made for the box where
// a display answers. None for a program that runs a window-less application object: a second
// cannot be made.
void showBox(const std::string& program, const std::string& text) {
    std::unique_ptr<QApplication> made;
    if (!QCoreApplication::instance()) {
        DisplayProbe display = DisplayProbe::find();
        // A box on a platform without a screen (offscreen) would wait for a click nobody can give.
        if (display.platform() != "xcb" && !display.platform().starts_with("wayland")) return;
        // The toolkit connects to the session bus as it starts or shows the box, and waits for
        // as long as the bus takes: the box would never come. Without a runtime folder it makes
        // its own, in the root when the temporary folder is unsound.
        settleUserFolderVariables();
        settleRuntimeFolder();
        SessionBusCheck().leaveOutIfSilent();
        made = openApplication(std::move(display), "ombrix-report", [](const std::string&) {
            std::fflush(nullptr);
            std::_Exit(kExitWithoutBox);
        });
        QApplication::setWindowIcon(ombrixIcon());
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(program), QString::fromStdString(text),
                    QMessageBox::Ok);
    box.exec();
}

// In the user's language where the program loaded a catalogue; English otherwise.
std::string reportLine(const AppError& error) { return shownError(error).toStdString(); }
#endif

}  // namespace

void reportErrors(const std::string& program, const std::vector<AppError>& errors, ErrorBox box) {
    std::string text;
    for (const AppError& error : errors) {
        const std::string line = reportLine(error);
        std::fprintf(stderr, "%s: %s\n", program.c_str(), line.c_str());
        text += (text.empty() ? "" : "\n") + line;
    }
    std::fflush(stderr);
    if (box == ErrorBox::kWherePossible || !hasTerminal()) showBox(program, text);
}

int failTool(const std::string& tool, const std::vector<AppError>& errors) {
    reportErrors(tool, errors, ErrorBox::kWithoutTerminal);
    return 1;
}

}  // namespace ombrix
