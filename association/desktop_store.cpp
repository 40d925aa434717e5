#include "desktop_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "careful_file.h"
#include "desktop_publisher.h"
#include "published_files.h"
#include "store_lock.h"
#include "user_folders.h"

namespace fs = std::filesystem;

namespace ombrix {

namespace {

// Far above any real store or list (a few hundred bytes per verb), far below what hurts.
constexpr std::int64_t kMaxStoreBytes = std::int64_t{4} * 1024 * 1024;
const std::string kOwnFolder = "Ombrix";
const std::string kStoreName = "classes.reg";
const std::string kListName = "published.list";
const std::string kLockName = "lock";
// The published folders that the store made (not those that were there before), so that the
// last change removes them again once they are empty.
const std::string kFoldersName = "folders.list";
constexpr unsigned kStoreMode = 0644;

bool holdsNothing(const MemoryRegistry& registry) {
    for (const auto& entry : registry.keys())
        if (entry.second.value) return false;
    return true;
}

std::vector<std::string> listLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

std::string describeRead(const FileProblem& problem, const std::string& shownPath) {
    switch (problem.step()) {
        case FileProblem::Step::kNotRegular: return "cannot read " + shownPath + ": not a regular file";
        case FileProblem::Step::kTooLarge:
            return "cannot read " + shownPath + ": larger than " + std::to_string(problem.limitBytes() / 1024) + " KiB";
        default: return describeFailure("cannot read", shownPath, problem.errorNumber());
    }
}

// The store or list as text: empty when it is absent; nullopt, with the problem added to
// `problems`, when it cannot be read.
std::optional<std::string> readListed(int folderFd, const std::string& name, const std::string& shownPath,
                                      std::vector<std::string>& problems) {
    FileRead read = readRegularFile(folderFd, name, kMaxStoreBytes, LinkPolicy::kFollow);
    if (read.problem) {
        problems.push_back(describeRead(read.problem, shownPath));
        return std::nullopt;
    }
    return read.content ? std::move(read.content->bytes) : std::string();
}

}  // namespace

struct DesktopStore::Change {
    Change() = default;
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;
    // The lock file and the store's folder that this change made go with it, whatever it
    // did: a refused change leaves nothing behind. A folder holding anything stays.
    ~Change() {
        if (lock.created()) lock.removeFile(own.get(), kLockName);
        if (madeOwn && isStillNamed(data.get(), kOwnFolder, own.get()))
            ::unlinkat(data.get(), kOwnFolder.c_str(), AT_REMOVEDIR);
    }

    FileDescriptor data;
    FileDescriptor own;
    bool madeOwn = false;
    StoreLock lock;
    MemoryRegistry registry;
    std::vector<std::string> listed;
    std::vector<std::string> listedNow;
    std::vector<std::string> madeFolders;
};

DesktopStore::DesktopStore() : DesktopStore(defaultDataHome()) {}

DesktopStore::DesktopStore(fs::path dataHome) : dataHome_(std::move(dataHome)) {}

fs::path DesktopStore::defaultDataHome() {
    // Only the attach and detach tools reach this, from main on their only thread, so no
    // environment write can race the reads.
    // NOLINTNEXTLINE(concurrency-mt-unsafe)
    return baseFolderFrom(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), "/.local/share");
}

MemoryRegistry DesktopStore::load() const {
    const FileDescriptor data = openFolder(dataHome_.string(), false);
    const FileDescriptor own = data.valid() ? openFolderBelow(data.get(), kOwnFolder, false) : FileDescriptor();
    if (!own.valid()) return {};
    const FileRead store = readRegularFile(own.get(), kStoreName, kMaxStoreBytes, LinkPolicy::kFollow);
    return store.content ? MemoryRegistry::parse(store.content->bytes) : MemoryRegistry();
}

// Opens the folders, takes the lock and reads store and list. False with no problem when
// there is nothing to change (no folder and `create` false). A change that empties the store
// removes its folder, lock and all, under the others waiting for that lock: each of them
// opens the folder anew, for as long as it would wait for the lock itself.
bool DesktopStore::begin(Change& change, bool create) {
    const std::string ownPath = (dataHome_ / kOwnFolder).string();
    const std::string lockPath = (dataHome_ / kOwnFolder / kLockName).string();
    const auto deadline = std::chrono::steady_clock::now() + StoreLock::kLockWait;
    while (true) {
        const bool late = std::chrono::steady_clock::now() > deadline;
        std::vector<std::string> made;
        change.data = openFolder(dataHome_.string(), create);
        if (change.data.valid()) change.own = openFolderBelow(change.data.get(), kOwnFolder, create, &made);
        change.madeOwn = !made.empty();
        if (!change.own.valid()) {
            const int error = change.data.valid() ? change.own.errorNumber() : change.data.errorNumber();
            // Made, then removed by an emptying change before it could be opened.
            if (create && error == ENOENT && !late) continue;
            if (create || error != ENOENT) problems_.push_back(describeFailure("cannot open folder", ownPath, error));
            return false;
        }
        std::string problem = change.lock.acquire(change.own.get(), kLockName, lockPath, deadline);
        if (problem.empty()) break;
        if (!change.lock.folderGone() || late) {
            problems_.push_back(std::move(problem));
            return false;
        }
    }
    // Under the lock no write of ours is under way: every temporary here is a killed one's.
    removeStrayTemporaries(change.own.get(), {kStoreName, kListName, kFoldersName});
    const auto store = readListed(change.own.get(), kStoreName, ownPath + "/" + kStoreName, problems_);
    const auto list = readListed(change.own.get(), kListName, ownPath + "/" + kListName, problems_);
    const auto folders = readListed(change.own.get(), kFoldersName, ownPath + "/" + kFoldersName, problems_);
    if (!store || !list || !folders) return false;
    change.registry = MemoryRegistry::parse(*store);
    change.listed = listLines(*list);
    change.madeFolders = listLines(*folders);
    std::vector<std::string> ours = change.listed;
    for (const PublishedFile& file : publishFolderVerbs(change.registry).files) ours.push_back(file.relativePath);
    removePublishedTemporaries(change.data.get(), ours);
    return true;
}

