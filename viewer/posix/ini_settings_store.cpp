#include "ini_settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "careful_file.h"
#include "config_folder.h"
#include "error_titles.h"

namespace ombrix {

namespace {

constexpr std::string_view kGroup = "Settings";
constexpr mode_t kNewFilePermissions = 0600;

// `doing` is "read" or "write": each has its own whole wording, so that a translation words it freely.
[[noreturn]] void throwAccess(std::string_view doing, const std::string& path, const std::string& why) {
    throw titledError(ErrorNumber::kPathFileAccess,
                      doing == "read" ? "cannot read settings file %1 (%2)" : "cannot write settings file %1 (%2)",
                      {path, why});
}

struct ParsedFile {
    IniText text;
    mode_t permissions = kNewFilePermissions;
};

ParsedFile readParsed(const std::string& path, LinkPolicy links, const char* doing) {
    const FileRead read = readRegularFile(path, IniSettingsStore::kMaxSettingsBytes, links);
    if (read.problem) throwAccess(doing, path, read.problem.why());
    if (!read.content) return {IniText::parse({}), kNewFilePermissions};
    try {
        return {IniText::parse(read.content->bytes), read.content->permissions};
    } catch (const IniDamage& damage) {
        throwAccess(doing, path, std::string("the file is damaged: ") + damage.what());
    }
}

std::string folderOf(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? std::string() : absolute.parent_path().string();
}

}  // namespace

IniSettingsStore::IniSettingsStore() : IniSettingsStore(defaultFilePath()) {}

IniSettingsStore::IniSettingsStore(std::string filePath) : filePath_(std::move(filePath)) {}

std::string IniSettingsStore::defaultFilePath() {
    return userConfigFolder() + "/Ombrix/Ombrix.conf";
}

std::string IniSettingsStore::read(std::string_view key, std::string_view defaultText) const {
    // Read afresh every time, so that an edit by another program is seen at the next read.
    return readParsed(filePath_, LinkPolicy::kFollow, "read").text.value(kGroup, key).value_or(std::string(defaultText));
}

void IniSettingsStore::saveAll(const KeyTexts& texts) {
    ParsedFile file = readParsed(filePath_, LinkPolicy::kRefuse, "write");
    file.text.setValues(kGroup, texts);
    const std::string folder = folderOf(filePath_);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error))
        throwAccess("write", filePath_, "cannot make the folder " + folder);
    if (const FileProblem problem = replaceFile(filePath_, file.text.bytes(), file.permissions))
        throwAccess("write", filePath_, problem.why());
}

void IniSettingsStore::deleteApplication() {
    const Removal removal = removeFileOrLink(filePath_);
    if (removal.problem)
        throw AppError(ErrorNumber::kPermissionDenied,
                       ErrorWording{{}, "Cannot delete settings file %1 (%2)", {filePath_, removal.problem.why()}});
    // The folder is ours: what a killed save left in it goes too, and then the folder, unless
    // someone else put files there. A folder reached through a symlink is not looked into.
    const ContainingFolder folder = openContainingFolder(folderOf(filePath_));
    const FileDescriptor own(
        ::openat(folder.folder.get(), folder.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!own.valid()) return;
    removeStrayTemporaries(own.get(), {std::filesystem::path(filePath_).filename().string()});
    ::unlinkat(folder.folder.get(), folder.name.c_str(), AT_REMOVEDIR);
}

}  // namespace ombrix
