// The options dialog: what it shows for the stored settings, what OK writes, what Cancel
// keeps; its texts on light and dark palettes, the swatch's tooltip, the Delay bar's keys and
// fixed place, the option group's keys.

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include "choosers.h"
#include "frmOptions.h"
#include "ini_settings_store.h"
#include "graphical_button.h"
#include "render_probe.h"

using namespace ombrix;
using namespace ombrix::probe;

namespace {

// Answers the colour dialog that the next click opens: a colour to choose, or invalid to cancel.
void answerColourDialog(QColor choice) {
    // The zero-delay timer runs only once an event loop turns, which here is the colour dialog's
    // own loop opened by the next click; that is why it is set up before the click, since the
    // click does not return while the dialog is open.
    QTimer::singleShot(0, [choice] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QColorDialog*>(widget);
            // Other top-level windows and hidden dialogs are passed over; every visible colour
            // dialog gets the same answer.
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

// The tooltip window on show, or null.
QWidget* shownToolTip() {
    // QTipLabel is Qt's own class for the tooltip window and is not public, so it is matched by
    // its class name instead of by a cast.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible()) return widget;
    return nullptr;
}

// The text part of a check box or option button: right of its indicator.
QRect textPart(const QWidget& button, QStyle::PixelMetric indicator, QStyle::PixelMetric spacing) {
    // The text starts after the indicator and the gap that follows it. With an indicator 13 wide
    // and a spacing of 4, for example, the text part runs from x = 17 to the button's right edge.
    const int left = button.style()->pixelMetric(indicator) + button.style()->pixelMetric(spacing);
    return button.rect().adjusted(left, 0, 0, 0);
}

}  // namespace

// Each slot makes its own owner widget and settings store, so no test sees another's settings;
// only the application palette is shared, and the palette test sets it back to light.
class FrmOptionsTest : public QObject {
    Q_OBJECT

private slots:
    // With nothing stored, each control shows its default: both boxes checked, the first option
    // selected, cycling on, and 7 on the bar.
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
        QVERIFY(dialog.lblDelay->isEnabled());
        QCOMPARE(dialog.cmdBackColor->toolTip(), QStringLiteral("Click to change"));
        QVERIFY(dialog.cmdOK->isDefault());

        // OK writes all five keys in one save. Delay is kept in milliseconds, so the bar's 7 is
        // written as "7000".
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        const std::map<std::string, std::string, std::less<>> expected{{"ShrinkLarge", "1"}, {"Loop", "1"}, {"SmallAction", "0"},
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
        // The file already holds a comment line, another section and Loop=0. Loop keeps its place
        // and its 0, and the other four keys are appended to [Settings] in the order shown.
        file.write("; kept\n[Other]\nkey = value\n\n[Settings]\nLoop=0\n");
        file.close();
        IniSettingsStore store(path.toStdString());
        frmOptions dialog(store, owner);
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(),
                 QByteArray("; kept\n[Other]\nkey = value\n\n[Settings]\nLoop=0\nShrinkLarge=1\nSmallAction=0\n"
                            "Delay=7000\nBackColor=0\n"));
    }

    // The store answers every read with its default and throws on saveAll, so OK's single save
    // fails.
    void aFailedSaveClosesTheDialogAndIsThrownToTheShow() {
        struct FailingStore final : SettingsStore {
            std::string read(std::string_view, std::string_view defaultText) const override {
                return std::string(defaultText);
            }
            void saveAll(const KeyTexts&) override { throw AppError(ErrorNumber::kPermissionDenied, "cannot save"); }
            void deleteApplication() override {}
        } store;
        QWidget owner;
        frmOptions dialog(store, owner);
        // run() blocks in the dialog's loop, so the click is queued to happen inside it. The
        // AppError then leaves run() with the dialog already hidden.
        QTimer::singleShot(0, &dialog, [&dialog] { QTest::mouseClick(dialog.cmdOK, Qt::LeftButton); });
        int thrown = 0;
        try {
            dialog.run();
        } catch (const AppError& error) {
            thrown = error.number();
        }
        QCOMPARE(thrown, ErrorNumber::kPermissionDenied);
        QVERIFY(!dialog.isVisible());
    }

    // A stored Delay of 0 means cycling off. The bar still shows 7, the default, because 0 is not
    // one of the bar's values (Home stops at 1).
    void aStoredDelayOfZeroOpensWithCyclingOff() {
        QWidget owner;
        MemorySettingsStore store;
        store.save("Delay", "0");
        frmOptions dialog(store, owner);
        QVERIFY(!dialog.chkAutoCycle->isChecked());
        QCOMPARE(dialog.hscDelay->value(), 7);
        QVERIFY(!dialog.hscDelay->isEnabled());
        QVERIFY(!dialog.lblDelay->isEnabled());  // greyed

        // Checking the box enables the bar and label again, and OK writes the bar's 7 seconds as
        // 7000.
        QTest::mouseClick(dialog.chkAutoCycle, Qt::LeftButton);
        QVERIFY(dialog.hscDelay->isEnabled());
        QVERIFY(dialog.lblDelay->isEnabled());
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        QCOMPARE(store.values().at("Delay"), std::string("7000"));
    }

    // 12000 ms shows as 12 seconds. One page step adds 5, giving 17, which is the same step PgDn
    // takes from 10 to 15.
    void theLabelFollowsTheBarAndUncheckingSavesZero() {
        QWidget owner;
        MemorySettingsStore store;
        store.save("Delay", "12000");
        frmOptions dialog(store, owner);
        QCOMPARE(dialog.lblDelay->text(), QStringLiteral("&Delay: 12 seconds"));
        dialog.hscDelay->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(dialog.lblDelay->text(), QStringLiteral("&Delay: 17 seconds"));
        // Unchecking cycling keeps 17 on the bar, but OK writes 0 because the check box, not the
        // bar, decides.
        QTest::mouseClick(dialog.chkAutoCycle, Qt::LeftButton);
        QCOMPARE(dialog.hscDelay->value(), 17);  // a disabled bar keeps its value
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        QCOMPARE(store.values().at("Delay"), std::string("0"));
    }

    void cancelAndEscSaveNothing() {
        QWidget owner;
        // Both ways out are tried, each with a fresh store, after changing two controls so that
        // there is something that could be written.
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
            // Neither Cancel nor Esc calls the store, so it stays empty and the result is
            // Rejected.
            QVERIFY(store.values().empty());
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
    }

    // Out of range, SmallAction 7 falls back to the first option, ShrinkLarge 2 reads as
    // unchecked, Loop -1 reads as checked, and 45000 ms stops at the bar's top of 30.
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

    // BackColor is stored with red in the low byte: 255 is pure red. Choosing RGB (1, 2, 3)
    // therefore gives 0x030201.
    void theSwatchTakesAChosenColourAndKeepsItsColourOnCancel() {
        QWidget owner;
        MemorySettingsStore store;
        store.save("BackColor", "255");
        frmOptions dialog(store, owner);
        QCOMPARE(dialog.state().backColor, 255);

        answerColourDialog(QColor(1, 2, 3));
        QTest::mouseClick(dialog.cmdBackColor, Qt::LeftButton);
        QCOMPARE(dialog.state().backColor, 0x030201);

        // An invalid answer rejects the dialog, and the swatch keeps the colour it had.
        answerColourDialog(QColor());
        QTest::mouseClick(dialog.cmdBackColor, Qt::LeftButton);
        QCOMPARE(dialog.state().backColor, 0x030201);
        // Choosing a colour leaves QColorDialog's sixteen custom colours black.
        for (int i = 0; i < 16; ++i) QCOMPARE(QColorDialog::customColor(i), QColor(Qt::black));
    }

    void theDialogsTextsFollowThePalette_data() {
        QTest::addColumn<QString>("palette");
        QTest::newRow("light") << "light";
        QTest::newRow("dark") << "dark";
    }

    void theDialogsTextsFollowThePalette() {
        QFETCH(QString, palette);
        // The palette is set for the whole application before the dialog is made, so every child
        // widget draws with it.
        QApplication::setPalette(paletteNamed(palette));
        QWidget owner;
        MemorySettingsStore store;
        frmOptions dialog(store, owner);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        std::vector<std::pair<QString, double>> measured;
        // Labels are measured over their whole rendering. Check boxes and option buttons are
        // measured only in their text part, so the indicator does not count as text.
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            const QImage image = rendered(*label);
            measured.emplace_back(label->text(), textContrast(image, image.rect()));
        }
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            measured.emplace_back(box->text(), textContrast(rendered(*box), textPart(*box, QStyle::PM_IndicatorWidth,
                                                                                    QStyle::PM_CheckBoxLabelSpacing)));
        for (QRadioButton* option : dialog.optSmaller)
            measured.emplace_back(option->text(),
                                  textContrast(rendered(*option), textPart(*option, QStyle::PM_ExclusiveIndicatorWidth,
                                                                            QStyle::PM_RadioButtonLabelSpacing)));
        for (const auto& [text, ratio] : measured) {
            qInfo("%s: \"%s\" contrast %.2f", qPrintable(palette), qPrintable(text), ratio);
            // Each text's contrast is logged and must reach kReadableContrast; a failure names the
            // text.
            QVERIFY2(ratio >= kReadableContrast, qPrintable(text));
        }

        // Cycling off greys the Delay label in the palette's own disabled colour.
        const QImage enabled = rendered(*dialog.lblDelay);
        // Unchecking cycling disables the Delay label, which draws it in the palette's disabled
        // text colour.
        QTest::mouseClick(dialog.chkAutoCycle, Qt::LeftButton);
        const QImage greyed = rendered(*dialog.lblDelay);
        // The window colour is read from the greyed image itself, so the comparison uses what was
        // actually drawn.
        const Rgb window = backgroundOf(greyed, greyed.rect());
        const Rgb disabledText = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText).rgb();
        const double greyedRatio = inkContrast(greyed, greyed.rect(), window);
        qInfo("%s: greyed Delay label contrast %.2f", qPrintable(palette), greyedRatio);
        // QCOMPARE on doubles is a fuzzy comparison. The greyed ink must match the palette's
        // disabled WindowText against that window, and be fainter than the enabled ink.
        QCOMPARE(greyedRatio, contrastRatio(disabledText, window));
        QVERIFY(greyedRatio < inkContrast(enabled, enabled.rect(), window));
        QApplication::setPalette(lightPalette());
    }

    // Each row pairs the stored BackColor text with the colour the swatch must show. 16777215 is
    // 0xFFFFFF, white; 255 is red, in the stored byte order.
    void theSwatchShowsItsColourAndItsTooltipStaysReadable_data() {
        QTest::addColumn<QString>("backColor");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("black") << "0" << QColor(Qt::black);
        QTest::newRow("white") << "16777215" << QColor(Qt::white);
        QTest::newRow("red") << "255" << QColor(Qt::red);
        // The last row gives the swatch the tooltip's own background colour, stored through toBgr.
        const QColor tipBase = QToolTip::palette().color(QPalette::ToolTipBase);
        QTest::newRow("the tooltip's own colour") << QString::number(toBgr(tipBase)) << tipBase;
    }

    void theSwatchShowsItsColourAndItsTooltipStaysReadable() {
        QFETCH(QString, backColor);
        QFETCH(QColor, shown);
        QWidget owner;
        MemorySettingsStore store;
        store.save("BackColor", backColor.toStdString());
        frmOptions dialog(store, owner);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        GraphicalButton& swatch = *dialog.cmdBackColor;
        // The centre pixel of the rendered swatch must be exactly the expected colour.
        QCOMPARE(QColor(rendered(swatch).pixel(swatch.rect().center())), shown);

        const QPoint at = swatch.rect().center();
        // A ToolTip help event at the swatch's centre asks for its tooltip, as a hover does.
        QHelpEvent help(QEvent::ToolTip, at, swatch.mapToGlobal(at));
        QApplication::sendEvent(&swatch, &help);
        // The tooltip window may appear only after events are processed, so the check is retried.
        QTRY_VERIFY(shownToolTip() != nullptr);
        const QImage tip = rendered(*shownToolTip());
        // The inset of 3 on each side keeps the tooltip's frame out of the measurement.
        const double ratio = textContrast(tip, tip.rect().adjusted(3, 3, -3, -3));  // inside its frame
        qInfo("swatch %s: tooltip contrast %.2f", qPrintable(shown.name()), ratio);
        QVERIFY(ratio >= kReadableContrast);
        // Hiding the tooltip means the next row cannot find this row's window.
        QToolTip::hideText();
    }

    // The bar starts at 10. Right and Down add one, Left and Up take one, PgUp and PgDn move by 5,
    // and Home and End go to 1 and 30.
    void theDelayBarsKeysMoveItTheWayTheyPoint_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        QTest::newRow("Right") << int(Qt::Key_Right) << 11;
        QTest::newRow("Left") << int(Qt::Key_Left) << 9;
        QTest::newRow("Up") << int(Qt::Key_Up) << 9;
        QTest::newRow("Down") << int(Qt::Key_Down) << 11;
        QTest::newRow("PgUp") << int(Qt::Key_PageUp) << 5;
        QTest::newRow("PgDn") << int(Qt::Key_PageDown) << 15;
        QTest::newRow("Home") << int(Qt::Key_Home) << 1;
        QTest::newRow("End") << int(Qt::Key_End) << 30;
    }

    void theDelayBarsKeysMoveItTheWayTheyPoint() {
        QFETCH(int, key);
        QFETCH(int, expected);
        QWidget owner;
        MemorySettingsStore store;
        store.save("Delay", "10000");
        frmOptions dialog(store, owner);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Alt+D is the mnemonic of "&Delay" and must move focus to the bar it labels.
        QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);
        QVERIFY(dialog.hscDelay->hasFocus());
        QTest::keyClick(dialog.hscDelay, static_cast<Qt::Key>(key));
        QCOMPARE(dialog.hscDelay->value(), expected);
        // After each key the label shows the bar's new value.
        QCOMPARE(dialog.lblDelay->text(), QStringLiteral("&Delay: %1 seconds").arg(expected));
    }

    // As a standard radio group: Tab and Shift+Tab enter it on the selected option, and the
    // arrows move and select together. The selection then holds for OK and the next Tab.
    void theOptionGroupIsEnteredOnItsSelectionAndTheArrowsSelect_data() {
        // A row gives the stored option index, the arrow pressed after Tab, and the index that
        // must end up focused and checked.
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("arrow");  // 0: none
        QTest::addColumn<int>("selected");
        QTest::newRow("Tab onto Leave alone") << 0 << 0 << 0;
        QTest::newRow("Tab onto fullscreen") << 1 << 0 << 1;
        QTest::newRow("Tab onto aspect") << 2 << 0 << 2;
        QTest::newRow("Down from Leave alone") << 0 << int(Qt::Key_Down) << 1;
        QTest::newRow("Right from fullscreen") << 1 << int(Qt::Key_Right) << 2;
        QTest::newRow("Up from aspect") << 2 << int(Qt::Key_Up) << 1;
        QTest::newRow("Left from fullscreen") << 1 << int(Qt::Key_Left) << 0;
        // The arrows wrap around: Down from the last option selects the first, and Left from the
        // first selects the last.
        QTest::newRow("Down from aspect, round to Leave alone") << 2 << int(Qt::Key_Down) << 0;
        QTest::newRow("Left from Leave alone, round to aspect") << 0 << int(Qt::Key_Left) << 2;
    }

    void theOptionGroupIsEnteredOnItsSelectionAndTheArrowsSelect() {
        QFETCH(int, stored);
        QFETCH(int, arrow);
        QFETCH(int, selected);
        QWidget owner;
        MemorySettingsStore store;
        store.save("SmallAction", std::to_string(stored));
        frmOptions dialog(store, owner);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Each key goes to whichever widget has focus at that moment, so the presses follow focus
        // as it moves.
        const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };

        // Tab from the Loop box must land on the group's checked option, not on its first one.
        dialog.chkLoop->setFocus();
        press(Qt::Key_Tab);
        QVERIFY(dialog.optSmaller[stored]->hasFocus());
        if (arrow != 0) press(static_cast<Qt::Key>(arrow));
        QVERIFY(dialog.optSmaller[selected]->hasFocus());
        // Exactly one option is checked, the one focus moved to, so the arrow selected as it
        // moved.
        for (int i = 0; i < 3; ++i) QCOMPARE(dialog.optSmaller[i]->isChecked(), i == selected);

        // Tab leaves the group for the cycling box, and Shift+Tab comes back to the selection.
        press(Qt::Key_Tab);
        QVERIFY(dialog.chkAutoCycle->hasFocus());
        press(Qt::Key_Backtab);
        QVERIFY(dialog.optSmaller[selected]->hasFocus());
        QTest::mouseClick(dialog.cmdOK, Qt::LeftButton);
        // OK writes the index the arrows selected.
        QCOMPARE(store.values().at("SmallAction"), std::to_string(selected));
    }

    // Only the label sizes itself to its text: the Delay bar keeps its place and width for every
    // value, shown at the opening or reached while the dialog is open.
    void theDelayBarKeepsItsPlaceWhateverTheLabelSays_data() {
        // The rows cover one-digit and two-digit seconds, including the bar's ends at 1 and 30.
        QTest::addColumn<QString>("delay");
        QTest::newRow("1") << "1000";
        QTest::newRow("7") << "7000";
        QTest::newRow("23") << "23000";
        QTest::newRow("30") << "30000";
    }

    void theDelayBarKeepsItsPlaceWhateverTheLabelSays() {
        QFETCH(QString, delay);
        QWidget owner;
        // Builds a dialog for a stored Delay, shows it and returns the bar's place. Seven seconds
        // gives the reference place.
        const auto barGeometry = [&owner](const QString& stored) {
            MemorySettingsStore store;
            store.save("Delay", stored.toStdString());
            frmOptions dialog(store, owner);
            dialog.show();
            return dialog.hscDelay->geometry();
        };
        const QRect at7 = barGeometry(QStringLiteral("7000"));
        QCOMPARE(barGeometry(delay), at7);

        MemorySettingsStore store;
        store.save("Delay", delay.toStdString());
        frmOptions dialog(store, owner);
        dialog.show();
        // The label's width at opening is kept, to compare after the value changes.
        const int shortWidth = dialog.lblDelay->width();
        dialog.hscDelay->setValue(23);
        QCOMPARE(dialog.lblDelay->text(), QStringLiteral("&Delay: 23 seconds"));
        // The label resizes to its new text, possibly after a later layout pass, hence the retry.
        QTRY_COMPARE(dialog.lblDelay->width(), dialog.lblDelay->sizeHint().width());
        QCOMPARE(dialog.hscDelay->geometry(), at7);
        // The bar does not move, and the label ends before the bar begins.
        QVERIFY(dialog.lblDelay->geometry().right() < at7.left());
        // A four-character stored value ("1000" or "7000") is a one-digit number of seconds, so
        // going to 23 must widen the label.
        if (delay.size() == 4) QVERIFY2(dialog.lblDelay->width() > shortWidth, "the label does not size itself");
    }
};

// Makes the application and runs every slot in order.
QTEST_MAIN(FrmOptionsTest)
#include "frmOptions_test.moc"
