#include "attach_command.h"

namespace ombrix {

std::string attachCommandLine(const std::string& folder, char separator, const std::string& program) {
    std::string appDir = folder;
    if (appDir.empty() || appDir.back() != separator) appDir += separator;
    if (appDir.find(' ') != std::string::npos) return "\"" + appDir + program + "\" \"%1\"";
    return appDir + program + " \"%1\"";
}

}  // namespace ombrix
