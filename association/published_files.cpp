#include "published_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>

#include "careful_file.h"

namespace ombrix {

namespace {

// Far more than any file we publish: a larger one is not ours.
constexpr std::int64_t kOurFileMaxBytes = std::int64_t{64} * 1024;

// A regular file (not a symlink) with the marker as its whole first line, or in a script as
// the whole line after "#!": where we write it. A user's file that only mentions the marker
// (in a comment, say) is not ours.
bool carriesOurMarker(int folderFd, const std::string& name) {
    const FileRead read = readRegularFile(folderFd, name, kOurFileMaxBytes, LinkPolicy::kRefuse);
    if (!read.content) return false;
    const std::string& text = read.content->bytes;
    std::size_t lineStart = 0;
    if (text.rfind("#!", 0) == 0) {
        lineStart = text.find('\n');
        if (lineStart == std::string::npos) return false;
        ++lineStart;
    }
    const std::string markerLine = std::string(kPublishedMarker) + "\n";
    return text.compare(lineStart, markerLine.size(), markerLine) == 0;
}

std::string folderPart(const std::string& relativePath) { return relativePath.substr(0, relativePath.rfind('/')); }

std::string namePart(const std::string& relativePath) { return relativePath.substr(relativePath.rfind('/') + 1); }

bool existsNoFollow(int folderFd, const std::string& name) {
    struct stat info {};
    return ::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// The first symlink on the way to `relativePath` below `dataFd`, the path itself included
// (each step looked at before any link is passed), or empty when there is none.
std::string firstLink(int dataFd, const std::string& relativePath) {
    for (std::size_t end = relativePath.find('/');; end = relativePath.find('/', end + 1)) {
        std::string step = relativePath.substr(0, end);
        struct stat info {};
        if (::fstatat(dataFd, step.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return {};
        if (S_ISLNK(info.st_mode)) return step;
        if (end == std::string::npos) return {};
    }
}

// Empty when our file at `relativePath` is gone (or was never ours), else the problem.
std::string removeOurFile(int dataFd, const std::string& dataHome, const std::string& relativePath) {
    if (!isPublishedShape(relativePath)) return {};
    const FileDescriptor folder = openFolderBelow(dataFd, folderPart(relativePath), false);
    const std::string name = namePart(relativePath);
    if (!folder.valid() || !carriesOurMarker(folder.get(), name)) return {};
    if (::unlinkat(folder.get(), name.c_str(), 0) == 0 || errno == ENOENT) return {};
    return describeFailure("cannot delete", dataHome + "/" + relativePath, errno);
}

std::string writeOurFile(int dataFd, const std::string& dataHome, const PublishedFile& file,
                         std::vector<std::string>& madeFolders) {
    const std::string shown = dataHome + "/" + file.relativePath;
    const FileDescriptor folder = openFolderBelow(dataFd, folderPart(file.relativePath), true, &madeFolders);
    if (!folder.valid()) return describeFailure("cannot write", shown, folder.errorNumber());
    const std::string name = namePart(file.relativePath);
    if (existsNoFollow(folder.get(), name) && !carriesOurMarker(folder.get(), name))
        return "cannot write " + shown + ": a file OmbrixAttach did not write stands there; it is left as it is";
    const FileProblem problem = replaceFile(folder.get(), name, file.content, file.executable ? 0755U : 0644U);
    return problem ? describeFailure("cannot write", shown, problem.errorNumber()) : std::string();
}

}  // namespace

bool isOurFile(int dataFd, const std::string& relativePath) {
    if (!isPublishedShape(relativePath)) return false;
    const FileDescriptor folder = openFolderBelow(dataFd, folderPart(relativePath), false);
    return folder.valid() && carriesOurMarker(folder.get(), namePart(relativePath));
}

std::vector<ForeignFile> foreignFiles(int dataFd, const std::vector<PublishedFile>& files) {
    std::vector<ForeignFile> foreign;
    for (const PublishedFile& file : files) {
        const FileDescriptor folder = openFolderBelow(dataFd, folderPart(file.relativePath), false);
        if (!folder.valid()) {
            // A missing folder is made later; anything else in the way (a symlink) is not ours.
            if (folder.errorNumber() != ENOENT) foreign.push_back({file.relativePath, firstLink(dataFd, file.relativePath)});
            continue;
        }
        if (existsNoFollow(folder.get(), namePart(file.relativePath)) && !isOurFile(dataFd, file.relativePath))
            foreign.push_back({file.relativePath, firstLink(dataFd, file.relativePath)});
    }
    return foreign;
}

PublishOutcome applyPublication(int dataFd, const std::string& dataHome, const std::vector<std::string>& listed,
                                const std::vector<PublishedFile>& files) {
    PublishOutcome outcome;
    std::set<std::string> wanted;
    for (const PublishedFile& file : files) wanted.insert(file.relativePath);
    std::set<std::string> candidates(wanted);
    for (const std::string& path : listed) {
        candidates.insert(path);
        if (wanted.count(path) > 0) continue;
        if (std::string problem = removeOurFile(dataFd, dataHome, path); !problem.empty())
            outcome.problems.push_back(std::move(problem));
    }
    for (const PublishedFile& file : files)
        if (std::string problem = writeOurFile(dataFd, dataHome, file, outcome.madeFolders); !problem.empty())
            outcome.problems.push_back(std::move(problem));
    for (const std::string& path : candidates)
        if (isOurFile(dataFd, path)) outcome.onDisk.push_back(path);
    return outcome;
}

void removePublishedTemporaries(int dataFd, const std::vector<std::string>& paths) {
    std::map<std::string, std::vector<std::string>> namesByFolder;
    for (const std::string& path : paths)
        if (isPublishedShape(path)) namesByFolder[folderPart(path)].push_back(namePart(path));
    for (const auto& [folderPath, names] : namesByFolder) {
        const FileDescriptor folder = openFolderBelow(dataFd, folderPath, false);
        if (folder.valid()) removeStrayTemporaries(folder.get(), names);
    }
}

void removeMadeFolders(int dataFd, std::vector<std::string> folders) {
    // Deepest first, so that a folder emptied by removing the one inside it goes too.
    const auto depth = [](const std::string& path) { return std::count(path.begin(), path.end(), '/'); };
    std::sort(folders.begin(), folders.end(),
              [&](const std::string& a, const std::string& b) { return depth(a) > depth(b); });
    for (const std::string& path : folders) {
        if (!isPublishedFolder(path)) continue;
        const std::size_t slash = path.rfind('/');
        const FileDescriptor parent =
            openFolderBelow(dataFd, slash == std::string::npos ? std::string() : path.substr(0, slash), false);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        // Fails, and so leaves it, for a folder that holds anything or is no folder.
        if (parent.valid()) ::unlinkat(parent.get(), name.c_str(), AT_REMOVEDIR);
    }
}

}  // namespace ombrix
