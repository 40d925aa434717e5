// The extras dialog on a real settings file: what each control shows for the stored texts,
// that OK writes exactly the changed keys and keeps the rest of the file, that Cancel and an
// unchanged OK write nothing, and that a failed save comes out of run().

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "extras_dialog.h"
#include "ini_settings_store.h"

using namespace ombrix;

namespace {

// Reads the whole file, or gives the marker "(absent)" when it cannot be opened, so a missing file
// compares equal to itself before and after a run and data rows can use the same marker for "no
// file".
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(absent)");
}

// Replaces any content at path with bytes; a failed open is recorded as a test failure by QVERIFY,
// which returns from this helper only.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Presses the button once the dialog's own loop runs.
void clickWhenShown(QPushButton* button) {
    // A zero-delay single shot fires only once an event loop spins, here the one inside run(), so
    // the click lands while the dialog is open; with the button as context, the call is dropped if
    // the button is destroyed first.
    QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
}

// Mixes a comment line, a second group with its own Fade, a CRLF line ending, a Monitor that is
// not a number and a Shuffle of 2, so the tests can check what the dialog shows for such texts and
// that saving keeps every other byte.
const QByteArray kForeignFile =
    "; kept by hand\n"
    "[Other]\n"
    "Fade=1\n"
    "\n"
    "[Settings]\n"
    "Delay=3000\n"
    "# the fade is too long for the dialog\n"
    "Fade=5000\r\n"
    "Monitor=abc\n"
    "Shuffle=2\n";

}  // namespace

class ExtrasDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row; folder_ lives for the whole test object,
    // so the file is removed here to start every case with no settings file.
    void init() {
        QVERIFY(folder_.isValid());
        path_ = folder_.filePath(QStringLiteral("Ombrix.conf"));
        QFile::remove(path_);
    }

    // Columns: the file's bytes or "(absent)" for none, the six switch states in chkSwitches
    // order, the monitor combo's item data, and the fade spin box value.
    void eachControlShowsTheStoredValue_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<bool>>("switches");
        QTest::addColumn<int>("monitor");
        QTest::addColumn<int>("fade");
        QTest::newRow("no file") << QByteArray("(absent)") << QList<bool>{false, false, false, false, false, false} << 0 << 0;
        QTest::newRow("every key set") << QByteArray("[Settings]\nAllFormats=1\nShuffle=1\nSubfolders=1\nSkipDamaged=1\n"
                                                     "ShowFileName=1\nColourProfiles=1\nMonitor=-1\nFade=700\n")
                                       << QList<bool>{true, true, true, true, true, true} << -1 << 700;
        QTest::newRow("screen 3, fade off the step") << QByteArray("[Settings]\nSubfolders=1\nMonitor=3\nFade=150\n")
                                                     << QList<bool>{false, false, true, false, false, false} << 3 << 150;
        // Expects Shuffle=2 to still check the second switch, Monitor=abc to fall back to 0 and
        // Fade=5000 to show as 2000, the value the clamped-fade test steps down from.
        QTest::newRow("values the dialog cannot show") << kForeignFile
                                                       << QList<bool>{false, true, false, false, false, false} << 0 << 2000;
    }

    void eachControlShowsTheStoredValue() {
        QFETCH(QByteArray, file);
        QFETCH(QList<bool>, switches);
        // The "(absent)" row writes nothing, leaving the file init removed.
        if (file != "(absent)") writeFile(path_, file);
        IniSettingsStore store(path_.toStdString());
        ExtrasDialog dialog(store, 1);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Ombrix Extras"));
        for (int i = 0; i < switches.size(); ++i) QCOMPARE(dialog.chkSwitches.at(i)->isChecked(), switches[i]);
        QTEST(dialog.cboMonitor->currentData().toInt(), "monitor");
        QTEST(dialog.spnFade->value(), "fade");
        // Six entries, with index 1 the screen under the pointer and index 5 "Screen 4", so
        // screens 1 to 4 sit at indices 2 to 5.
        QCOMPARE(dialog.cboMonitor->count(), 6);
        QCOMPARE(dialog.cboMonitor->itemText(1), QStringLiteral("Screen under the pointer"));
        QCOMPARE(dialog.cboMonitor->itemText(5), QStringLiteral("Screen 4"));
    }

    void okWritesExactlyTheChangedKeysAndKeepsTheRest() {
        writeFile(path_, kForeignFile);
        IniSettingsStore store(path_.toStdString());
        ExtrasDialog dialog(store, 1);
        // The change is judged against the stored value: switch 5 turned on then off ends as
        // stored and writes no key, while switch 0 adds AllFormats=1 and Monitor 2 replaces abc in
        // its own line.
        QTest::mouseClick(dialog.chkSwitches[0], Qt::LeftButton);
        dialog.cboMonitor->setCurrentIndex(dialog.cboMonitor->findData(2));
        dialog.chkSwitches[5]->setChecked(true);
        dialog.chkSwitches[5]->setChecked(false);
        // Queued before run() so it fires inside the dialog's loop and run() returns after OK.
        clickWhenShown(dialog.cmdOK);
        dialog.run();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Monitor changes in its place, AllFormats joins the group's end; all else stays byte for byte.
        QCOMPARE(fileBytes(path_), QByteArray(kForeignFile).replace("Monitor=abc\n", "Monitor=2\n") + "AllFormats=1\n");
    }

    void aChangedClampedFadeIsWrittenAsShown() {
        writeFile(path_, kForeignFile);
        IniSettingsStore store(path_.toStdString());
        ExtrasDialog dialog(store, 1);
        // Focus lets the key reach the spin box; Down steps the shown 2000 to 1900, and the
        // expected bytes keep the old line's CRLF and the next line intact.
        dialog.spnFade->setFocus();
        QTest::keyClick(dialog.spnFade, Qt::Key_Down);
        clickWhenShown(dialog.cmdOK);
        dialog.run();
        QVERIFY(fileBytes(path_).contains("Fade=1900\r\nMonitor=abc\n"));
    }

    // Cancel rows make changes first, unchanged-OK rows make none; in every row the bytes must
    // match, and for "no file" the file must stay "(absent)", so no file is created.
    void cancelAndAnUnchangedOkWriteNothing_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("cancel") << false << true;
        QTest::newRow("cancel, no file") << false << false;
        QTest::newRow("unchanged OK") << true << true;
        QTest::newRow("unchanged OK, no file") << true << false;
    }

    void cancelAndAnUnchangedOkWriteNothing() {
        QFETCH(bool, ok);
        QFETCH(bool, fileExists);
        if (fileExists) writeFile(path_, kForeignFile);
        const QByteArray before = fileBytes(path_);
        IniSettingsStore store(path_.toStdString());
        ExtrasDialog dialog(store, 1);
        if (!ok) {
            QTest::mouseClick(dialog.chkSwitches[2], Qt::LeftButton);
            dialog.spnFade->setValue(300);
        }
        clickWhenShown(ok ? dialog.cmdOK : dialog.cmdCancel);
        dialog.run();
        QCOMPARE(fileBytes(path_), before);
    }

    // path_ is a symbolic link to another file; the save after OK must surface from run() as
    // AppError and leave the link's target byte for byte as written.
    void aFailedSaveComesOutOfRun() {
        const QString target = folder_.filePath(QStringLiteral("elsewhere.conf"));
        writeFile(target, "[Settings]\n");
        QVERIFY(QFile::link(target, path_));
        IniSettingsStore store(path_.toStdString());
        ExtrasDialog dialog(store, 1);
        dialog.chkSwitches[1]->setChecked(true);
        clickWhenShown(dialog.cmdOK);
        QVERIFY_THROWS_EXCEPTION(AppError, dialog.run());
        QCOMPARE(fileBytes(target), QByteArray("[Settings]\n"));
    }

private:
    QTemporaryDir folder_;
    QString path_;
};

QTEST_MAIN(ExtrasDialogTest)
#include "extras_dialog_test.moc"
