#include "tool_report.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>

#include "app_icon.h"
#include "display_probe.h"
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

void showBox(const std::string& tool, const std::string& text) {
    MessageBoxA(nullptr, text.c_str(), tool.c_str(), MB_OK | MB_ICONERROR);
}
#else
bool hasTerminal() { return isatty(STDERR_FILENO) == 1; }

// Only on a display that answers: the line on stderr is then the whole report.
void showBox(const std::string& tool, const std::string& text) {
    std::string platform = reachablePlatform();
    if (platform.empty()) return;
    int argc = 3;
    char name[] = "ombrix-tool";
    char option[] = "-platform";
    char* argv[] = {name, option, platform.data(), nullptr};
    QApplication app(argc, argv);
    QApplication::setWindowIcon(ombrixIcon());
    QMessageBox::critical(nullptr, QString::fromStdString(tool), QString::fromStdString(text));
}
#endif

}  // namespace

void reportToolError(const std::string& tool, int number, const std::string& description) {
    reportToolError(tool, number, std::vector<std::string>{description});
}

void reportToolError(const std::string& tool, int number, const std::vector<std::string>& descriptions) {
    std::string text;
    for (const std::string& description : descriptions) {
        const std::string line = "Error " + std::to_string(number) + ": " + description;
        std::fprintf(stderr, "%s: %s\n", tool.c_str(), line.c_str());
        text += (text.empty() ? "" : "\n") + line;
    }
    std::fflush(stderr);
    if (!hasTerminal()) showBox(tool, text);
}

}  // namespace ombrix
