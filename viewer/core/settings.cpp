#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "error_titles.h"
#include "checked_file.h"
#include "text_to_int.h"

namespace ombrix {

namespace {

const QString kGroup = QStringLiteral("Settings");
constexpr mode_t kNewFilePermissions = 0600;

[[noreturn]] void throwAccess(const char* doing, const QString& path, const std::string& why) {
    throw titledError(ErrorNumber::kPathFileAccess,
                      std::string("cannot ") + doing + " settings file " + path.toStdString() + " (" + why + ")");
}

struct ParsedFile {
    IniText text;
    mode_t permissions = kNewFilePermissions;
};

ParsedFile readParsed(const QString& path, LinkPolicy links, const char* doing) {
    try {
        const auto content = readRegularFile(path, IniSettingsStore::kMaxSettingsBytes, links);
        if (!content) return {IniText::parse({}), kNewFilePermissions};
        try {
            return {IniText::parse(content->bytes), content->permissions};
        } catch (const IniDamage& damage) {
            throwAccess(doing, path, std::string("the file is damaged: ") + damage.what());
        }
    } catch (const FileProblem& problem) {
        throwAccess(doing, path, problem.what());
    }
}

}  // namespace

IniSettingsStore::IniSettingsStore() : IniSettingsStore(defaultFilePath()) {}

IniSettingsStore::IniSettingsStore(QString filePath) : filePath_(std::move(filePath)) {}

QString IniSettingsStore::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Ombrix/Ombrix.conf");
}

QString IniSettingsStore::read(const QString& key, const QString& defaultText) const {
    // Read afresh every time, so that an edit by another program is seen at the next read.
    return readParsed(filePath_, LinkPolicy::kFollow, "read").text.value(kGroup, key).value_or(defaultText);
}

void IniSettingsStore::saveAll(const KeyTexts& texts) {
    ParsedFile file = readParsed(filePath_, LinkPolicy::kRefuse, "write");
    file.text.setValues(kGroup, texts);
    const QString folder = QFileInfo(filePath_).absolutePath();
    if (!QDir().mkpath(folder)) throwAccess("write", filePath_, "cannot make the folder " + folder.toStdString());
    try {
        replaceFile(filePath_, file.text.bytes(), file.permissions);
    } catch (const FileProblem& problem) {
        throwAccess("write", filePath_, problem.what());
    }
}

void IniSettingsStore::deleteApplication() {
    try {
        if (!removeFileOrLink(filePath_)) return;
    } catch (const FileProblem& problem) {
        throw AppError(ErrorNumber::kPermissionDenied,
                       "Cannot delete settings file " + filePath_.toStdString() + " (" + problem.what() + ")");
    }
    // The folder was ours; leave it only when someone else put files in it.
    QDir().rmdir(QFileInfo(filePath_).absolutePath());
}

QString MemorySettingsStore::read(const QString& key, const QString& defaultText) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultText : found->second;
}

void MemorySettingsStore::saveAll(const KeyTexts& texts) {
    for (const auto& [key, text] : texts) values_[key] = text;
    ++saveCount_;
}

std::int32_t readSetting(const SettingsStore& store, const SettingKey& key) {
    const QString text = store.read(QString::fromLatin1(key.name), QString::fromLatin1(key.defaultText));
    return textToInt(text.toStdString(), key.name);
}

void saveSetting(SettingsStore& store, const SettingKey& key, std::int32_t value) {
    store.save(QString::fromLatin1(key.name), QString::number(value));
}

}  // namespace ombrix
