#pragma once
// The folder that holds the running program (UTF-8), as the system reports it: no trailing
// separator, except at a root ("/", "C:\").

#include <string>

namespace ombrix {

std::string ownFolder();

}  // namespace ombrix
