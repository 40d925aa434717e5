// The two choosers run for real: the folder chooser's prompt, title, preselection and
// result; the colour chooser's black custom colours; and Qt's shared QtProject.conf, which
// neither may change. Runs with its own XDG_CONFIG_HOME, set before Qt reads it.

#include <QColorDialog>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <functional>

#include "choosers.h"

using namespace ombrix;

namespace {

// Runs `check` on the modal dialog once it is up and active; closes it if `check` did not.
void whenDialogOpens(std::function<void(QWidget&)> check) {
    // The chooser calls below block in their own modal loop. The check is therefore queued first
    // and runs from inside that loop once the dialog is up.
    QTimer::singleShot(0, [check = std::move(check)] {
        // QTRY_VERIFY keeps retrying until a modal widget exists. Any failed check here only
        // returns from the lambda.
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        check(*dialog);
        // Rejecting a dialog the check left open lets the chooser call return instead of waiting
        // forever.
        if (dialog->isVisible()) dialog->reject();
    });
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    // A missing file gives a marker that never equals the expected settings, so the comparison
    // fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// What another Qt program may have left there, in a layout QSettings would not write itself.
const QByteArray kOtherProgramsSettings =
    "; kept by another program\n"
    "[Qt]\n"
    "customColors\\0 = 4294901760\n"
    "customColors\\1=4278255360\n"
    "\n"
    "[FileDialog]\n"
    "history=file:///srv/photos\n"
    "lastVisited=file:///srv/photos\n";

}  // namespace

class ChoosersTest : public QObject {
    Q_OBJECT

public:
    explicit ChoosersTest(QString configHome) : configHome_(std::move(configHome)) {}

private slots:
    // Rewritten before each test, so every test starts from the same bytes whatever an earlier
    // test did.
    void init() {
        QFile file(sharedSettings());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(kOtherProgramsSettings);
    }

    void theFolderChooserShowsItsPromptAboveTheFolders() {
        QTemporaryDir folder;
        QWidget owner;
        whenDialogOpens([&](QWidget& dialog) {
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Ombrix"));
            auto* prompt = dialog.findChild<QLabel*>();
            auto* folders = dialog.findChild<QTreeView*>();
            QVERIFY(prompt && folders);
            QVERIFY(prompt->isVisible());
            QCOMPARE(prompt->text(), QStringLiteral("&Select a directory:"));
            QCOMPARE(prompt->buddy(), folders);  // the "&" marks an access key, not a drawn character
            QVERIFY(prompt->geometry().bottom() < folders->geometry().top());
            // Alt+S follows the prompt's access key to the folder tree. Return then accepts the
            // preselected folder.
            QTest::keyClick(&dialog, Qt::Key_S, Qt::AltModifier);
            QVERIFY(folders->hasFocus());
            QTest::keyClick(folders, Qt::Key_Return);
        });
        const std::string chosen =
            BrowseForFolder(folder.path().toStdString(), &owner, QStringLiteral("&Select a directory:"));
        QCOMPARE(QString::fromStdString(chosen), folder.path());
        // Byte-for-byte equality shows the file was not rewritten, since QSettings would not write
        // this layout.
        QCOMPARE(contentsOf(sharedSettings()), kOtherProgramsSettings);
    }

    void theFolderChooserOffersNoPromptForAnEmptyOneAndNothingOnCancel() {
        QWidget owner;
        whenDialogOpens([](QWidget& dialog) {
            // With an empty prompt the label still exists, but it is hidden.
            QVERIFY(!dialog.findChild<QLabel*>()->isVisible());
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QCOMPARE(BrowseForFolder("", &owner, QString()), std::string());
    }

    void theColourChooserStartsBlackEveryTimeAndLeavesQtsSharedSettingsAlone() {
        QWidget owner;
        // Two runs in turn. Each must start with every custom colour black, so the colour the
        // first run added has not carried over.
        for (const QColor chosen : {QColor(10, 20, 30), QColor(200, 100, 50)}) {
            whenDialogOpens([chosen](QWidget& widget) {
                auto& dialog = dynamic_cast<QColorDialog&>(widget);
                for (int i = 0; i < QColorDialog::customCount(); ++i)
                    QCOMPARE(QColorDialog::customColor(i), QColor(Qt::black));
                dialog.setCurrentColor(chosen);
                for (QPushButton* button : dialog.findChildren<QPushButton*>())
                    if (button->text().contains(QStringLiteral("Custom"))) button->click();
                QCOMPARE(QColorDialog::customColor(0), chosen);
                dialog.accept();
            });
            // The chooser's result is compared in the BGR form that toBgr gives.
            QCOMPARE(PickColor(owner, 0xFF), toBgr(chosen));
        }
        QCOMPARE(contentsOf(sharedSettings()), kOtherProgramsSettings);
    }

private:
    QString sharedSettings() const { return configHome_ + QStringLiteral("/QtProject.conf"); }

    QString configHome_;
};

int main(int argc, char* argv[]) {
    // configHome is declared before app, so it outlives the application and is removed only after
    // Qt is done with it.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    QApplication app(argc, argv);
    ChoosersTest test(configHome.path());
    return QTest::qExec(&test, argc, argv);
}

#include "choosers_test.moc"
