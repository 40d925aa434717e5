// The main window's actions on the offscreen platform: fitting into the window, the pause
// button, the bar and pointer, and what the Options action does to the timers and the pause.

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "button_bar.h"
#include "decode_wait.h"
#include "frmMain.h"
#include "frmOptions.h"
#include "picture_widget.h"
#include "pointer_visibility.h"
#include "posix_folder_lister.h"

using namespace ombrix;

namespace {

// A folder of solid pictures: name -> size.
class PictureFolder {
public:
    // Writes each picture as a solid red BMP of its size into a fresh temporary directory that is
    // removed with this object.
    explicit PictureFolder(const std::vector<std::pair<QString, QSize>>& pictures) {
        for (const auto& [name, size] : pictures) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(Qt::red);
            image.save(dir_.filePath(name), "BMP");
        }
    }
    // Ends in a separator, so file names can be appended to it directly, as the GIF test does.
    std::string path() const { return dir_.path().toStdString() + "/"; }

private:
    QTemporaryDir dir_;
};

// A show started over a folder of pictures with the given stored settings.
struct Show {
    // Settings are saved before startShow so the show reads them as it starts; the constructor
    // returns only once the first picture is in.
    explicit Show(const std::vector<std::pair<QString, QSize>>& pictures,
                  const std::map<QString, QString>& settings = {})
        : folder(pictures) {
        for (const auto& [key, text] : settings) store.save(key.toStdString(), text.toStdString());
        window.startShow(folder.path());
        test::waitForPicture(window);
    }
    // False when the window is not exposed in time; callers wrap it in QVERIFY.
    bool putOnScreen() {
        window.showOverScreen();
        return QTest::qWaitForWindowExposed(&window);
    }

    PictureFolder folder;
    MemorySettingsStore store;
    // Members are built in declaration order, so the window must stay declared after the folder
    // and the store it takes by reference.
    frmMain window{store, std::make_shared<PosixFolderLister>()};
};

// Three pictures of one size, for tests where only the count and order of entries matter.
const std::vector<std::pair<QString, QSize>> kThreeSmall{{"a.bmp", {10, 10}}, {"b.bmp", {10, 10}}, {"c.bmp", {10, 10}}};

// The pause button's caption reads "| |" while the show runs and ">" while paused, as the tests
// below expect.
QString captionOf(frmMain& window) { return window.pctButtons().cmdPause->text(); }

void movePointer(QWidget& widget, QPoint at) { QTest::mouseMove(&widget, at); }

}  // namespace

