/*
 * Builds a modal folder chooser: a QFileSystemModel limited to folders and drives, shown as a
 * single name column in a QTreeView, with OK enabled only while some folder is current. select()
 * records the chosen path in scrollPending_; because the model fills folders in the background,
 * each loaded folder on that path recentres the view on the current item, until the user moves
 * elsewhere. chosenFolder() turns the current index back into a path.
 */
#include "folder_dialog.h"

#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace ombrix {

namespace {

constexpr QSize kStartSizePixels(420, 480);

}  // namespace

FolderDialog::FolderDialog(QWidget* owner, const QString& prompt)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      model_(new QFileSystemModel(this)),
      prompt_(new QLabel(prompt, this)),
      folders_(new QTreeView(this)) {
    setWindowTitle(QStringLiteral("Ombrix"));
    setModal(true);

    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setReadOnly(true);
    model_->setRootPath(QDir::rootPath());
    folders_->setModel(model_);
    folders_->setHeaderHidden(true);
    // Column 0 holds the names; the size, type and date columns after it are hidden.
    for (int column = 1; column < model_->columnCount(); ++column) folders_->hideColumn(column);

    prompt_->setBuddy(folders_);
    prompt_->setVisible(!prompt.isEmpty());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(folders_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, ok](const QModelIndex& current) {
                ok->setEnabled(current.isValid());
                // select() fires this with the recorded path itself, which keeps it; any other
                // folder ends the recentring.
                if (model_->filePath(current) != scrollPending_) scrollPending_.clear();  // the user moved on
            });
    ok->setEnabled(false);
    // Folders are read in the background: the selection moves while its parents fill in.
    connect(model_, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        // Matches the loaded folder and each of its parents: with "/home/ann" pending,
        // "/home/ann/" starts with both "/home" and "/home/ann".
        if (!scrollPending_.isEmpty() && (scrollPending_ + QLatin1Char('/')).startsWith(loaded))
            folders_->scrollTo(folders_->currentIndex(), QAbstractItemView::PositionAtCenter);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(folders_, 1);
    layout->addWidget(buttons);
    resize(kStartSizePixels);

    select(QDir::homePath());
}

void FolderDialog::select(const QString& folder) {
    const QModelIndex index = model_->index(folder);
    if (!index.isValid()) return;
    // Stored in the model's own spelling of the path, so the comparisons in the handlers above
    // match.
    scrollPending_ = model_->filePath(index);
    folders_->setCurrentIndex(index);
    folders_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

QString FolderDialog::chosenFolder() const {
    const QModelIndex current = folders_->currentIndex();
    return current.isValid() ? model_->filePath(current) : QString();
}

}  // namespace ombrix
