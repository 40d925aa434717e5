#include "attach_command.h"

namespace ombrix {

std::optional<std::string> attachCommandLine(const std::string& folder, char separator,
                                             const std::string& program) {
    if (folder.find('"') != std::string::npos) return std::nullopt;
    std::string appDir = folder;
    if (appDir.empty() || appDir.back() != separator) appDir += separator;
    if (appDir.find(' ') != std::string::npos) return "\"" + appDir + program + "\" \"%1\"";
    return appDir + program + " \"%1\"";
}

}  // namespace ombrix
