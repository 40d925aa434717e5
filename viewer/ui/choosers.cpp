#include "choosers.h"

#include <QColorDialog>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "folder_dialog.h"
#include "options_values.h"

namespace ombrix {

namespace {

constexpr int kCustomColours = 16;

void blackenCustomColours() {
    for (int i = 0; i < kCustomColours; ++i) QColorDialog::setCustomColor(i, Qt::black);
}

// Qt keeps the custom colours of every Qt program of the user in one QtProject.conf and
// writes them there whenever a colour dialog goes away after a change. While this object
// lives, Qt's own settings go to a throwaway folder instead, so that file stays untouched.
class QtSettingsSetAside {
public:
    QtSettingsSetAside() {
        if (folder_.isValid()) pointQtSettingsAt(folder_.path());
    }
    ~QtSettingsSetAside() {
        if (folder_.isValid())
            pointQtSettingsAt(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
    QtSettingsSetAside(const QtSettingsSetAside&) = delete;
    QtSettingsSetAside& operator=(const QtSettingsSetAside&) = delete;

    bool isSetAside() const { return folder_.isValid(); }
    QString failure() const { return folder_.errorString(); }

private:
    static void pointQtSettingsAt(const QString& folder) {
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, folder);
    }

    QTemporaryDir folder_;
};

}  // namespace

std::string BrowseForFolder(const std::string& initialDir, QWidget* owner, const QString& prompt) {
    FolderDialog dialog(owner, prompt);
    if (!initialDir.empty()) dialog.select(QFile::decodeName(QByteArray::fromStdString(initialDir)));
    if (dialog.exec() != QDialog::Accepted) return {};
    return QFile::encodeName(dialog.chosenFolder()).toStdString();
}

std::int32_t toBgr(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QColor fromBgr(std::int32_t colour) {
    const auto bits = static_cast<std::uint32_t>(colour);
    return QColor(static_cast<int>(bits & 0xFFU), static_cast<int>((bits >> 8) & 0xFFU),
                  static_cast<int>((bits >> 16) & 0xFFU));
}

std::int32_t PickColor(QWidget& owner, std::int32_t initialColour) {
    const QtSettingsSetAside setAside;
    if (!setAside.isSetAside()) {
        qWarning("Ombrix: no colour dialog: no temporary folder for its custom colours (%s)",
                 qPrintable(setAside.failure()));
        return -1;
    }
    blackenCustomColours();
    QColorDialog dialog(fromBgr(initialColour), &owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    blackenCustomColours();
    return chosen ? toBgr(dialog.selectedColor()) : kColourCancelled;
    // The dialog goes before setAside, so its custom colours are written into the throwaway folder.
}

}  // namespace ombrix
