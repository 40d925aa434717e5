#pragma once
// What the desktop's file managers read for each verb on folders: the files to write,
// derived from the verbs stored under Folder\shell.

#include <optional>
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

// A comment line in every published file, its first line (a script's second, after "#!"):
// only files with it there are ever replaced or removed, so that a user's own script or
// menu of the same name, even one quoting this line, is left alone.
inline constexpr const char* kPublishedMarker = "# Published by OmbrixAttach; OmbrixDetach removes it.";

// True for a path (relative to the data folder) of the shape publishFolderVerbs gives:
// one of its folders, and a name it makes there.
bool isPublishedShape(const std::string& relativePath);

// True for a folder (relative to the data folder) that publishFolderVerbs writes into, or
// the one above it ("nemo/actions", "nemo"): the only folders the store may make and remove.
bool isPublishedFolder(const std::string& relativeFolder);

// For every verb under Folder\shell with a command: a KDE service menu (new and old
// location), a Nemo action, a FileManager-Actions entry (Caja, PCManFM-Qt) and a Nautilus
// script. None of them makes anything the default handler of folders.
Publication publishFolderVerbs(const MemoryRegistry& registry);

// The desktop-entry Exec line of one stored command, "%1" as %f; nullopt when unsafe.
std::optional<std::string> desktopExecFor(const std::string& commandLine);

}  // namespace ombrix
