#include "display_check.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fatal_error.h"

namespace ombrix {

namespace {

QtMessageHandler previousHandler = nullptr;

std::string displayName() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const bool wayland = platform && std::string(platform).starts_with("wayland");
    const char* variable = wayland ? "WAYLAND_DISPLAY" : "DISPLAY";
    const char* value = std::getenv(variable);
    if (!value || !*value) return std::string("(") + variable + " is not set)";
    return std::string("\"") + value + "\"";
}

// While the application object is made, a fatal message can only mean that the platform
// (the display connection) could not be set up.
void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (previousHandler) previousHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "Ombrix: cannot open the display %s\n", displayName().c_str());
    endProgram(kExitOnError);
}

}  // namespace

std::unique_ptr<QApplication> openDisplay(int& argc, char** argv) {
    previousHandler = qInstallMessageHandler(handleMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    return application;
}

}  // namespace ombrix
