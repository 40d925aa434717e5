#include "tool_report.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <cstdlib>

#include "app_icon.h"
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

bool hasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void showBox(const std::string& tool, const std::string& text) {
    if (!hasDisplay()) return;
    int argc = 1;
    char name[] = "ombrix-tool";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QApplication::setWindowIcon(ombrixIcon());
    QMessageBox::critical(nullptr, QString::fromStdString(tool), QString::fromStdString(text));
}
#endif

}  // namespace

void reportToolError(const std::string& tool, int number, const std::string& description) {
    const std::string text = "Error " + std::to_string(number) + ": " + description;
    std::fprintf(stderr, "%s: %s\n", tool.c_str(), text.c_str());
    std::fflush(stderr);
    if (!hasTerminal()) showBox(tool, text);
}

}  // namespace ombrix
