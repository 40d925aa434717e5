// HEIC and AVIF pictures made here with libheif's encoders, shown upright at their place with
// their alpha kept; damaged and hostile ones get the picture error with a reason, refused before
// their decoder allocates.

#include <libheif/heif.h>
#include <sys/resource.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "app_error.h"
#include "picture_loader.h"

using namespace ombrix;

namespace {

// The screen every picture is placed on; places reaching past it are cut to it.
const QRect kScreen(0, 0, 1024, 768);
// The error number every refused file must carry.
constexpr int kInvalidPicture = 481;
// The test's own peak after refusing the hostile files: Qt and the test, not a decoded image.
constexpr long kHostilePeakKiB = 160L * 1024;

// `width` x `height` pixels stored with the left half red and the right half blue; the right
// half transparent instead when `alpha`.
heif_image* halves(int width, int height, bool alpha) {
    // One interleaved 8-bit plane holds three channels, or four when there is alpha.
    heif_image* image = nullptr;
    heif_image_create(width, height, heif_colorspace_RGB,
                      alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, width, height, 8);
    int stride = 0;
    // Rows may be padded, so each row is reached through the stride, not through width times
    // channels.
    std::uint8_t* pixels = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    const int channels = alpha ? 4 : 3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The offsets are widened before multiplying, so a large picture cannot overflow int.
            std::uint8_t* pixel = pixels + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * channels;
            const bool left = x < width / 2;
            pixel[0] = left ? 255 : 0;
            pixel[1] = 0;
            pixel[2] = left ? 0 : 255;
            // The transparent right half is still blue underneath, at alpha 0.
            if (alpha) pixel[3] = left ? 255 : 0;
        }
    return image;
}

// Writes a HEIC (HEVC) or AVIF (AV1) of the halves to `path`, stating `orientation`.
bool encode(const QString& path, heif_compression_format format, int width, int height, bool alpha,
            heif_orientation orientation) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    // If no encoder exists for the format, nothing is encoded and false is returned.
    bool written = heif_context_get_encoder_for_format(context, format, &encoder).code == heif_error_Ok;
    if (written) {
        heif_encoder_set_lossy_quality(encoder, 90);
        heif_image* image = halves(width, height, alpha);
        heif_encoding_options* options = heif_encoding_options_alloc();
        // The orientation is written into the file as a property; the pixels stay as they are
        // stored.
        options->image_orientation = orientation;
        // Both encoding and writing must succeed for the file to count as written.
        written = heif_context_encode_image(context, image, encoder, options, nullptr).code == heif_error_Ok &&
                  heif_context_write_to_file(context, QFile::encodeName(path).constData()).code == heif_error_Ok;
        // Options, image and encoder are released whatever the outcome, and the context after
        // them.
        heif_encoding_options_free(options);
        heif_image_release(image);
        heif_encoder_release(encoder);
    }
    heif_context_free(context);
    return written;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, which the callers' isEmpty checks catch.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// `file` with every image-spatial-extent property stating `width` x `height`.
