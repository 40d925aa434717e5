#include "choosers.h"

#include <QColorDialog>
#include <QFile>
#include <QFileDialog>

namespace ombrix {

namespace {

constexpr int kCustomColours = 16;

void blackenCustomColours() {
    for (int i = 0; i < kCustomColours; ++i) QColorDialog::setCustomColor(i, Qt::black);
}

}  // namespace

std::string BrowseForFolder(const std::string& initialDir, QWidget* owner, const QString& prompt) {
    QFileDialog dialog(owner, prompt);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (!initialDir.empty()) dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(initialDir)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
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
    blackenCustomColours();
    QColorDialog dialog(fromBgr(initialColour), &owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    blackenCustomColours();
    return chosen ? toBgr(dialog.selectedColor()) : -1;
}

}  // namespace ombrix
