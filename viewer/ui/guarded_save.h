#pragma once
// A modal dialog's OK that saves: Qt carries no exception through its event loop, so a save
// that fails closes the dialog and is thrown once the dialog's loop has ended.

#include <functional>
#include <optional>

#include "app_error.h"

class QAbstractButton;
class QDialog;

namespace ombrix {

class GuardedSave {
public:
    // Runs `save` when `ok` is clicked; an AppError it throws is kept and `dialog` rejected.
    void connect(QDialog& dialog, QAbstractButton& ok, std::function<void()> save);
    // Shows `dialog` modally until it closes, then throws the failure kept, if any.
    void run(QDialog& dialog) const;

private:
    std::optional<AppError> failure_;
};

}  // namespace ombrix
