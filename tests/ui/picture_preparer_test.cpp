// Decoding off the window's thread: a decode is used only when made for the same placement
// from the same file, a failure carries its report, and a new decode abandons the one before.

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "app_error.h"
#include "decode_wait.h"
#include "user_texts.h"
#include "picture_preparer.h"

using namespace ombrix;

namespace {

// The screen that every placement and preparation here uses, so that prepare and take can agree on
// it: 800 by 600 with its corner at the origin.
const QRect kScreen(0, 0, 800, 600);

// Builds a picture of one colour, used to rewrite a file with content that differs visibly from
// the green written first.
QImage solid(QSize size, Qt::GlobalColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Samples the centre pixel of the shown image; for a solid picture this gives its colour wherever
// the placement put it.
QColor centreOf(const ShownPicture& shown) { return shown.image.pixelColor(shown.image.rect().center()); }

// Returns a placement that fits a natural size into kScreen with the values 15 and 15, answering
// smallAction for the setting named SmallAction and 1 for every other setting. The tests pair
// placeWith(2) with a prepare whose last argument is 2; a take with placeWith(0) after such a
// prepare finds nothing.
PlacePicture placeWith(std::int32_t smallAction) {
    return [smallAction](QSize natural) {
        return placeFitted(natural, kScreen, 15, 15, [smallAction](const SettingKey& key) {
            return std::string_view(key.name) == "SmallAction" ? smallAction : 1;
        });
    };
}

}  // namespace

class PicturePreparerTest : public QObject {
    Q_OBJECT

private slots:
    // Writes the two files the tests share: a 200 by 100 green bitmap that decodes, and
    // broken.jpg, whose text is no picture, so its decode fails.
    void initTestCase() {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(dir.filePath("a.bmp"), "BMP"));
        QFile broken(dir.filePath("broken.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }

    // A decode served for the same screen and settings must match, in position and pixels, what a
    // direct load gives.
    void aPreparedPictureIsUsedForTheSamePlacement() {
        PicturePreparer preparer;
        const std::string path = dir.filePath("a.bmp").toStdString();
        preparer.prepare(path, kScreen, 1, 2);
        test::waitUntilPrepared(preparer, path);
        const auto prepared = preparer.take(path, placeWith(2), kScreen, 1.0);
        QVERIFY(prepared.has_value() && prepared->ok);
        const ShownPicture direct = loadShownPicture(path, kScreen, placeWith(2));
        QCOMPARE(prepared->picture.onScreen, direct.onScreen);
        QCOMPARE(prepared->picture.image, direct.image);
        QVERIFY(!preparer.take(path, placeWith(2), kScreen, 1.0).has_value());  // taken once
    }

    // Prepares again before the other-path check, so that check runs against a finished decode of
    // a.bmp whatever the mismatched take left behind.
    void changedSettingsOrAnotherPictureAreNotServed() {
        PicturePreparer preparer;
        const std::string path = dir.filePath("a.bmp").toStdString();
        preparer.prepare(path, kScreen, 1, 2);
        test::waitUntilPrepared(preparer, path);
        QVERIFY(!preparer.take(path, placeWith(0), kScreen, 1.0).has_value());
        preparer.prepare(path, kScreen, 1, 2);
        test::waitUntilPrepared(preparer, path);
        QVERIFY(!preparer.take(dir.filePath("other.bmp").toStdString(), placeWith(2), kScreen, 1.0).has_value());
    }

    // A failed decode is still handed out, with ok false and an error that has a number and a
    // report; the report must name the file.
    void aFailedDecodeCarriesItsReport() {
        PicturePreparer preparer;
        const std::string path = dir.filePath("broken.jpg").toStdString();
        preparer.prepare(path, kScreen, 1, 0);
        test::waitUntilPrepared(preparer, path);
        const auto failed = preparer.take(path, placeWith(0), kScreen, 1.0);
        QVERIFY(failed.has_value() && !failed->ok && failed->error.has_value());
        QCOMPARE(failed->error->number(), ErrorNumber::kInvalidPicture);
        QVERIFY2(failed->error->report().find("broken.jpg") != std::string::npos, failed->error->report().c_str());
    }

    void aFileChangedAfterItWasPreparedIsLoadedAfresh_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("replaced by a rename") << "rename";
        QTest::newRow("rewritten with another size") << "resize";
        QTest::newRow("rewritten in place, same size") << "rewrite";
    }

    void aFileChangedAfterItWasPreparedIsLoadedAfresh() {
        QFETCH(QString, change);
        const QString file = dir.filePath(QStringLiteral("changing.bmp"));
        QVERIFY(solid({200, 100}, Qt::green).save(file, "BMP"));
        const std::string path = file.toStdString();
        PicturePreparer preparer;
        preparer.prepare(path, kScreen, 1, 2);
        test::waitUntilPrepared(preparer, path);

        // The red copy is moved over the path, so the path names another file of the same format
        // and pixel size.
        if (change == QLatin1String("rename")) {
            const QString fresh = dir.filePath(QStringLiteral("fresh.bmp"));
            QVERIFY(solid({200, 100}, Qt::red).save(fresh, "BMP"));
            QVERIFY(std::rename(fresh.toLocal8Bit().constData(), file.toLocal8Bit().constData()) == 0);
        } else {
            // resize writes 100 by 50 and so changes the file's size; rewrite keeps 200 by 100, so
            // only the time set below tells the two files apart.
            QVERIFY(solid(change == QLatin1String("resize") ? QSize(100, 50) : QSize(200, 100), Qt::red).save(file, "BMP"));
            // A rewrite within the clock's tick keeps the time; a later one, as by a person, does not.
            const timespec later[2] = {{0, UTIME_OMIT}, {std::time(nullptr) + 5, 0}};
            // UTIME_OMIT leaves the access time as it is, while the modification time moves five
            // seconds past now with zero nanoseconds.
            QCOMPARE(utimensat(AT_FDCWD, file.toLocal8Bit().constData(), later, 0), 0);
        }
        QVERIFY(!preparer.take(path, placeWith(2), kScreen, 1.0).has_value());
        // The red centre shows that a fresh load sees the change, so the empty take above comes
        // from the change and not from a file that cannot load.
        QCOMPARE(centreOf(loadShownPicture(path, kScreen, placeWith(2))), QColor(Qt::red));
    }

    // Three kinds of throw inside decode work (an allocation failure, a standard exception as a
    // library raises one, and the viewer's own picture error), each with the words its report must
    // hold.
    void nothingThrownInADecodeEscapesItsThread_data() {
        QTest::addColumn<int>("thrown");
        QTest::addColumn<QString>("reason");
        QTest::newRow("out of memory") << 0 << QStringLiteral("not enough memory");
        QTest::newRow("a library's exception") << 1 << QStringLiteral("bad row");
        QTest::newRow("the picture error") << 2 << QStringLiteral("damaged");
    }

    void nothingThrownInADecodeEscapesItsThread() {
        QFETCH(int, thrown);
        QFETCH(QString, reason);
        const std::string path = "/photos/a.jpg";
        const auto job = DecodeJob::start(path, [thrown, &path](const std::atomic<bool>&) -> PreparedPicture {
            if (thrown == 0) throw std::bad_alloc();
            if (thrown == 1) throw std::runtime_error("bad row");
            throw pictureError(path, "damaged");
        });
        // Whatever was thrown must arrive as a failed result. For bad_alloc the report holds fixed
        // words; for the others it holds the thrown message.
        const PreparedPicture result = test::resultOf(job);
        QVERIFY(!result.ok && result.error.has_value());
        QCOMPARE(result.error->number(), ErrorNumber::kInvalidPicture);
        const QString report = QString::fromStdString(result.error->report());
        QVERIFY2(report.contains(QString::fromStdString(path)) && report.contains(reason), qPrintable(report));
    }

    // The early decode is adopted with its picture unknown; once the first entry waits for it,
    // a step to another entry neither waits for it nor lets it run on.
    void anAdoptedDecodeClaimedByOneEntryHoldsUpNoOther() {
        const std::string first = dir.filePath("a.bmp").toStdString();
        const std::string second = dir.filePath("broken.jpg").toStdString();
        // Set by the work as it ends: true only when it stopped because it was cancelled, not
        // because its 30 seconds ran out.
        auto stopped = std::make_shared<std::atomic<bool>>(false);
        // Started with an empty path, so nothing says which picture it decodes. It polls the
        // cancel flag every millisecond and then returns a failure for the first file.
        const auto early = DecodeJob::start({}, [stopped, first](const std::atomic<bool>& cancelled) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!cancelled && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            *stopped = cancelled.load();
            return PreparedPicture{false, std::nullopt, first, kScreen, 1.0, {}};
        });
        PicturePreparer preparer;
        preparer.adopt(early);
        // Until the adopted decode is claimed, it may belong to either picture, so both paths
        // count as in work.
        QVERIFY(preparer.working(first) && preparer.working(second));
        preparer.claim(first);
        QVERIFY(preparer.working(first));
        // Claiming it for first ties it to that path, and second no longer sees it.
        QVERIFY(!preparer.working(second));
        preparer.claim(second);
        QVERIFY(!preparer.working(second));
        // Preparing second is expected to cancel the early decode; otherwise the wait below would
        // last the full 30 seconds and stopped would stay false.
        preparer.prepare(second, kScreen, 1, 2);
        test::resultOf(early);
        QVERIFY(*stopped);
    }

    // A decode for another path started at once drops the one for path, which is then neither in
    // work nor served. The newer decode is served even though broken.jpg yields a failure.
    void aNewDecodeAbandonsTheOneBefore() {
        PicturePreparer preparer;
        const std::string path = dir.filePath("a.bmp").toStdString();
        const std::string other = dir.filePath("broken.jpg").toStdString();
        preparer.prepare(path, kScreen, 1, 2);
        preparer.prepare(other, kScreen, 1, 2);
        QVERIFY(!preparer.working(path));
        test::waitUntilPrepared(preparer, other);
        QVERIFY(!preparer.take(path, placeWith(2), kScreen, 1.0).has_value());
        QVERIFY(preparer.take(other, placeWith(2), kScreen, 1.0).has_value());
    }

private:
    // Removed with its files when the test object is destroyed. initTestCase fills it once for all
    // tests, and changing.bmp is rewritten for each row.
    QTemporaryDir dir;
};

QTEST_MAIN(PicturePreparerTest)
#include "picture_preparer_test.moc"
