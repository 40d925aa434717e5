// The options dialog: what it shows for the stored settings, what OK writes, what Cancel keeps.

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "frmOptions.h"

using namespace ombrix;

namespace {

QColor labelColour(const QLabel& label) { return label.palette().color(QPalette::WindowText); }

// Answers the colour dialog that the next click opens: a colour to choose, or invalid to cancel.
void answerColourDialog(QColor choice) {
    QTimer::singleShot(0, [choice] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QColorDialog*>(widget);
            if (!dialog || !dialog->isVisible()) continue;
            if (choice.isValid()) {
                dialog->setCurrentColor(choice);
                dialog->accept();
            } else {
                dialog->reject();
            }
        }
    });
}

}  // namespace

class FrmOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void anEmptyStoreOpensWithTheDefaultsAndOkWritesThem() {
        QWidget owner;
        MemorySettingsStore store;
        frmOptions dialog(store, owner);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Ombrix Options"));
        QVERIFY(dialog.chkShrink->isChecked());
        QVERIFY(dialog.chkLoop->isChecked());
        QVERIFY(dialog.optSmaller[0]->isChecked());
        QVERIFY(dialog.chkAutoCycle->isChecked());
        QCOMPARE(dialog.hscDelay->value(), 7);
        QVERIFY(dialog.hscDelay->isEnabled());
        QCOMPARE(dialog.lblDelay->text(), QStringLiteral("&Delay: 7 seconds"));
        QCOMPARE(labelColour(*dialog.lblDelay), QColor(Qt::black));
        QCOMPARE(dialog.cmdBackColor->toolTip(), QStringLiteral("Click to change"));
        QVERIFY(dialog.cmdOK->isDefault());

        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        const std::map<QString, QString> expected{{"ShrinkLarge", "1"}, {"Loop", "1"}, {"SmallAction", "0"},
                                                  {"Delay", "7000"}, {"BackColor", "0"}};
        QCOMPARE(store.values(), expected);
        QCOMPARE(store.saveCount(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // OK replaces the file once with all five keys; what else the file holds stays as it was.
    void okWritesTheFileOnceAndKeepsTheRest() {
        QWidget owner;
        QTemporaryDir dir;
        const QString path = dir.path() + "/Ombrix.conf";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("; kept\n[Other]\nkey = value\n\n[Settings]\nLoop=0\n");
        file.close();
        IniSettingsStore store(path);
        frmOptions dialog(store, owner);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(),
                 QByteArray("; kept\n[Other]\nkey = value\n\n[Settings]\nLoop=0\nShrinkLarge=1\nSmallAction=0\n"
                            "Delay=7000\nBackColor=0\n"));
    }

    void aStoredDelayOfZeroOpensWithCyclingOff() {
        QWidget owner;
        MemorySettingsStore store;
        store.save("Delay", "0");
        frmOptions dialog(store, owner);
        QVERIFY(!dialog.chkAutoCycle->isChecked());
        QCOMPARE(dialog.hscDelay->value(), 7);
        QVERIFY(!dialog.hscDelay->isEnabled());
        QCOMPARE(labelColour(*dialog.lblDelay), QColor(0x80, 0x80, 0x80));

        QTest::mouseClick(dialog.chkAutoCycle, Qt::LeftButton);
        QVERIFY(dialog.hscDelay->isEnabled());
        QCOMPARE(labelColour(*dialog.lblDelay), QColor(Qt::black));
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        QCOMPARE(store.values().at("Delay"), QStringLiteral("7000"));
    }

    void theLabelFollowsTheBarAndUncheckingSavesZero() {
        QWidget owner;
        MemorySettingsStore store;
        store.save("Delay", "12000");
        frmOptions dialog(store, owner);
        QCOMPARE(dialog.lblDelay->text(), QStringLiteral("&Delay: 12 seconds"));
        dialog.hscDelay->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(dialog.lblDelay->text(), QStringLiteral("&Delay: 17 seconds"));
        QTest::mouseClick(dialog.chkAutoCycle, Qt::LeftButton);
        QCOMPARE(dialog.hscDelay->value(), 17);  // a disabled bar keeps its value
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        QCOMPARE(store.values().at("Delay"), QStringLiteral("0"));
    }

    void cancelAndEscSaveNothing() {
        QWidget owner;
        for (const bool viaEsc : {false, true}) {
            MemorySettingsStore store;
            frmOptions dialog(store, owner);
            dialog.show();
            QTest::mouseClick(dialog.chkShrink, Qt::LeftButton);
            dialog.optSmaller[2]->setChecked(true);
            if (viaEsc)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
            QVERIFY(store.values().empty());
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
    }

    void outOfRangeValuesShowWhatTheShowDoes() {
        QWidget owner;
        MemorySettingsStore store;
        store.save("SmallAction", "7");
        store.save("ShrinkLarge", "2");
        store.save("Loop", "-1");
        store.save("Delay", "45000");
        frmOptions dialog(store, owner);
        QVERIFY(dialog.optSmaller[0]->isChecked());
        QVERIFY(!dialog.chkShrink->isChecked());
        QVERIFY(dialog.chkLoop->isChecked());
        QCOMPARE(dialog.hscDelay->value(), 30);
    }

    void theSwatchTakesAChosenColourAndTurnsBlackOnCancel() {
        QWidget owner;
        MemorySettingsStore store;
        store.save("BackColor", "255");
        frmOptions dialog(store, owner);
        QCOMPARE(dialog.state().backColor, 255);

        answerColourDialog(QColor(1, 2, 3));
        QTest::mouseClick(dialog.cmdBackColor, Qt::LeftButton);
        QCOMPARE(dialog.state().backColor, 0x030201);

        answerColourDialog(QColor());
        QTest::mouseClick(dialog.cmdBackColor, Qt::LeftButton);
        QCOMPARE(dialog.state().backColor, 0);
        for (int i = 0; i < 16; ++i) QCOMPARE(QColorDialog::customColor(i), QColor(Qt::black));
    }
};

QTEST_MAIN(FrmOptionsTest)
#include "frmOptions_test.moc"
