#include "desktop_store.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "desktop_publisher.h"

namespace fs = std::filesystem;

namespace ombrix {

namespace {

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Written beside the target and renamed over it, so a reader never sees half a file.
bool writeAtomically(const fs::path& file, const std::string& content, bool executable) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    const fs::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        if (!out.flush()) return false;
    }
    const auto mode = executable ? fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec
                                 : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                       fs::perms::others_read;
    fs::permissions(temporary, mode, error);
    fs::rename(temporary, file, error);
    return !error;
}

}  // namespace

DesktopStore::DesktopStore() : DesktopStore(defaultDataHome()) {}

DesktopStore::DesktopStore(fs::path dataHome) : dataHome_(std::move(dataHome)) {}

fs::path DesktopStore::defaultDataHome() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return data;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "/") / ".local/share";
}

fs::path DesktopStore::storeFile() const { return dataHome_ / "Ombrix" / "classes.reg"; }

fs::path DesktopStore::manifestFile() const { return dataHome_ / "Ombrix" / "published.list"; }

MemoryRegistry DesktopStore::load() const { return MemoryRegistry::parse(readAll(storeFile())); }

bool DesktopStore::save(const MemoryRegistry& registry) {
    if (writeAtomically(storeFile(), registry.serialize(), false)) return true;
    problems_.push_back("cannot write " + storeFile().string());
    return false;
}

void DesktopStore::writeDefaultValue(const std::string& keyPath, const std::string& text) {
    problems_.clear();
    MemoryRegistry registry = load();
    registry.writeDefaultValue(keyPath, text);
    if (save(registry)) publish(registry);
}

bool DesktopStore::deleteKeyTree(const std::string& keyPath) {
    problems_.clear();
    MemoryRegistry registry = load();
    if (!registry.deleteKeyTree(keyPath) || !save(registry)) return false;
    publish(registry);
    return true;
}

void DesktopStore::publish(const MemoryRegistry& registry) {
    std::error_code error;
    std::istringstream previous(readAll(manifestFile()));
    for (std::string line; std::getline(previous, line);) {
        // Only files this store wrote: the manifest's lines are relative paths below dataHome.
        const fs::path relative(line);
        if (line.empty() || relative.is_absolute() || line.find("..") != std::string::npos) continue;
        fs::remove(dataHome_ / relative, error);
    }

    const Publication publication = publishFolderVerbs(registry);
    problems_.insert(problems_.end(), publication.problems.begin(), publication.problems.end());
    std::string manifest;
    for (const PublishedFile& file : publication.files) {
        if (writeAtomically(dataHome_ / file.relativePath, file.content, file.executable))
            manifest += file.relativePath + "\n";
        else
            problems_.push_back("cannot write " + (dataHome_ / file.relativePath).string());
    }
    if (!writeAtomically(manifestFile(), manifest, false)) problems_.push_back("cannot write " + manifestFile().string());
}

}  // namespace ombrix
