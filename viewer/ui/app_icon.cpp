#include "app_icon.h"

// A resource in a static library is linked only when something names its initialiser, and
// the macro must be used outside any namespace.
static void initIconResource() { Q_INIT_RESOURCE(icons); }

namespace ombrix {

QIcon ombrixIcon() {
    initIconResource();
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/ombrix-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace ombrix
