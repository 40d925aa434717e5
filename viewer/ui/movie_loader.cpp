#include <QCoreApplication>
#include <QLibrary>

#include "movie_view.h"

namespace ombrix {

MovieView* loadMovieView(QWidget* parent, QString& error) {
    // Kept loaded for the rest of the run: the component's code must outlive its widget.
    static QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/libombrix_movie"));
    const auto create = reinterpret_cast<CreateMovieView>(module.resolve(kCreateMovieViewSymbol));
    if (!create) {
        error = module.errorString();
        return nullptr;
    }
    return create(parent);
}

}  // namespace ombrix
