// The first picture decoded before the window exists: used only when every guess held, and a
// wrong guess of the screen, its scale or the settings still shows the picture exactly
// where, and as, a normal load does.

#include <QDir>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "decode_wait.h"
#include "early_picture.h"
#include "frmMain.h"
#include "picture_widget.h"
#include "posix_folder_lister.h"

using namespace ombrix;

namespace {

// One lister is shared by the early scan and every window, so both read the folder the same way.
const auto kFolders = std::make_shared<const PosixFolderLister>();

// Alternating cells 7 pixels wide and 5 pixels tall give fine detail, so any difference in scaling
// or placement shows in the exact image comparison.
QImage stripes(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, ((x / 7 + y / 5) % 2) ? 0xFF2040C0 : 0xFFE0C080);
    return image;
}

struct Shown {
    QRect geometry;
    QImage image;
};

// Each call builds a fresh window over an in-memory store holding the given ShrinkLarge value.
// Without a guess, no early picture is adopted and the result is the normal load. With a guess,
// the early result is adopted before startShow so that the show can use it.
Shown firstSlide(const std::string& folder, const std::optional<EarlyGuess>& guess, const QString& shrinkLarge) {
    MemorySettingsStore store;
    store.save("ShrinkLarge", shrinkLarge.toStdString());
    frmMain window(store, kFolders);
    if (guess) window.adoptEarlyPicture(startEarlyPicture(kFolders, folder, [guess] { return guess; }));
    window.startShow(folder);
    test::waitForPicture(window);
    return {window.imgPicture().geometry(), window.imgPicture().image()};
}

}  // namespace

class EarlyPictureTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    std::string folder() const { return dir.path().toStdString() + "/"; }
    // Matches the primary screen's size and pixel ratio; every other field keeps its default.
    EarlyGuess rightGuess() const {
        EarlyGuess guess;
        guess.screen = QGuiApplication::primaryScreen()->geometry().size();
        guess.pixelRatio = QGuiApplication::primaryScreen()->devicePixelRatio();
        return guess;
    }

private slots:
    void initTestCase() {
        QImageWriter writer(dir.filePath(QStringLiteral("a.jpg")), "jpeg");
        writer.setQuality(95);
        // Wider and taller than the test screen, so the ShrinkLarge setting changes how the
        // picture is shown.
        QVERIFY(writer.write(stripes({2600, 1400})));
    }

    void theRightGuessDecodesTheFirstPictureForTheScreen() {
        // resultOf spins until the early job has finished, so early.ok reflects the finished
        // decode.
        PreparedPicture early = test::resultOf(startEarlyPicture(kFolders, folder(), [this] { return rightGuess(); }).picture);
        QVERIFY(early.ok);
        QCOMPARE(early.path, folder() + "a.jpg");
        QCOMPARE(early.screen.size(), rightGuess().screen);
        QVERIFY(!early.picture.image.isNull());
    }

    void aWrongGuessStillShowsThePictureAsANormalLoad_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<qreal>("pixelRatio");
        QTest::addColumn<float>("twipsPerPixel");
        QTest::addColumn<int>("shrinkLarge");
        const EarlyGuess right = rightGuess();
        // Each row after the first changes one field of the right guess.
        QTest::newRow("all right") << right.screen << right.pixelRatio << 15.0F << 1;
        QTest::newRow("screen larger") << right.screen * 2 << right.pixelRatio << 15.0F << 1;
        QTest::newRow("screen smaller") << QSize(640, 400) << right.pixelRatio << 15.0F << 1;
        QTest::newRow("scale factor") << right.screen << 2.0 << 15.0F << 1;
        QTest::newRow("dots per inch") << right.screen << right.pixelRatio << 10.0F << 1;
        QTest::newRow("large-picture setting") << right.screen << right.pixelRatio << 15.0F << 0;
    }
    void aWrongGuessStillShowsThePictureAsANormalLoad() {
        QFETCH(QSize, screen);
        QFETCH(qreal, pixelRatio);
        QFETCH(float, twipsPerPixel);
        QFETCH(int, shrinkLarge);
        EarlyGuess guess;
        guess.screen = screen;
        guess.pixelRatio = pixelRatio;
        guess.twipsPerPixel = twipsPerPixel;
        guess.shrinkLarge = shrinkLarge;
        // Larger than the screen: shrunk to fit, or shown at its own size and clipped.
        for (const QString& stored : {QStringLiteral("1"), QStringLiteral("0")}) {
            const Shown normal = firstSlide(folder(), std::nullopt, stored);
            const Shown withEarly = firstSlide(folder(), guess, stored);
            QCOMPARE(withEarly.geometry, normal.geometry);
            QCOMPARE(withEarly.image.size(), normal.image.size());
            QCOMPARE(withEarly.image.devicePixelRatio(), normal.image.devicePixelRatio());
            // The pixels must match exactly, not just the size and ratio: an early picture made
            // from a wrong guess must not be shown as it was decoded.
            QCOMPARE(withEarly.image, normal.image);
        }
    }

    void nothingIsDecodedEarlyForAMovieOrAnEmptyCommandLine() {
        QTemporaryDir movies;
        QFile clip(movies.filePath(QStringLiteral("a.mpg")));
        QVERIFY(clip.open(QIODevice::WriteOnly));
        const auto guess = [this] { return std::optional<EarlyGuess>(rightGuess()); };
        // An empty movie file still starts a job, but its result is not ok. An empty folder starts
        // no job at all, so the picture pointer is null.
        QVERIFY(!test::resultOf(startEarlyPicture(kFolders, movies.path().toStdString() + "/", guess).picture).ok);
        QVERIFY(!startEarlyPicture(kFolders, "", guess).picture);
    }

    // The early scan is the show's: a picture only a subfolder holds is found only with
    // Subfolders, and a shuffled show, whose first entry is drawn at random, gets none.
    void theEarlyScanTakesTheShowsOptions() {
        QTemporaryDir tree;
        QVERIFY(QDir(tree.path()).mkdir(QStringLiteral("sub")));
        QVERIFY(stripes({300, 200}).save(tree.filePath(QStringLiteral("sub/b.jpg")), "JPEG"));
        const std::string root = tree.path().toStdString() + "/";
        struct Case {
            const char* label;
            bool subfolders;
            bool shuffle;
            // The early scan is expected to find nothing unless the subfolder is scanned and the
            // show is not shuffled.
            std::string path;  // "" when nothing is decoded early
        };
        const Case cases[] = {
            {"defaults: the folder's own entries only", false, false, ""},
            {"subfolders", true, false, root + "sub/b.jpg"},
            {"subfolders, shuffled", true, true, ""},
        };
        for (const Case& c : cases) {
            EarlyGuess guess = rightGuess();
            guess.scan.subfolders = c.subfolders;
            guess.shuffle = c.shuffle;
            const PreparedPicture early = test::resultOf(startEarlyPicture(kFolders, root, [guess] { return guess; }).picture);
            QVERIFY2(early.ok == !c.path.empty(), c.label);
            if (early.ok) QCOMPARE(early.path, c.path);
        }
    }
};

QTEST_MAIN(EarlyPictureTest)
#include "early_picture_test.moc"
