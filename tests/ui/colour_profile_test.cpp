// Pictures with an embedded colour profile: turned into sRGB only when asked, on both JPEG
// paths and through the general decoder, checked against Qt's own colour transform; a profile
// that cannot be used costs one line on stderr and leaves the picture as stored.

#include <unistd.h>

#include <QColorSpace>
#include <QColorTransform>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>
#include <cstdlib>

#include "picture_loader.h"

using namespace ombrix;

Q_DECLARE_METATYPE(QColorSpace)

namespace {

// The screen rectangle handed to every load in this file; the placement callback in load ignores
// it and uses the requested shown size instead.
const QRect kScreen(0, 0, 640, 480);
const QSize kStored(64, 48);
// Every stored pixel has this one colour, so a single sampled pixel is enough to tell what the
// decoder did to the colours.
const QColor kStoredColour(60, 170, 100);

// The file format follows the extension of `name`. Quality 100 keeps JPEG rounding within the
// tolerance of 2 checked below. A profile is attached only when `space` is valid, so the
// damaged-profile rows start from a file with no profile at all. A failed write ends the whole
// test run, because no row can mean anything without its fixture.
QString writePicture(const QTemporaryDir& dir, const QString& name, const QColorSpace& space) {
    QImage image(kStored, QImage::Format_RGB32);
    image.fill(kStoredColour);
    if (space.isValid()) image.setColorSpace(space);
    QString path = dir.filePath(name);
    QImageWriter writer(path);
    writer.setQuality(100);
    if (!writer.write(image)) qFatal("cannot write %s: %s", qPrintable(path), qPrintable(writer.errorString()));
    return path;
}

// Puts an APP2 ICC marker holding `profile` right after a JPEG's start of image.
void addIccMarker(const QString& path, const QByteArray& profile) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray data = file.readAll();
    file.close();
    // The marker length is big-endian and counts its own two bytes plus the body, but not FF E2.
    // For example, a 300-byte profile gives a body of 12 + 2 + 300 = 314, a length of 316, and the
    // bytes 0x01 0x3C. The 12 bytes of "ICC_PROFILE" include its closing NUL, and 01 01 marks
    // chunk one of one.
    QByteArray marker("\xFF\xE2", 2);
    const QByteArray body = QByteArray("ICC_PROFILE", 12) + QByteArray("\x01\x01", 2) + profile;
    const int length = static_cast<int>(body.size()) + 2;
    marker.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 0xFF)).append(body);
    // Offset 2 is just past the two-byte start-of-image marker, so the new marker becomes the
    // first segment of the file.
    data.insert(2, marker);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(data);
}

// The placement ignores the natural size and always returns `shown` at the origin. Whether `shown`
// is at most the stored size or larger therefore picks the direct JPEG path or the general
// decoder.
ShownPicture load(const QString& path, QSize shown, Colours colours) {
    return loadShownPicture(path.toStdString(), kScreen, [shown](QSize) { return QRect(QPoint(0, 0), shown); }, 1.0,
                            nullptr, colours);
}

// The fill is uniform, so any pixel is representative; the centre keeps the sample away from
// borders that scaling may blend.
QColor centreOf(const ShownPicture& shown) {
    const QImage& image = shown.image;
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Compares channel by channel and ignores alpha. For example, (62, 168, 101) is near (60, 170,
// 100) at tolerance 2, but not at tolerance 1.
bool near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

QString describe(const QColor& colour) {
    return QStringLiteral("(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// What fd 2 receives while it lives.
class StderrCapture {
public:
    // Flushing first sends text that was already buffered to the real stderr rather than into the
    // capture. dup keeps the original fd 2 so that restore can put it back.
    StderrCapture() {
        std::fflush(stderr);
        saved_ = dup(2);
        file_ = std::tmpfile();
        dup2(fileno(file_), 2);
    }
    ~StderrCapture() { restore(); }
    // Restores before reading, which flushes stderr so that everything written lands in the
    // temporary file before the rewind. After this call, new output goes to the real stderr again.
    QByteArray text() {
        restore();
        std::rewind(file_);
        QByteArray read;
        char buffer[512];
        while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, file_)) read.append(buffer, qsizetype(got));
        return read;
    }

private:
    // saved_ at -1 marks the capture as already ended, so the destructor after text() does
    // nothing.
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
    }
    int saved_ = -1;
    std::FILE* file_ = nullptr;
};

}  // namespace

