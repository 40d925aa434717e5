#pragma once
// The folder chooser's window: a prompt above a tree of the file system's folders.
//
// Made of plain widgets rather than QFileDialog, which records its history and layout in
// the QtProject.conf that every Qt program of the user shares.

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QTreeView;

namespace ombrix {

class FolderDialog final : public QDialog {
    Q_OBJECT

public:
    // `prompt` is shown above the folders with its "&" as the access key to them; an
    // empty prompt shows nothing there. The home folder starts selected.
    FolderDialog(QWidget* owner, const QString& prompt);

    // Selects `folder` and scrolls to it; an unknown folder leaves the selection alone.
    void select(const QString& folder);
    // The selected folder's path, or "" when nothing is selected.
    QString chosenFolder() const;

private:
    QFileSystemModel* model_;
    QLabel* prompt_;
    QTreeView* folders_;
    QString scrollPending_;  // the selected folder, kept in view until the user moves on
};

}  // namespace ombrix
