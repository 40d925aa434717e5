#include "app_icon.h"

#include <QImageReader>
#include <QPixmap>

// A resource in a static library is linked only when something names its initialiser, and
// the macro must be used outside any namespace.
static void initIconResource() { Q_INIT_RESOURCE(icons); }

namespace ombrix {

QIcon ombrixIcon() {
    initIconResource();
    QIcon icon;
    // Read as PNG by name: a file handed to the icon by path has its format sniffed, which
    // loads every image plugin and the libraries behind them.
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        QImageReader reader(QStringLiteral(":/icons/ombrix-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

}  // namespace ombrix