class ColourProfileTest : public QObject {
    Q_OBJECT

private slots:
    void profiledColoursAreShownInSrgbOnlyWhenAsked_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColorSpace>("space");
        QTest::addColumn<QSize>("shown");
        // A picture shown at its size or smaller takes the direct JPEG path; enlarged, the general decoder.
        QTest::newRow("JPEG, Adobe RGB, direct path") << "adobe.jpg" << QColorSpace(QColorSpace::AdobeRgb) << kStored;
        QTest::newRow("JPEG, Display P3, direct path")
            << "p3.jpg" << QColorSpace(QColorSpace::DisplayP3) << QSize(32, 24);
        QTest::newRow("JPEG, Display P3, general decoder")
            << "p3-big.jpg" << QColorSpace(QColorSpace::DisplayP3) << QSize(128, 96);
        QTest::newRow("PNG, Adobe RGB") << "adobe.png" << QColorSpace(QColorSpace::AdobeRgb) << kStored;
        QTest::newRow("PNG, ProPhoto RGB") << "prophoto.png" << QColorSpace(QColorSpace::ProPhotoRgb) << kStored;
    }
    void profiledColoursAreShownInSrgbOnlyWhenAsked() {
        QFETCH(QString, name);
        QFETCH(QColorSpace, space);
        QFETCH(QSize, shown);
        const QTemporaryDir dir;
        const QString path = writePicture(dir, name, space);
        // Confirms that the writer stored the profile, so a failure further down points at the
        // loader and not at the fixture.
        QVERIFY2(QImageReader(path).read().colorSpace() == space, "the fixture carries its profile");

        const QColor asStored = centreOf(load(path, shown, Colours::kAsStored));
        QVERIFY2(near(asStored, kStoredColour, 2), qPrintable(describe(asStored)));

        const QColor expected = space.transformationToColorSpace(QColorSpace::SRgb).map(kStoredColour);
        QVERIFY2(!near(expected, kStoredColour, 8), "the profile changes the colour enough to tell");
        const QColor converted = centreOf(load(path, shown, Colours::kFromProfile));
        QVERIFY2(near(converted, expected, 3),
                 qPrintable(describe(converted) + " against Qt's " + describe(expected)));
    }

    void aProfileThatCannotBeUsedLeavesThePictureAsStored_data() {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<bool>("noted");
        const QByteArray adobe = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
        // Both damaged rows must print the single note; the empty row writes no marker at all and
        // must print nothing.
        QTest::newRow("bytes that are no profile") << QByteArray(300, '\x5A') << true;
        QTest::newRow("a real profile cut in half") << adobe.left(adobe.size() / 2) << true;
        QTest::newRow("no profile") << QByteArray() << false;
    }
    void aProfileThatCannotBeUsedLeavesThePictureAsStored() {
        QFETCH(QByteArray, profile);
        QFETCH(bool, noted);
        const QTemporaryDir dir;
        const QString path = writePicture(dir, "damaged.jpg", QColorSpace());
        if (!profile.isEmpty()) addIccMarker(path, profile);
        // Capture starts after the fixture is written, so only what the load prints is judged.
        StderrCapture capture;
        const QColor shown = centreOf(load(path, kStored, Colours::kFromProfile));
        const QByteArray said = capture.text();
        QVERIFY2(near(shown, kStoredColour, 2), qPrintable(describe(shown)));
        // The note must be exactly one line with this start and end; the reason between the
        // parentheses is not checked.
        if (noted) {
            QVERIFY2(said.startsWith("Ombrix: the colour profile of " + path.toUtf8() + " cannot be used (") &&
                         said.endsWith("); its colours are shown as stored\n") && said.count('\n') == 1,
                     said.constData());
        } else {
            QCOMPARE(said, QByteArray());
        }
    }
};

QTEST_GUILESS_MAIN(ColourProfileTest)
#include "colour_profile_test.moc"