QByteArray statingSize(QByteArray file, std::uint32_t width, std::uint32_t height) {
    // Writes big-endian: 60000 is 0x0000EA60, stored as the bytes 00 00 EA 60.
    const auto put32 = [&file](qsizetype at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    // After the 4-byte type "ispe" come 4 bytes of version and flags, then width at +8 and height
    // at +12. The search restarts past each match, so every such property is rewritten.
    for (qsizetype at = file.indexOf("ispe"); at >= 0; at = file.indexOf("ispe", at + 4)) {
        put32(at + 8, width);
        put32(at + 12, height);
    }
    return file;
}

// Shown at its own size from the screen's corner.
QRect atOwnSize(QSize natural) { return QRect(QPoint(0, 0), natural); }

bool near(QRgb seen, QRgb wanted) {
    // Each channel may differ by up to 48, leaving room for lossy coding at quality 90 and for
    // scaling.
    const auto close = [](int a, int b) { return std::abs(a - b) <= 48; };
    return close(qRed(seen), qRed(wanted)) && close(qGreen(seen), qGreen(wanted)) &&
           close(qBlue(seen), qBlue(wanted)) && close(qAlpha(seen), qAlpha(wanted));
}

// On Linux ru_maxrss is the process's peak resident size in KiB since it started, so it also
// covers earlier rows.
long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

// The temporary folder is shared by every slot, and made() reuses a file once encoded under a
// name.
class HeifPictureTest : public QObject {
    Q_OBJECT

private slots:
    // Without the folder, no test could write its files.
    void initTestCase() { QVERIFY(folder_.isValid()); }
    void refusesDamagedAndHostileFilesWithAReason_data();
    void refusesDamagedAndHostileFilesWithAReason();
    void showsThePictureUprightAtItsPlace_data();
    void showsThePictureUprightAtItsPlace();
    void keepsOnlyTheVisiblePartAtDevicePixels_data();
    void keepsOnlyTheVisiblePartAtDevicePixels();

private:
    QString made(const QString& name, heif_compression_format format, int width, int height, bool alpha,
                 heif_orientation orientation) {
        QString path = folder_.filePath(name);
        // An existing file is reused; an encoder failure gives an empty path, which callers check.
        if (!QFile::exists(path) && !encode(path, format, width, height, alpha, orientation)) return {};
        return path;
    }

    QTemporaryDir folder_;
};

void HeifPictureTest::refusesDamagedAndHostileFilesWithAReason_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::function<QByteArray(const QByteArray&)>>("damage");
    QTest::addColumn<QString>("reason");
    using Damage = std::function<QByteArray(const QByteArray&)>;
    // Each row's damage turns the good file's bytes into the file tested. An empty reason accepts
    // any reason.
    const auto cutTo = [](qsizetype bytes) { return Damage([bytes](const QByteArray& f) { return f.left(bytes); }); };
    QTest::newRow("empty") << "empty.heic" << cutTo(0) << "";
    QTest::newRow("ftyp alone") << "ftyp.heic" << Damage([](const QByteArray& f) {
        // The file begins with its ftyp box, and byte 3 is the low byte of that box's size, so
        // this keeps the ftyp box alone.
        return f.left(static_cast<qsizetype>(static_cast<unsigned char>(f[3])));
    }) << "its header is cut short";
    QTest::newRow("cut in its meta box") << "meta.heic" << cutTo(200) << "";
    QTest::newRow("cut in its picture") << "half.heic" << Damage([](const QByteArray& f) {
        return f.left(f.size() / 2);
    }) << "";
    QTest::newRow("cut ten bytes short") << "short.avif" << Damage([](const QByteArray& f) {
        return f.left(f.size() - 10);
    }) << "";
    QTest::newRow("random bytes after its ftyp") << "random.heic" << Damage([](const QByteArray& f) {
        QByteArray bytes = f.left(static_cast<qsizetype>(static_cast<unsigned char>(f[3])));
        // The bytes come from fixed arithmetic on i, so every run writes the same damage.
        for (int i = 0; i < 4096; ++i) bytes.append(static_cast<char>((i * 2654435761U) >> 13));
        return bytes;
    }) << "";
    QTest::newRow("60000 x 60000 stated") << "huge.heic" << Damage([](const QByteArray& f) {
        return statingSize(f, 60000, 60000);
    }) << "";
    // 30000 × 30000 is 900,000,000 pixels; even at one byte each that is about 858 MiB, over the
    // 512 MiB limit.
    QTest::newRow("30000 x 30000 stated") << "large.heic" << Damage([](const QByteArray& f) {
        return statingSize(f, 30000, 30000);
    }) << "decoding it would take more than 512 MiB";
}

