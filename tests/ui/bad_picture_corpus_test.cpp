// The bad-input corpus: every file either shows as a picture or gives the picture error,
// without a crash, a hang or an allocation of gigabytes (the address space is capped).

#include <sys/resource.h>

#include <QtTest>

#include "app_error.h"
#include "picture_list.h"
#include "picture_preparer.h"

using namespace ombrix;

namespace {

const QRect kScreen(0, 0, 1024, 768);
constexpr rlim_t kAddressSpaceBytes = rlim_t{4} << 30;

enum class Outcome { kLoads, kFails, kEither };

PlacePicture placement(std::int32_t shrinkLarge, std::int32_t smallAction) {
    return [=](QSize natural) {
        return placeFitted(natural, kScreen, 15, 15, [=](const SettingKey& key) {
            return std::string_view(key.name) == "ShrinkLarge" ? shrinkLarge : smallAction;
        });
    };
}

}  // namespace

class BadPictureCorpusTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        const rlimit cap{kAddressSpaceBytes, kAddressSpaceBytes};
        QCOMPARE(setrlimit(RLIMIT_AS, &cap), 0);
        folder = qEnvironmentVariable("OMBRIX_CORPUS").toStdString() + "/";
        QVERIFY2(folder.size() > 1, "OMBRIX_CORPUS names the generated corpus");
    }

    void everyFileShowsOrGivesThePictureError_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QSize>("natural");
        const auto row = [](const char* name, Outcome outcome, QSize natural = {}) {
            QTest::newRow(name) << QString::fromUtf8(name) << static_cast<int>(outcome) << natural;
        };
        row("zero.jpg", Outcome::kFails);
        row("zero.gif", Outcome::kFails);
        row("zero.bmp", Outcome::kFails);
        row("text.bmp", Outcome::kFails);
        row("truncated.jpg", Outcome::kEither);
        row("truncated.gif", Outcome::kEither);
        row("truncated.bmp", Outcome::kEither);
        row("huge-header.jpg", Outcome::kEither);
        row("mislabelled.jpg", Outcome::kLoads, {64, 48});
        row("progressive.jpg", Outcome::kLoads, {64, 48});
        row("cmyk.jpg", Outcome::kLoads, {64, 48});
        row("mono.bmp", Outcome::kLoads, {64, 48});
        row("rle.bmp", Outcome::kLoads, {64, 48});
        row("interlaced.gif", Outcome::kLoads, {64, 48});
        row("animated.gif", Outcome::kLoads, {64, 48});
        row("new\nline.bmp", Outcome::kLoads, {64, 48});
        row("-dash.bmp", Outcome::kLoads, {64, 48});
    }

    void everyFileShowsOrGivesThePictureError() {
        QFETCH(QString, name);
        QFETCH(int, outcome);
        QFETCH(QSize, natural);
        const std::string path = folder + name.toStdString();
        for (const auto& place : {placement(1, 0), placement(1, 2), placement(0, 0)}) {
            try {
                const ShownPicture shown = loadShownPicture(path, kScreen, place);
                QVERIFY2(outcome != static_cast<int>(Outcome::kFails), "a damaged file loaded");
                QVERIFY(!shown.image.isNull() || shown.onScreen.isEmpty());
                if (natural.isValid()) QCOMPARE(shown.natural, natural);
                QVERIFY(shown.onScreen.width() <= kScreen.width() && shown.onScreen.height() <= kScreen.height());
            } catch (const AppError& error) {
                QVERIFY2(outcome != static_cast<int>(Outcome::kLoads), error.what());
                QCOMPARE(error.number(), ErrorNumber::kInvalidPicture);
                QVERIFY(std::string(error.what()).find(path) != std::string::npos);
            }
        }
    }

    void anAnimatedGifShowsItsFirstFrame() {
        const ShownPicture shown = loadShownPicture(folder + "animated.gif", kScreen, placement(1, 0));
        QCOMPARE(QColor(shown.image.pixel(shown.image.rect().center())), QColor(Qt::red));
    }

    void theScanListsEveryNameAndEachOpensByIt() {
        const PictureList list = FindPictures(folder);
        QCOMPARE(list.count(), std::size_t{18});
        bool sawBadName = false;
        for (std::size_t i = 1; i <= list.count(); ++i) {
            if (list.name(i) == "bad\xff\xfename.bmp") {
                sawBadName = true;
                QCOMPARE(loadShownPicture(list.openPath(i), kScreen, placement(1, 0)).natural, QSize(64, 48));
            }
        }
        QVERIFY(sawBadName);
    }

private:
    std::string folder;
};

QTEST_MAIN(BadPictureCorpusTest)
#include "bad_picture_corpus_test.moc"
