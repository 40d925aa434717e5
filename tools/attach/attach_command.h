#pragma once
// The folder command's text, built from the folder that holds the tools.

#include <optional>
#include <string>

namespace ombrix {

// `folder` as the system reports it (no trailing separator except at a root) plus one
// separator, then `program` and the placeholder "%1" in double quotes; the program's path
// is in double quotes too when the folder holds a blank.
//   /opt/ombrix  -> /opt/ombrix/Ombrix "%1"
//   C:\Program Files\Gallery -> "C:\Program Files\Gallery\Ombrix.exe" "%1"
// nullopt for a folder holding a double quote, which no such command line can express.
std::optional<std::string> attachCommandLine(const std::string& folder, char separator, const std::string& program);

// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF): the only paths the desktop's menu files can carry.
bool isValidUtf8(const std::string& text);

}  // namespace ombrix
