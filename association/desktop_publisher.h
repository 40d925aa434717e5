#pragma once
// What the desktop's file managers read for each verb on folders: the files to write,
// derived from the verbs stored under Folder\shell.

#include <string>
#include <vector>

#include "memory_registry.h"

namespace ombrix {

struct PublishedFile {
    std::string relativePath;  // below the user's data folder ($XDG_DATA_HOME)
    std::string content;
    bool executable = false;
};

struct Publication {
    std::vector<PublishedFile> files;
    std::vector<std::string> problems;  // verbs whose command cannot be expressed safely
};

// The class key whose verbs are published: the context menu of folders.
inline constexpr const char* kFolderClass = "Folder";

// For every verb under Folder\shell with a command: a KDE service menu (new and old
// location), a Nemo action, a FileManager-Actions entry (Caja, PCManFM-Qt) and a Nautilus
// script. None of them makes anything the default handler of folders.
Publication publishFolderVerbs(const MemoryRegistry& registry);

// The desktop-entry Exec line of one stored command, "%1" as %f; nullopt when unsafe.
std::optional<std::string> desktopExecFor(const std::string& commandLine);

}  // namespace ombrix