bool DesktopStore::save(Change& change) {
    const FileProblem problem = replaceFile(change.own.get(), kStoreName, change.registry.serialize(), kStoreMode);
    if (!problem) return true;
    problems_.push_back(describeFailure("cannot write", (dataHome_ / kOwnFolder / kStoreName).string(),
                                        problem.errorNumber()));
    return false;
}

// Once the store holds no value and nothing published is left, its files go, and its folder
// too when nobody else put anything there.
void DesktopStore::removeWhenEmpty(Change& change) {
    if (!holdsNothing(change.registry) || !change.listedNow.empty()) return;
    removeMadeFolders(change.data.get(), change.madeFolders);
    for (const std::string& name : {kStoreName, kListName, kFoldersName})
        if (::unlinkat(change.own.get(), name.c_str(), 0) != 0 && errno != ENOENT)
            problems_.push_back(describeFailure("cannot delete", (dataHome_ / kOwnFolder / name).string(), errno));
    if (!problems_.empty()) return;
    change.lock.removeFile(change.own.get(), kLockName);
    ::unlinkat(change.data.get(), kOwnFolder.c_str(), AT_REMOVEDIR);
}

void DesktopStore::publish(Change& change) {
    const Publication publication = publishFolderVerbs(change.registry);
    problems_.insert(problems_.end(), publication.problems.begin(), publication.problems.end());
    PublishOutcome outcome = applyPublication(change.data.get(), dataHome_.string(), change.listed, publication.files);
    problems_.insert(problems_.end(), outcome.problems.begin(), outcome.problems.end());
    change.listedNow = outcome.onDisk;
    for (const std::string& folder : outcome.madeFolders)
        if (std::find(change.madeFolders.begin(), change.madeFolders.end(), folder) == change.madeFolders.end())
            change.madeFolders.push_back(folder);
    if (!outcome.madeFolders.empty()) {
        std::string folders;
        for (const std::string& folder : change.madeFolders) folders += folder + "\n";
        if (const FileProblem problem = replaceFile(change.own.get(), kFoldersName, folders, kStoreMode))
            problems_.push_back(describeFailure("cannot write", (dataHome_ / kOwnFolder / kFoldersName).string(),
                                                problem.errorNumber()));
    }
    std::string list;
    for (const std::string& path : outcome.onDisk) list += path + "\n";
    if (const FileProblem problem = replaceFile(change.own.get(), kListName, list, kStoreMode))
        problems_.push_back(describeFailure("cannot write", (dataHome_ / kOwnFolder / kListName).string(),
                                            problem.errorNumber()));
}

void DesktopStore::writeDefaultValue(const std::string& keyPath, const std::string& text) {
    problems_.clear();
    failure_.clear();
    Change change;
    // A command no menu file can carry is refused before any folder, lock or store is made.
    MemoryRegistry alone;
    alone.writeDefaultValue(keyPath, text);
    if (const Publication trial = publishFolderVerbs(alone); !trial.problems.empty()) {
        for (const std::string& problem : trial.problems) problems_.push_back(problem + "; nothing was changed");
        return;
    }
    if (!begin(change, true)) return;
    change.registry.writeDefaultValue(keyPath, text);
    const Publication publication = publishFolderVerbs(change.registry);
    for (const ForeignFile& file : foreignFiles(change.data.get(), publication.files)) {
        const std::string why = file.link.empty() ? "a file OmbrixAttach did not write stands there"
                                                  : (dataHome_ / file.link).string() +
                                                        " is a symbolic link, which OmbrixAttach does not follow";
        problems_.push_back("cannot publish " + (dataHome_ / file.path).string() + ": " + why + "; nothing was changed");
    }
    if (!problems_.empty() || !save(change)) return;
    publish(change);
}

bool DesktopStore::removeKeyIfUnused(const std::string& keyPath) {
    problems_.clear();
    failure_.clear();
    Change change;
    if (begin(change, false) && change.registry.exists(keyPath)) {
        change.registry.removeKeyIfUnused(keyPath);
        if (!change.registry.exists(keyPath) && save(change)) {
            publish(change);
            if (problems_.empty()) removeWhenEmpty(change);
        }
    }
    if (problems_.empty()) return true;
    failure_ = problems_.front();
    return false;
}

bool DesktopStore::deleteKeyTree(const std::string& keyPath) {
    problems_.clear();
    failure_.clear();
    Change change;
    const bool begun = begin(change, false);
    if (begun && change.registry.deleteKeyTree(keyPath) && save(change)) {
        publish(change);
        if (problems_.empty()) removeWhenEmpty(change);
        return true;
    }
    if (!problems_.empty()) failure_ = problems_.front();
    return false;
}

}  // namespace ombrix
