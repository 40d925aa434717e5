#pragma once
// How the window-less tools report an error: on stderr when they run from a terminal,
// otherwise in a message box titled with the tool's name as well (on stderr only where no
// display answers).

#include <string>
#include <vector>

namespace ombrix {

void reportToolError(const std::string& tool, int number, const std::string& description);
// Several failures of one run: one stderr line each, one message box for all.
void reportToolError(const std::string& tool, int number, const std::vector<std::string>& descriptions);

}  // namespace ombrix
