#pragma once
// Reading widgets back as pixels: two palettes to render under, the background colour of a
// rendered area and the contrast its text reaches against it.

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>
#include <map>
#include <memory>

#include "contrast.h"

namespace ombrix::probe {

inline QPalette lightPalette() {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// A dark scheme as desktops ship it: near-white text and highlighted text on dark grey.
inline QPalette darkPalette() {
    const QColor grey(53, 53, 53), nearWhite(252, 252, 252), dimmed(127, 127, 127);
    QPalette p(nearWhite, grey, grey.lighter(130), grey.darker(130), grey.darker(110), nearWhite, nearWhite,
               QColor(35, 35, 35), grey);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, nearWhite);
    p.setColor(QPalette::ToolTipBase, grey);
    p.setColor(QPalette::ToolTipText, nearWhite);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, dimmed);
    return p;
}

inline QPalette paletteNamed(const QString& name) {
    return name == QLatin1String("dark") ? darkPalette() : lightPalette();
}

inline QImage rendered(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The colour most pixels of `area` have.
inline Rgb backgroundOf(const QImage& image, QRect area) {
    std::map<Rgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) & 0xFFFFFFU];
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

// The highest contrast any pixel of `area` reaches against `background`: the ink of its text.
inline double inkContrast(const QImage& image, QRect area, Rgb background) {
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, contrastRatio(image.pixel(x, y), background));
    return best;
}

// The text contrast of an area against its own background.
inline double textContrast(const QImage& image, QRect area) {
    return inkContrast(image, area, backgroundOf(image, area));
}

}  // namespace ombrix::probe