void HeifPictureTest::refusesDamagedAndHostileFilesWithAReason() {
    QFETCH(QString, name);
    QFETCH(std::function<QByteArray(const QByteArray&)>, damage);
    QFETCH(QString, reason);
    // Every row damages the same good 64 × 32 HEIC, which is encoded once and then reused.
    const QByteArray good = contents(made("source.heic", heif_compression_HEVC, 64, 32, false, heif_orientation_normal));
    QVERIFY(!good.isEmpty());
    const QString path = folder_.filePath(name);
    writeFile(path, damage(good));
    try {
        // Any return from the loader, instead of a throw, fails the row.
        loadShownPicture(QFile::encodeName(path).toStdString(), kScreen, atOwnSize);
        QFAIL("the damaged file showed");
    } catch (const AppError& error) {
        QCOMPARE(error.number(), kInvalidPicture);
        const QString what = QString::fromStdString(error.what());
        // Every reason is named, libheif's own where it found the damage.
        QVERIFY2(what.contains(path + " ("), qPrintable(what));
        if (!reason.isEmpty()) QVERIFY2(what.contains(reason), qPrintable(what));
    }
    // The peak must stay under kHostilePeakKiB, so a hostile file is refused before a full-size
    // decode could allocate.
    QVERIFY2(peakKiB() < kHostilePeakKiB, qPrintable(QString::number(peakKiB())));
}

void HeifPictureTest::showsThePictureUprightAtItsPlace_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<QSize>("natural");
    // The upright picture's top or left half (for a tall or a wide one), then the other.
    QTest::addColumn<QRgb>("first");
    QTest::addColumn<QRgb>("second");
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb clear = qRgba(0, 0, 0, 0);
    const int hevc = heif_compression_HEVC;
    const int av1 = heif_compression_AV1;
    // Stored 64 × 32 with red on the left and blue on the right, so red comes first.
    QTest::newRow("HEIC as stored") << hevc << int(heif_orientation_normal) << false << QSize(64, 32) << red << blue;
    QTest::newRow("AVIF as stored") << av1 << int(heif_orientation_normal) << false << QSize(64, 32) << red << blue;
    // Turned a quarter clockwise, the picture becomes 32 × 64 and its left half goes to the top;
    // turned anticlockwise, the blue half is on top.
    QTest::newRow("HEIC turned a quarter clockwise")
        << hevc << int(heif_orientation_rotate_90_cw) << false << QSize(32, 64) << red << blue;
    QTest::newRow("AVIF turned a quarter anticlockwise")
        << av1 << int(heif_orientation_rotate_270_cw) << false << QSize(32, 64) << blue << red;
    // Half a turn or a mirror puts blue on the left.
    QTest::newRow("HEIC turned half") << hevc << int(heif_orientation_rotate_180) << false << QSize(64, 32) << blue
                                      << red;
    QTest::newRow("AVIF mirrored") << av1 << int(heif_orientation_flip_horizontally) << false << QSize(64, 32)
                                   << blue << red;
    QTest::newRow("AVIF with alpha") << av1 << int(heif_orientation_normal) << true << QSize(64, 32) << red << clear;
    QTest::newRow("HEIC with alpha, turned") << hevc << int(heif_orientation_rotate_90_cw) << true << QSize(32, 64)
                                             << red << clear;
    // An odd size is stored as a grid of one padded tile, put together and cropped by libheif.
    QTest::newRow("HEIC of an odd size") << hevc << int(heif_orientation_normal) << false << QSize(65, 33) << red
                                         << blue;
}

