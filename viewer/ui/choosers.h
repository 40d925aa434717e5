#pragma once
// The two system dialogs the viewer uses: a folder chooser and a colour chooser. Neither
// leaves anything behind in the settings that Qt shares between programs.

#include <QColor>
#include <QString>
#include <cstdint>
#include <string>

class QWidget;

namespace ombrix {

// A modal folder dialog over `owner` showing `prompt`, with `initialDir` preselected when
// not empty. The chosen folder's path (raw bytes, no trailing "/"), or "" on cancel.
std::string BrowseForFolder(const std::string& initialDir, QWidget* owner, const QString& prompt);

// A modal colour dialog over `owner` with `initialColour` (0x00BBGGRR) preselected and 16
// custom colours that start black and are forgotten afterwards. The chosen colour, or -1.
std::int32_t PickColor(QWidget& owner, std::int32_t initialColour);

// Conversions between 0x00BBGGRR and QColor.
std::int32_t toBgr(const QColor& colour);
QColor fromBgr(std::int32_t colour);

}  // namespace ombrix
