/*
 * Runs a save from OK's click, keeping any AppError and rejecting the dialog; run() rethrows it
 * once exec() returns.
 */
#include "guarded_save.h"

#include <QAbstractButton>
#include <QDialog>

namespace ombrix {

void GuardedSave::connect(QDialog& dialog, QAbstractButton& ok, std::function<void()> save) {
    // Captures this and dialog by reference, so both must outlive ok.
    QObject::connect(&ok, &QAbstractButton::clicked, &dialog, [this, &dialog, save = std::move(save)] {
        try {
            save();
        } catch (const AppError& error) {
            failure_ = error;
            dialog.reject();
        }
    });
}

void GuardedSave::run(QDialog& dialog) const {
    dialog.exec();
    if (failure_) throw *failure_;
}

}  // namespace ombrix