void HeifPictureTest::showsThePictureUprightAtItsPlace() {
    QFETCH(int, format);
    QFETCH(int, orientation);
    QFETCH(bool, alpha);
    QFETCH(QSize, natural);
    QFETCH(QRgb, first);
    QFETCH(QRgb, second);
    // A tall natural size is stored wide, and the orientation turns it upright: 32 × 64 is stored
    // as 64 × 32.
    const bool tall = natural.height() > natural.width();
    const QSize stored = tall ? natural.transposed() : natural;
    // The name holds every parameter, so made() reuses a file only for the same encoding.
    const QString name = QString("%1-%2-%3-%4x%5.%6")
                             .arg(format)
                             .arg(orientation)
                             .arg(alpha)
                             .arg(stored.width())
                             .arg(stored.height())
                             .arg(format == heif_compression_AV1 ? "avif" : "heic");
    const QString path = made(name, static_cast<heif_compression_format>(format), stored.width(), stored.height(),
                              alpha, static_cast<heif_orientation>(orientation));
    QVERIFY2(!path.isEmpty(), "the encoder failed");
    // The picture is placed at (100, 50) at twice its size, within the screen, so nothing is cut.
    const QRect place(QPoint(100, 50), natural * 2);
    const ShownPicture shown =
        loadShownPicture(QFile::encodeName(path).toStdString(), kScreen, [&](QSize) { return place; });
    QCOMPARE(shown.natural, natural);
    QCOMPARE(shown.onScreen, place);
    QCOMPARE(shown.image.size(), place.size());
    QCOMPARE(shown.image.hasAlphaChannel(), alpha);
    const QImage image = shown.image.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // Samples sit 3 or 4 pixels in from the ends, along the centre line, away from blur at the
    // edges.
    const QPoint firstAt = tall ? QPoint(w / 2, 3) : QPoint(3, h / 2);
    const QPoint secondAt = tall ? QPoint(w / 2, h - 4) : QPoint(w - 4, h / 2);
    QVERIFY2(near(image.pixel(firstAt), first), qPrintable(QString::number(image.pixel(firstAt), 16)));
    QVERIFY2(near(image.pixel(secondAt), second), qPrintable(QString::number(image.pixel(secondAt), 16)));
}

void HeifPictureTest::keepsOnlyTheVisiblePartAtDevicePixels_data() {
    QTest::addColumn<QRect>("place");
    QTest::addColumn<qreal>("pixelRatio");
    QTest::addColumn<QRect>("onScreen");
    QTest::addColumn<QSize>("imageSize");
    // The picture's red left half lies off the screen's left edge: only blue is kept.
    QTest::newRow("enlarged twice, at two device pixels a pixel")
        << QRect(-64, 0, 128, 64) << qreal(2.0) << QRect(0, 0, 64, 64) << QSize(128, 128);
    // Row two: the 64 × 32 picture at half size is 32 × 16, and starting at x = -16 it keeps 16 ×
    // 16 from x = 0.
    QTest::newRow("shrunk to half, averaged from the decoder's rows")
        << QRect(-16, 700, 32, 16) << qreal(1.0) << QRect(0, 700, 16, 16) << QSize(16, 16);
    // Row three: 760 + 16 passes the screen's 768, so only 8 rows remain, giving 16 × 8.
    QTest::newRow("shrunk and cut by the screen's bottom edge")
        << QRect(-16, 760, 32, 16) << qreal(1.0) << QRect(0, 760, 16, 8) << QSize(16, 8);
}

void HeifPictureTest::keepsOnlyTheVisiblePartAtDevicePixels() {
    QFETCH(QRect, place);
    QFETCH(qreal, pixelRatio);
    QFETCH(QRect, onScreen);
    QFETCH(QSize, imageSize);
    // The same 64 × 32 picture, red left and blue right, for every row.
    const QString path = made("visible.heic", heif_compression_HEVC, 64, 32, false, heif_orientation_normal);
    QVERIFY(!path.isEmpty());
    const ShownPicture shown = loadShownPicture(QFile::encodeName(path).toStdString(), kScreen,
                                                [&](QSize) { return place; }, pixelRatio);
    QCOMPARE(shown.onScreen, onScreen);
    QCOMPARE(shown.image.size(), imageSize);
    QCOMPARE(shown.image.devicePixelRatio(), pixelRatio);
    const QImage image = shown.image.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // Samples at all four edges must be blue, so no red from the cut-off half survives, even at
    // the left edge.
    for (const QPoint at : {QPoint(1, h / 2), QPoint(w - 2, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)})
        QVERIFY2(near(image.pixel(at), qRgb(0, 0, 255)), qPrintable(QString::number(image.pixel(at), 16)));
}

// Makes the application and runs every slot with its data rows.
QTEST_MAIN(HeifPictureTest)
#include "heif_picture_test.moc"
