#pragma once
// The runtime folder the viewer's lock and the toolkit use: the one XDG_RUNTIME_DIR names, or
// without one a private folder of the user's own, made safely under the temporary folder, so
// that the toolkit never makes its own (below an empty temporary folder: in the root).

#include <string>

namespace ombrix {

struct RuntimeFolder {
    std::string path;
    // Why the private folder cannot be used ("owned by another user"); empty when it can.
    std::string problem;
};

// Makes XDG_RUNTIME_DIR name the runtime folder, for every later reader: as it is when it names
// one (temporaryFolder's rules), else the private folder below the temporary folder, made with
// mode 0700 or checked to be a real folder of the user's that nobody else may enter. When the
// private folder cannot be used, XDG_RUNTIME_DIR is left unset and `problem` says why. Only
// before a second thread exists.
RuntimeFolder settleRuntimeFolder();

}  // namespace ombrix
