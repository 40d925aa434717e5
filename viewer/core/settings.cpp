#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "app_error.h"
#include "text_to_int.h"

namespace ombrix {

namespace {

const QString kSection = QStringLiteral("Settings/");

void throwUnless(const QSettings& settings, const QString& path, const char* doing) {
    if (settings.status() == QSettings::NoError) return;
    const char* why = settings.status() == QSettings::FormatError ? "the file is damaged" : "access denied";
    throw AppError(ErrorNumber::kPathFileAccess, std::string("Path/File access error: cannot ") + doing +
                                                     " settings file " + path.toStdString() + " (" + why + ")");
}

}  // namespace

IniSettingsStore::IniSettingsStore() : IniSettingsStore(defaultFilePath()) {}

IniSettingsStore::IniSettingsStore(QString filePath) : filePath_(std::move(filePath)) {}

QString IniSettingsStore::defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Ombrix/Ombrix.conf");
}

QString IniSettingsStore::read(const QString& key, const QString& defaultText) const {
    // A fresh QSettings per read: it re-reads the file whenever its size or time changed,
    // so an edit by another program is seen at the next read.
    const QSettings settings(filePath_, QSettings::IniFormat);
    throwUnless(settings, filePath_, "read");
    return settings.value(kSection + key, defaultText).toString();
}

void IniSettingsStore::save(const QString& key, const QString& text) {
    QSettings settings(filePath_, QSettings::IniFormat);
    settings.setValue(kSection + key, text);
    settings.sync();
    throwUnless(settings, filePath_, "write");
}

void IniSettingsStore::deleteApplication() {
    QFile file(filePath_);
    if (!file.exists()) return;
    if (!file.remove())
        throw AppError(ErrorNumber::kPermissionDenied, "Permission denied: cannot delete settings file " +
                                                           filePath_.toStdString() + " (" +
                                                           file.errorString().toStdString() + ")");
    // The folder was ours; leave it only when someone else put files in it.
    QDir().rmdir(QFileInfo(filePath_).absolutePath());
}

QString MemorySettingsStore::read(const QString& key, const QString& defaultText) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultText : found->second;
}

void MemorySettingsStore::save(const QString& key, const QString& text) { values_[key] = text; }

std::int32_t readSetting(const SettingsStore& store, const SettingKey& key) {
    const QString text = store.read(QString::fromLatin1(key.name), QString::fromLatin1(key.defaultText));
    return textToInt(text.toStdString(), key.name);
}

void saveSetting(SettingsStore& store, const SettingKey& key, std::int32_t value) {
    store.save(QString::fromLatin1(key.name), QString::number(value));
}

}  // namespace ombrix
