// The bar as drawn: raised buttons on their pitch with visible edges, a sunken look while
// held, a greyed disabled caption, readable captions and name label on light and dark
// palettes, bevels and the label's height at scale factors, and the names screen readers
// announce.

#include <QAccessible>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "button_bar.h"
#include "decode_wait.h"
#include "frmMain.h"
#include "posix_folder_lister.h"
#include "render_probe.h"

using namespace ombrix;
using namespace ombrix::probe;

namespace {

// Inside the two-pixel bevel, and the pixel that a held button's caption moves by.
QRect captionArea(const QWidget& button) { return button.rect().adjusted(3, 3, -3, -3); }

// Averages the relative luminance of row y, skipping two pixels at each end. For a 25-pixel button
// that is x = 2 to 22, 21 pixels.
double meanLuminanceOfRow(const QImage& image, int y) {
    double sum = 0;
    for (int x = 2; x < image.width() - 2; ++x) sum += relativeLuminance(image.pixel(x, y));
    return sum / (image.width() - 4);
}

// `widget` painted at `scale` device pixels per logical pixel.
QImage renderedAtScale(QWidget& widget, qreal scale) {
    // The image is sized in device pixels. Setting its ratio makes render scale logical
    // coordinates up, so a 25-pixel button at 1.5 becomes a 38-pixel image.
    QImage image(widget.size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    widget.render(&image);
    return image;
}

// Device rows from the top of `column` down to the last one of `face` colour.
int faceRows(const QImage& image, int column, Rgb face) {
    // Starting at −1 makes a column with no face pixel give 0. The alpha byte is masked off before
    // each compare.
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        if ((image.pixel(column, y) & 0xFFFFFFU) == face) last = y;
    return last + 1;
}

// A window colour that no bevel, face or caption has.
constexpr QRgb kWindowBlue = 0x0000FF;

// Device rows from the top of `column` down to the last that is not the blue window.
int litRows(const QImage& image, int column) {
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        if ((image.pixel(column, y) & 0xFFFFFFU) != kWindowBlue) last = y;
    return last + 1;
}

// Reads the name a screen reader would announce, through the widget's accessibility interface.
QString accessibleName(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// Sets the palette for the whole application, which is why cleanup switches it back to light after
// each test.
void usePalette(const QString& name) { QApplication::setPalette(paletteNamed(name)); }

// Gives each data-driven test one row for the light palette and one for the dark.
void addPaletteRows() {
    QTest::addColumn<QString>("palette");
    QTest::newRow("light") << "light";
    QTest::newRow("dark") << "dark";
}

}  // namespace

class ButtonBarTest : public QObject {
    Q_OBJECT

private slots:
    // Fusion fixes the style, so the pixels checked below come from one known style on any
    // platform.
    void initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }
    void cleanup() { usePalette(QStringLiteral("light")); }

    void buttonsSitOnTheirPitchAndOverlapTheirNeighbours_data() {
        QTest::addColumn<float>("twipsPerPixel");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<int>("side");
        // In every row, pitch times twipsPerPixel is 360 twips. Each button is one or two pixels
        // wider than its pitch, so it overlaps its right neighbour.
        QTest::newRow("96 dpi") << 15.0f << 24 << 25;
        QTest::newRow("120 dpi") << 12.0f << 30 << 31;
        QTest::newRow("192 dpi") << 7.5f << 48 << 50;
    }

    void buttonsSitOnTheirPitchAndOverlapTheirNeighbours() {
        QFETCH(float, twipsPerPixel);
        QFETCH(int, pitch);
        QFETCH(int, side);
        QWidget window;
        ButtonBar bar(&window, twipsPerPixel, twipsPerPixel);
        int slot = 0;
        for (BarButton* button : bar.buttons()) {
            QCOMPARE(button->geometry(), QRect(pitch * slot, 0, side, side));
            ++slot;
        }
        // Five buttons span four pitches plus the last button's full side, e.g. 4 × 24 + 25 = 121
        // at 96 dpi.
        QCOMPARE(bar.size(), QSize(4 * pitch + side, side));
    }

    void neighboursAreToldApartByARaisedBevel_data() { addPaletteRows(); }

    void neighboursAreToldApartByARaisedBevel() {
        QFETCH(QString, palette);
        usePalette(palette);
        QWidget window;
        ButtonBar bar(&window, 15, 15);
        const QImage image = rendered(bar);
        // The palette's HighlightedText colour, with alpha removed, is taken as the buttons' face
        // colour.
        const Rgb face = QApplication::palette().color(QPalette::HighlightedText).rgb() & 0xFFFFFFU;
        const int middle = bar.height() / 2;
        // Seams exist only before buttons 1 to 4, since button 0 has no left neighbour.
        for (int i = 1; i < 5; ++i) {
            const int seam = bar.buttons()[static_cast<std::size_t>(i)]->x();
            // A contrast ratio is never below 1, so 1.0 is the floor that max starts from.
            double edge = 1.0;
            // Any of the four pixels across the seam, two left of it and two from it onwards, may
            // carry the dark edge. The best of them must reach 3:1.
            for (int x = seam - 2; x <= seam + 1; ++x)
                edge = std::max(edge, contrastRatio(image.pixel(x, middle), face));
            QVERIFY2(edge >= 3.0, qPrintable(QStringLiteral("seam before button %1: contrast %2").arg(i).arg(edge)));
        }
    }

    void aHeldButtonLooksSunken() {
        QWidget window;
        ButtonBar bar(&window, 15, 15);
        // The window is shown and exposed so the synthetic mouse press reaches the button and
        // holds it down.
        window.resize(200, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        BarButton* button = bar.cmdNext;
        const QImage raised = rendered(*button);
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        QVERIFY(button->isDown());
        // This render happens while the button is still held, before the release on the next line
        // lifts it.
        const QImage held = rendered(*button);
        QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
        const int bottom = raised.height() - 1;
        QVERIFY(held != raised);
        // Light from the top left: a raised bevel is light above and dark below, a sunken one the reverse.
        QVERIFY(meanLuminanceOfRow(held, 0) < meanLuminanceOfRow(raised, 0));
        QVERIFY(meanLuminanceOfRow(held, bottom) > meanLuminanceOfRow(raised, bottom));
    }

    void aDisabledPauseButtonIsGreyed_data() { addPaletteRows(); }

    void aDisabledPauseButtonIsGreyed() {
        QFETCH(QString, palette);
        usePalette(palette);
        QWidget window;
        ButtonBar bar(&window, 15, 15);
        const Rgb face = QApplication::palette().color(QPalette::HighlightedText).rgb() & 0xFFFFFFU;
        // The caption is measured inside the bevel, against the face colour.
        const double enabled = inkContrast(rendered(*bar.cmdPause), captionArea(*bar.cmdPause), face);
        bar.cmdPause->setEnabled(false);
        const double disabled = inkContrast(rendered(*bar.cmdPause), captionArea(*bar.cmdPause), face);
        qInfo("%s: pause caption contrast %.2f enabled, %.2f disabled", qPrintable(palette), enabled, disabled);
        QVERIFY(enabled >= kReadableContrast);
        // Greying must at least halve the contrast but keep it at 1.5 or above, so the caption
        // stays visible.
        QVERIFY2(disabled <= enabled / 2, "the disabled caption is not greyed");
        QVERIFY2(disabled >= 1.5, "the disabled caption has vanished");
    }

    void captionsAndThePositionLabelContrastWithTheBar_data() { addPaletteRows(); }

    void captionsAndThePositionLabelContrastWithTheBar() {
        QFETCH(QString, palette);
        usePalette(palette);
        QTemporaryDir folder;
        // A one-picture folder lets startShow start, so the bar and label are drawn as they are in
        // a running show.
        QImage(10, 10, QImage::Format_RGB32).save(folder.filePath(QStringLiteral("name.bmp")), "BMP");
        MemorySettingsStore store;
        frmMain window(store, std::make_shared<PosixFolderLister>());
        window.startShow(folder.path().toStdString() + "/");
        const Rgb face = QApplication::palette().color(QPalette::HighlightedText).rgb() & 0xFFFFFFU;

        for (BarButton* button : window.pctButtons().buttons()) {
            const QImage image = rendered(*button);
            // Each caption must sit on the face colour before its contrast counts.
            QCOMPARE(backgroundOf(image, captionArea(*button)), face);
            const double ratio = inkContrast(image, captionArea(*button), face);
            qInfo("%s: caption \"%s\" contrast %.2f", qPrintable(palette), qPrintable(button->text()), ratio);
            QVERIFY(ratio >= kReadableContrast);
        }
        NameLabel label(&window);
        label.placeBeside(window.pctButtons(), nameLabelText("name.bmp", 1, 1));
        const QImage image = rendered(label);
        // Three pixels in from each side, inside the label's bevel, as with captionArea.
        const QRect inside = image.rect().adjusted(3, 3, -3, -3);
        QCOMPARE(backgroundOf(image, inside), face);
        const double ratio = inkContrast(image, inside, face);
        qInfo("%s: name label contrast %.2f", qPrintable(palette), ratio);
        QVERIFY(ratio >= kReadableContrast);
    }

    // Rendered at each scale factor over a blue window: every seam between neighbours keeps a
    // dark edge of at least one scaled pixel, every button's foot its bevel, and the name label
    // ends where the buttons end, with the same foot.
    void atEveryScaleTheBevelsStayAndTheLabelKeepsTheBarsHeight_data() {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("1") << qreal(1);
        QTest::newRow("1.5") << qreal(1.5);
        QTest::newRow("2") << qreal(2);
        QTest::newRow("3") << qreal(3);
    }

    void atEveryScaleTheBevelsStayAndTheLabelKeepsTheBarsHeight() {
        QFETCH(qreal, scale);
        QWidget window;
        window.resize(300, 40);
        QPalette blue = window.palette();
        blue.setColor(QPalette::Window, QColor(kWindowBlue));
        window.setPalette(blue);
        window.setAutoFillBackground(true);
        ButtonBar bar(&window, 15, 15);
        // The bar sits against the window's right edge, leaving room on its left for the label.
        bar.move(window.width() - bar.width(), 0);
        NameLabel label(&window);
        label.placeBeside(bar, nameLabelText("name.bmp", 1, 1));
        // The label must end on the bar's bottom row and stop one pixel before the bar starts.
        QCOMPARE(label.geometry().bottom(), bar.geometry().bottom());
        QCOMPARE(label.geometry().right() + 1, bar.x());

        const QImage image = renderedAtScale(window, scale);
        const Rgb face = QApplication::palette().color(QPalette::HighlightedText).rgb() & 0xFFFFFFU;
        // Converts logical to device pixels, rounding. At 1.5, one logical pixel is lround(1.5) =
        // 2 device pixels, and the 25-pixel bar is 38.
        const auto device = [scale](int logical) { return static_cast<int>(std::lround(logical * scale)); };
        const int pixel = device(1);
        const int middle = device(bar.height() / 2);
        for (int i = 1; i < 5; ++i) {
            const int seam = device(bar.x() + bar.buttons()[static_cast<std::size_t>(i)]->x());
            int edge = 0;
            // Counts the device columns with 3:1 contrast to the face among the 2 × pixel columns
            // just left of each seam. At least one scaled pixel's worth must qualify.
            for (int x = seam - 2 * pixel; x < seam; ++x)
                if (contrastRatio(image.pixel(x, middle), face) >= 3.0) ++edge;
            QVERIFY2(edge >= pixel, qPrintable(QStringLiteral("seam before button %1: %2 edge pixels").arg(i).arg(edge)));
        }
        // A column inside each bevel and clear of the text: of the label, and of each button.
        const int labelColumn = device(label.x() + 4);
        const int labelFoot = faceRows(image, labelColumn, face);
        for (BarButton* button : bar.buttons()) {
            const int column = device(bar.x() + button->x() + 4);
            // Every button's face must end on the same row as the label's face, and its painted
            // part must end on the same row as the label's painted part.
            QCOMPARE(faceRows(image, column, face), labelFoot);
            QCOMPARE(litRows(image, column), litRows(image, labelColumn));
        }
        // The rows between the end of the face and the last non-blue row form the foot bevel. At
        // scale 1.5 it must be at least 3 device rows.
        QVERIFY2(litRows(image, labelColumn) - labelFoot >= 2 * pixel - 1, "the bevel at the foot has vanished");
        // The label's painted part must end exactly at the bar's scaled height.
        QCOMPARE(litRows(image, labelColumn), device(bar.height()));
    }

    void buttonsCarryAccessibleNamesAndKeepTheirCaptions() {
        QWidget window;
        ButtonBar bar(&window, 15, 15);
        // Each pair is a button's drawn caption and the name read out for it, in bar order.
        const std::array<std::pair<const char*, const char*>, 5> expected{
            {{"<<", "Previous"}, {"| |", "Pause"}, {">>", "Next"}, {"O", "Options"}, {"X", "Exit"}}};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(bar.buttons()[i]->text(), QString::fromLatin1(expected[i].first));
            QCOMPARE(accessibleName(bar.buttons()[i]), QString::fromLatin1(expected[i].second));
        }
        // Switching the pause caption changes both the drawn text and the announced name.
        bar.showPauseCaption(kCaptionPaused);
        QCOMPARE(bar.cmdPause->text(), QStringLiteral(">"));
        QCOMPARE(accessibleName(bar.cmdPause), QStringLiteral("Resume"));
        bar.showPauseCaption(kCaptionRunning);
        QCOMPARE(accessibleName(bar.cmdPause), QStringLiteral("Pause"));
    }

    void thePauseButtonIsNamedAfterTheShowsState() {
        QTemporaryDir folder;
        QImage(10, 10, QImage::Format_RGB32).save(folder.filePath(QStringLiteral("a.bmp")), "BMP");
        MemorySettingsStore store;
        frmMain window(store, std::make_shared<PosixFolderLister>());
        window.startShow(folder.path().toStdString() + "/");
        test::waitForPicture(window);
        window.TogglePause();
        QCOMPARE(accessibleName(window.pctButtons().cmdPause), QStringLiteral("Resume"));
        // A second toggle must turn the announced name back to Pause.
        window.TogglePause();
        QCOMPARE(accessibleName(window.pctButtons().cmdPause), QStringLiteral("Pause"));
    }
};

QTEST_MAIN(ButtonBarTest)
#include "button_bar_test.moc"
