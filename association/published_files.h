#pragma once
// The published files in the user's data folder: which are ours, and bringing the folder
// from what the list names to a new publication without touching anything else.

#include <string>
#include <vector>

#include "desktop_publisher.h"

namespace ombrix {

// True when `relativePath` below `dataFd` has a published file's shape, is reached without
// a symlink and is a regular file with the published marker on the line we write it.
bool isOurFile(int dataFd, const std::string& relativePath);

// A published path where something stands that is not ours.
struct ForeignFile {
    std::string path;  // below the data folder
    std::string link;  // the symlink in the way (the path itself or a folder above it), else empty
};

// The paths of `files` where something stands that is not ours (a user's own script or menu,
// a symlink at the file or at one of its folders, a folder).
std::vector<ForeignFile> foreignFiles(int dataFd, const std::vector<PublishedFile>& files);

struct PublishOutcome {
    std::vector<std::string> onDisk;       // our files there afterwards: the new list
    std::vector<std::string> problems;     // every removal or write that failed, naming the file
    std::vector<std::string> madeFolders;  // folders made to hold the files, outermost first
};

// Removes the listed files that are ours and not in `files`, then writes `files` (never over
// a file that is not ours). `dataHome` is only for messages.
PublishOutcome applyPublication(int dataFd, const std::string& dataHome, const std::vector<std::string>& listed,
                                const std::vector<PublishedFile>& files);

// In the folder of each of `paths` that has a published file's shape: the temporary files a
// killed write of that file left (regular files only, never through a symlink).
void removePublishedTemporaries(int dataFd, const std::vector<std::string>& paths);

// Removes each of `folders` that isPublishedFolder and is now empty, deepest first, reached
// without a symlink; anything else, and a folder holding anything, stays.
void removeMadeFolders(int dataFd, std::vector<std::string> folders);

}  // namespace ombrix
