#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#include "movie_view.h"

namespace ombrix {

namespace {

// Beside the viewer in a build tree; in the private library folder once installed.
QString movieModulePath() {
    const QString folder = QCoreApplication::applicationDirPath();
    QString beside = folder + QStringLiteral("/libombrix_movie.so");  // not const: returned by move
    if (QFileInfo::exists(beside)) return beside;
    return folder + QStringLiteral("/" OMBRIX_MOVIE_DIR_FROM_BIN "/libombrix_movie.so");
}

}  // namespace

MovieView* loadMovieView(QWidget* parent, QString& error) {
    // Kept loaded for the rest of the run: the component's code must outlive its widget.
    static QLibrary module(movieModulePath());
    const auto create = reinterpret_cast<CreateMovieView>(module.resolve(kCreateMovieViewSymbol));
    if (!create) {
        error = module.errorString();
        return nullptr;
    }
    return create(parent);
}

}  // namespace ombrix