class FrmMainTest : public QObject {
    Q_OBJECT

private slots:
    // Columns: picture size, the SmallAction and ShrinkLarge texts, and the expected picture
    // geometry. On a 1920 x 1080 screen, "leave alone" places 960 x 540 at (480, 270); "stretched"
    // and "aspect" both fill the screen because half the screen keeps its aspect; a double-size
    // picture fills it whether shrunk or shown at natural size, the latter showing only its
    // visible part.
    void thePictureIsFittedIntoTheWindow_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("smallAction");
        QTest::addColumn<QString>("shrinkLarge");
        QTest::addColumn<QRect>("expected");
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        const QSize half = screen / 2;
        QTest::newRow("leave alone") << half << "0" << "1" << QRect(QPoint(screen.width() / 4, screen.height() / 4), half);
        QTest::newRow("stretched") << half << "1" << "1" << QRect(QPoint(0, 0), screen);
        QTest::newRow("aspect") << half << "2" << "1" << QRect(QPoint(0, 0), screen);
        QTest::newRow("too large, shrunk") << screen * 2 << "0" << "1" << QRect(QPoint(0, 0), screen);
        QTest::newRow("too large, natural: only the visible part")
            << screen * 2 << "0" << "0" << QRect(QPoint(0, 0), screen);
    }

    // The image's own size must match the geometry, and after the first picture the engine must be
    // idle with the picture delay timer enabled.
    void thePictureIsFittedIntoTheWindow() {
        QFETCH(QSize, picture);
        QFETCH(QString, smallAction);
        QFETCH(QString, shrinkLarge);
        QFETCH(QRect, expected);
        Show show({{"a.bmp", picture}}, {{"SmallAction", smallAction}, {"ShrinkLarge", shrinkLarge}});
        const frmMain& window = show.window;
        QCOMPARE(window.imgPicture().geometry(), expected);
        QCOMPARE(window.imgPicture().image().size(), expected.size());
        QVERIFY(!window.engine().blnBusy());
        QVERIFY(window.engine().tmrPicDelay().enabled());
    }

    // Each click toggles exactly once: the caption and the slide timer flip and flip back, and the
    // current entry stays 1, so pausing never advanced the show.
    void oneClickOnThePauseButtonTogglesOnce() {
        Show show({{"a.bmp", {10, 10}}, {"b.bmp", {10, 10}}});
        frmMain& window = show.window;
        QVERIFY(show.putOnScreen());
        window.pctButtons().show();

        QTest::mouseClick(window.pctButtons().cmdPause, Qt::LeftButton);
        QCOMPARE(captionOf(window), QStringLiteral(">"));
        QVERIFY(!window.slideTimerPort().active());
        QTest::mouseClick(window.pctButtons().cmdPause, Qt::LeftButton);
        QCOMPARE(captionOf(window), QStringLiteral("| |"));
        QVERIFY(window.slideTimerPort().active());
        QCOMPARE(window.engine().lngCurrent(), 1);
    }

    // Two reports 40 pixels apart raise the bar; Tab then runs its first button, Prev, which wraps
    // from entry 1 to 3, while focus stays on the window and on none of the buttons.
    void tabWithTheBarUpRunsItsFirstButtonOnceAndKeepsTheFocus() {
        Show show(kThreeSmall);
        frmMain& window = show.window;
        QVERIFY(show.putOnScreen());
        window.setFocus();
        movePointer(window, {100, 100});
        movePointer(window, {140, 100});
        QVERIFY(window.pctButtons().isVisible());
        QTest::keyClick(&window, Qt::Key_Tab);
        QCOMPARE(window.engine().lngCurrent(), 3);  // Prev from the first entry wraps to the last
        QVERIFY(window.hasFocus());
        for (BarButton* button : window.pctButtons().buttons()) QVERIFY(!button->hasFocus());
    }

    // The name label is part of the bar only with ShowFileName; without it the bar is the five buttons alone.
    void movementRevealsTheBarAndItHidesAgain_data() {
        // An empty text leaves the key out of the store, a different case from "0".
        QTest::addColumn<QString>("showFileName");  // empty: no key at all
        QTest::addColumn<bool>("named");
        QTest::newRow("no ShowFileName") << "" << false;
        QTest::newRow("ShowFileName 0") << "0" << false;
        QTest::newRow("ShowFileName 1") << "1" << true;
        QTest::newRow("ShowFileName 2") << "2" << true;
    }

    void movementRevealsTheBarAndItHidesAgain() {
        QFETCH(QString, showFileName);
        QFETCH(bool, named);
        std::map<QString, QString> settings;
        if (!showFileName.isEmpty()) settings["ShowFileName"] = showFileName;
        Show show({{"a.bmp", {10, 10}}}, settings);
        frmMain& window = show.window;
        // A short hide delay lets QTRY_VERIFY see the bar hide within its default timeout.
        window.setBarHideDelay(std::chrono::milliseconds(50));
        QVERIFY(show.putOnScreen());
        QVERIFY(pointerHidden(window));
        // The label, whose text layout loads the fonts, is made only when the bar first shows.
        QVERIFY(!window.lblPosition());

        movePointer(window, {100, 100});
        QVERIFY(!window.pctButtons().isVisible());  // the first report only records
        // A report at the same place is no movement, so the bar stays down; only the 40-pixel move
        // at the next report raises it.
        movePointer(window, {100, 100});
        QVERIFY(!window.pctButtons().isVisible());
        movePointer(window, {140, 100});
        QVERIFY(window.pctButtons().isVisible());
        QVERIFY(!pointerHidden(window));
        // The bar sits at the window's top-right corner.
        QCOMPARE(window.pctButtons().geometry().topRight(), window.rect().topRight());
        if (named) {
            QVERIFY(window.lblPosition() && window.lblPosition()->isVisible());
            // The name is wrapped in Unicode's first-strong isolate and pop directional isolate,
            // then an em dash and the 1-based position over the count.
            QCOMPARE(window.lblPosition()->text(), QStringLiteral("\u2068a.bmp\u2069 \u2014 1/1"));
            QCOMPARE(window.lblPosition()->geometry(),
                     QRect(window.pctButtons().x() - window.lblPosition()->width(), 0, window.lblPosition()->width(),
                           window.pctButtons().height()));
        } else {
            QVERIFY(!window.lblPosition());
            // Without the label nothing sits just left of the bar.
            QCOMPARE(window.childAt(window.pctButtons().x() - 2, 2), nullptr);
        }
        // The bar timer runs only while the bar is up and stops once it hides.
        QVERIFY(window.barTimerPort().active());
        QTRY_VERIFY(!window.pctButtons().isVisible());
        QVERIFY(pointerHidden(window));
        if (named) QVERIFY(!window.lblPosition()->isVisible());
        QVERIFY(!window.barTimerPort().active());
    }

    // The label follows the entry while the bar is up, and goes when the key is turned off.
    void theNameLabelNamesTheEntryOnShow() {
        Show show({{"a.bmp", {10, 10}}, {"B.bmp", {10, 10}}, {"c.bmp", {10, 10}}}, {{"ShowFileName", "1"}});
        frmMain& window = show.window;
        // An hour keeps the bar up for the whole test.
        window.setBarHideDelay(std::chrono::hours(1));
        QVERIFY(show.putOnScreen());
        movePointer(window, {100, 100});
        movePointer(window, {140, 100});
        QVERIFY(window.lblPosition() && window.lblPosition()->isVisible());
        QCOMPARE(window.lblPosition()->text(), QStringLiteral("\u2068a.bmp\u2069 \u2014 1/3"));
        // Expects B.bmp as entry 2, so entries come in the order a, B, c rather than plain byte
        // order, where B would come first.
        window.Next();
        test::waitForPicture(window);
        QCOMPARE(window.lblPosition()->text(), QStringLiteral("\u2068B.bmp\u2069 \u2014 2/3"));
        QCOMPARE(window.lblPosition()->geometry().right() + 1, window.pctButtons().x());
        // Two Prevs go from 2 to 1 and then wrap to 3; one wait covers both.
        window.Prev();
        window.Prev();
        test::waitForPicture(window);
        QCOMPARE(window.lblPosition()->text(), QStringLiteral("\u2068c.bmp\u2069 \u2014 3/3"));
        // Only the store changes; the next entry shown reads the key again and hides the label.
        show.store.save("ShowFileName", "0");
        window.Next();
        test::waitForPicture(window);
        QVERIFY(!window.lblPosition()->isVisible());
    }

    // A name of 255 bytes, the most a file system allows, gives way in its middle: the label
    // keeps within the screen, its text fits it, and the place after the name stays whole.
    void aLongNameIsElidedWithinTheScreen() {
        // 251 characters plus ".bmp" make 255.
        const QString name = QString(251, QLatin1Char('n')) + QStringLiteral(".bmp");
        Show show({{name, {10, 10}}}, {{"ShowFileName", "1"}});
        frmMain& window = show.window;
        window.setBarHideDelay(std::chrono::hours(1));
        QVERIFY(show.putOnScreen());
        movePointer(window, {100, 100});
        movePointer(window, {140, 100});
        const NameLabel* label = window.lblPosition();
        QVERIFY(label && label->isVisible());
        const QString text = label->text();
        // An ellipsis must appear, and the extension, closing isolate and position after it must
        // survive whole.
        QVERIFY2(text.contains(QChar(0x2026)) && text.endsWith(QStringLiteral(".bmp\u2069 \u2014 1/1")),
                 qPrintable(text));
        QVERIFY2(label->x() >= 0, qPrintable(QStringLiteral("label at x %1").arg(label->x())));
        QCOMPARE(label->geometry().right() + 1, window.pctButtons().x());
        // The elided text must fit the label's contents width.
        QVERIFY(label->fontMetrics().horizontalAdvance(text) <= label->contentsRect().width());
    }

    // A Delay of "0" turns cycling off: the pause button is disabled and the slide timer stays
    // off, while the caption keeps whichever pause state the row starts in.
    void theOptionsActionKeepsThePauseState_data() {
        QTest::addColumn<bool>("paused");
        QTest::addColumn<QString>("newDelay");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("pauseEnabled");
        QTest::addColumn<bool>("slideTimerActive");
        QTest::newRow("running, new delay") << false << "3000" << "| |" << true << true;
        QTest::newRow("paused, new delay") << true << "3000" << ">" << true << false;
        QTest::newRow("running, cycling off") << false << "0" << "| |" << false << false;
        QTest::newRow("paused, cycling off") << true << "0" << ">" << false << false;
    }

    void theOptionsActionKeepsThePauseState() {
        QFETCH(bool, paused);
        QFETCH(QString, newDelay);
        QFETCH(QString, caption);
        QFETCH(bool, pauseEnabled);
        QFETCH(bool, slideTimerActive);
        Show show({{"a.bmp", {10, 10}}});
        frmMain& window = show.window;
        MemorySettingsStore& store = show.store;
        if (paused) window.TogglePause();

        bool timersOffDuringDialog = false;
        // The runner stands in for the dialog: it records whether both timers were stopped while
        // it ran and saves the new Delay.
        window.setOptionsDialogRunner([&](QWidget&) {
            timersOffDuringDialog = !window.slideTimerPort().active() && !window.barTimerPort().active();
            store.save("Delay", newDelay.toStdString());
        });
        window.OptionsAction();
        test::waitForPicture(window);
        QVERIFY(timersOffDuringDialog);
        QCOMPARE(captionOf(window), caption);
        QCOMPARE(window.pctButtons().cmdPause->isEnabled(), pauseEnabled);
        QCOMPARE(window.slideTimerPort().active(), slideTimerActive);
        // A running slide timer takes the new 3000 ms interval.
        if (slideTimerActive) QCOMPARE(window.slideTimerPort().interval(), std::chrono::milliseconds(3000));
        // The bar timer is running again after the dialog in every row.
        QVERIFY(window.barTimerPort().active());
    }

    void theOptionsActionAppliesColourAndFittingAtOnce() {
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        Show show({{"a.bmp", screen / 2}});
        frmMain& window = show.window;
        MemorySettingsStore& store = show.store;
        window.setOptionsDialogRunner([&](QWidget&) {
            // The test expects 255 to give red, and the transparency test expects 16711680
            // (0xFF0000) to give blue, so red sits in the lowest byte.
            store.save("BackColor", "255");
            store.save("SmallAction", "1");
        });
        window.OptionsAction();
        test::waitForPicture(window);
        QCOMPARE(window.palette().color(QPalette::Window), QColor(Qt::red));
        QCOMPARE(window.imgPicture().geometry(), QRect(QPoint(0, 0), screen));
        // Reapplying the settings keeps the same entry.
        QCOMPARE(window.engine().lngCurrent(), 1);
    }

    void transparentPixelsShowTheBackgroundColour() {
        // A 2 x 1 GIF: a red pixel, then one of the transparent index.
        const QByteArray gif = QByteArray::fromHex(
            "474946383961" "02000100" "800000" "ff0000" "000000"  // screen and its two colours
            "21f9040100000100"                                  // colour 1 is transparent
            "2c000000000200010000" "0202440a00" "3b");          // the two pixels, 0 then 1
        // b.bmp lets the first show start; a.gif is written afterwards and the show restarted so
        // it is the entry on show. SmallAction 1 stretches the 2 x 1 picture over the screen, so
        // the left half shows the red pixel and the right half the background colour through the
        // transparent one.
        Show show({{"b.bmp", {10, 10}}}, {{"BackColor", "16711680"}, {"SmallAction", "1"}});
        QFile file(QString::fromStdString(show.folder.path()) + QStringLiteral("a.gif"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(gif) == gif.size());
        file.close();
        show.window.startShow(show.folder.path());
        test::waitForPicture(show.window);
        QVERIFY(show.putOnScreen());
        const QImage shot = show.window.grab().toImage();
        const QSize screen = shot.size();
        QCOMPARE(shot.pixelColor(screen.width() / 4, screen.height() / 2), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(screen.width() * 3 / 4, screen.height() / 2), QColor(Qt::blue));
    }

    // Each row's number picks a case in the switch below.
    void theEndOfTheShowLeavesTheEventLoopWithItsCode_data() {
        QTest::addColumn<int>("ending");
        QTest::newRow("Esc") << 0;
        QTest::newRow("the Exit button") << 1;
        QTest::newRow("Next past the last entry without Loop") << 2;
        QTest::newRow("the window closed") << 3;
    }

    void theEndOfTheShowLeavesTheEventLoopWithItsCode() {
        QFETCH(int, ending);
        Show show({{"a.bmp", {10, 10}}}, {{"Loop", "0"}});
        frmMain& window = show.window;
        QVERIFY(show.putOnScreen());
        window.pctButtons().show();
        // Queued so it runs inside exec() below.
        QTimer::singleShot(0, &window, [&window, ending] {
            switch (ending) {
                case 0: QTest::keyClick(&window, Qt::Key_Escape); break;
                case 1: QTest::mouseClick(window.pctButtons().cmdExit, Qt::LeftButton); break;
                case 2: QTest::mouseClick(window.pctButtons().cmdNext, Qt::LeftButton); break;
                default: window.close(); break;
            }
        });
        constexpr int kStillRunning = 99;
        // If the show has not ended after 5 seconds, the loop exits with 99 and the comparison
        // fails rather than the test hanging.
        QTimer::singleShot(5000, [] { QCoreApplication::exit(kStillRunning); });
        QCOMPARE(QCoreApplication::exec(), 0);
        // Every way of ending must leave the show with exit code 0.
        QCOMPARE(window.exitCode(), std::optional<int>(0));
    }

    // The program's own icon, drawn at each size a desktop asks for, on the show once it has
    // painted and on the dialog.
    void bothWindowsCarryTheProgramsIcon() {
        Show show(kThreeSmall);
        QVERIFY(show.putOnScreen());
        // The icon is set only once the show has painted, so this waits for it.
        QTRY_VERIFY(!show.window.windowIcon().isNull());
        frmOptions dialog(show.store, show.window);
        for (const QWidget* window : {static_cast<const QWidget*>(&show.window), static_cast<const QWidget*>(&dialog)}) {
            const QIcon icon = window->windowIcon();
            QVERIFY(!icon.isNull());
            for (const int size : {16, 32, 48, 64, 128, 256}) {
                const QImage drawn = icon.pixmap(QSize(size, size)).toImage();
                QCOMPARE(drawn.size(), QSize(size, size));
                // The centre pixel must be fully opaque at every size.
                QCOMPARE(qAlpha(drawn.pixel(size / 2, size / 2)), 255);
            }
        }
    }
};

QTEST_MAIN(FrmMainTest)
#include "frmMain_test.moc"
