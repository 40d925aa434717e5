#include "fatal_error.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

namespace ombrix {

void endProgram(int exitCode) {
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void reportFatal(const AppError& error) {
    const std::string line = error.report();
    std::fprintf(stderr, "Ombrix: %s\n", line.c_str());
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Ombrix"), QString::fromStdString(line),
                        QMessageBox::Ok);
        box.exec();
    }
    endProgram(kExitOnError);
}

}  // namespace ombrix
