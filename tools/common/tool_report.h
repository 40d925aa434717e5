#pragma once
// How the window-less tools report an error: on stderr when they run from a terminal,
// otherwise in a message box titled with the tool's name (on stderr as well where there
// is no display to show one).

#include <string>

namespace ombrix {

void reportToolError(const std::string& tool, int number, const std::string& description);

}  // namespace ombrix
