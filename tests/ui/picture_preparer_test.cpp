// Preparing the next picture ahead: used only when made for the same placement; a failed
// preparation leaves the error to the picture's own turn.

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "app_error.h"
#include "picture_preparer.h"

using namespace ombrix;

namespace {

const QRect kScreen(0, 0, 800, 600);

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
    void initTestCase() {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(dir.filePath("a.bmp"), "BMP"));
        QFile broken(dir.filePath("broken.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
    }

    void aPreparedPictureIsUsedForTheSamePlacement() {
        PicturePreparer preparer;
        const std::string path = dir.filePath("a.bmp").toStdString();
        preparer.prepare(path, kScreen, 1, 2);
        const auto prepared = preparer.take(path, placeWith(2));
        QVERIFY(prepared.has_value());
        const ShownPicture direct = loadShownPicture(path, kScreen, placeWith(2));
        QCOMPARE(prepared->onScreen, direct.onScreen);
        QCOMPARE(prepared->image, direct.image);
        QVERIFY(!preparer.take(path, placeWith(2)).has_value());  // taken once
    }

    void changedSettingsOrAnotherPictureAreNotServed() {
        PicturePreparer preparer;
        const std::string path = dir.filePath("a.bmp").toStdString();
        preparer.prepare(path, kScreen, 1, 2);
        QVERIFY(!preparer.take(path, placeWith(0)).has_value());
        preparer.prepare(path, kScreen, 1, 2);
        QVERIFY(!preparer.take(dir.filePath("other.bmp").toStdString(), placeWith(2)).has_value());
    }

    void aFailedPreparationLeavesTheErrorToItsTurn() {
        PicturePreparer preparer;
        const std::string path = dir.filePath("broken.jpg").toStdString();
        preparer.prepare(path, kScreen, 1, 0);
        QVERIFY(!preparer.take(path, placeWith(0)).has_value());
        QVERIFY_THROWS_EXCEPTION(AppError, loadShownPicture(path, kScreen, placeWith(0)));
    }

private:
    QTemporaryDir dir;
};

QTEST_MAIN(PicturePreparerTest)
#include "picture_preparer_test.moc"
