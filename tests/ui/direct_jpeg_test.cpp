// The direct JPEG path: close to an exact box filter of the full picture, taken only for files
// it shows exactly, and a libjpeg error is a reported picture error, never the end of the program.

#include <fcntl.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "app_error.h"
#include "direct_jpeg.h"
#include "picture_loader.h"
#include "row_averager.h"

using namespace ombrix;

namespace {

// A photo-like picture: smooth shading, soft-edged shapes and some fine detail.
QImage photoLike(QSize size) {
    // Red ramps with x and green with y. Blue swings around 128 by at most 60 + 20, so it stays
    // within 48..208 and never clips.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb((x * 255) / size.width(), (y * 255) / size.height(),
                          static_cast<int>(128 + 60 * std::sin(x * 0.05) * std::cos(y * 0.07) +
                                           20 * std::sin((x + 2 * y) * 0.3)));
    }
    // Twelve antialiased ellipses at hues 0 to 330 in steps of 30 add the soft edges. The (i * 5)
    // % 12 + 1 term spreads them over different rows: i = 1 lands at 6/13 of the height and i = 2
    // at 11/13.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        painter.setBrush(QColor::fromHsv(i * 30, 160, 200));
        painter.drawEllipse(QPointF(size.width() * (i + 1) / 13.0, size.height() * ((i * 5) % 12 + 1) / 13.0),
                            size.width() / 16.0, size.height() / 12.0);
    }
    return image;
}

// Encodes in memory at quality 95; `progressive` chooses between a progressive and a baseline
// file.
QByteArray jpegBytes(const QImage& image, bool progressive) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return buffer.data();
}

// The exact area average of `from` over `to` pixels, in doubles.
QImage boxFiltered(const QImage& from, QSize to) {
    const QImage source = from.convertToFormat(QImage::Format_RGB32);
    QImage result(to, QImage::Format_RGB32);
    // sx and sy are the source pixels per target pixel along each axis. For 1600 to 1024, sx =
    // 1.5625.
    const double sx = double(source.width()) / to.width();
    const double sy = double(source.height()) / to.height();
    for (int ty = 0; ty < to.height(); ++ty) {
        for (int tx = 0; tx < to.width(); ++tx) {
            double sums[3] = {0, 0, 0};
            for (int y = int(ty * sy); y < std::min(source.height(), int(std::ceil((ty + 1) * sy))); ++y) {
                const double h = std::min(y + 1.0, (ty + 1) * sy) - std::max(double(y), ty * sy);
                const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
                // Each source pixel is weighted by how much of it the target cell covers. For tx =
                // 1 the cell is [1.5625, 3.125): x = 1 weighs 0.4375, x = 2 weighs 1 and x = 3
                // weighs 0.125, for a total of 1.5625 = sx.
                for (int x = int(tx * sx); x < std::min(source.width(), int(std::ceil((tx + 1) * sx))); ++x) {
                    const double w = (std::min(x + 1.0, (tx + 1) * sx) - std::max(double(x), tx * sx)) * h;
                    sums[0] += w * qRed(row[x]);
                    sums[1] += w * qGreen(row[x]);
                    sums[2] += w * qBlue(row[x]);
                }
            }
            // The weights of a cell sum to sx * sy, so dividing by that area gives the exact mean.
            const double area = sx * sy;
            result.setPixel(tx, ty, qRgb(qRound(sums[0] / area), qRound(sums[1] / area), qRound(sums[2] / area)));
        }
    }
    return result;
}

// Both images must be the same size. Identical images return 99 instead of dividing by a zero
// mean. 40 dB corresponds to a mean squared error of about 255² / 10⁴ ≈ 6.5 per channel.
double psnr(const QImage& a, const QImage& b) {
    double squares = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) squares += d * d;
        }
    const double mean = squares / (3.0 * a.width() * a.height());
    return mean == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mean);
}

// An APP1 block whose EXIF orientation is `orientation`, as cameras write it.
QByteArray exifBlock(int orientation) {
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    tiff += QByteArray("\x01\0\x12\x01\x03\0\x01\0\0\0", 10) + char(orientation) + QByteArray(3, '\0');
    tiff += QByteArray(4, '\0');
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    // As in an APP2 marker, the length counts its own two bytes but not FF E1.
    const int length = int(body.size()) + 2;
    return QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + body;
}

}  // namespace

class DirectJpegTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Returns an empty string when the write fails, so the test then fails at open. Rows reuse the
    // same file name, each overwriting the last.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
        return file.fileName();
    }

private slots:
    void theShrunkPictureIsCloseToABoxFilterOfTheWhole_data() {
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<QSize>("shown");
        QTest::addColumn<QRect>("wanted");
        const QRect all(0, 0, -1, -1);
        // The sizes cover a 0.64 shrink, exactly half, an odd size that matches no clean ratio,
        // and no scaling at all. The clipped rows ask for a part of the shown picture only.
        QTest::newRow("baseline, 0.64") << false << false << QSize(1024, 768) << all;
        QTest::newRow("baseline, exactly 4/8") << false << false << QSize(800, 600) << all;
        QTest::newRow("baseline, odd size") << false << false << QSize(333, 251) << all;
        QTest::newRow("baseline, own size") << false << false << QSize(1600, 1200) << all;
        QTest::newRow("baseline, clipped") << false << false << QSize(1200, 900) << QRect(100, 50, 800, 600);
        QTest::newRow("own size, clipped") << false << false << QSize(1600, 1200) << QRect(400, 300, 800, 600);
        QTest::newRow("progressive") << true << false << QSize(1000, 750) << all;
        QTest::newRow("grey") << false << true << QSize(700, 525) << all;
    }
    void theShrunkPictureIsCloseToABoxFilterOfTheWhole() {
        QFETCH(bool, progressive);
        QFETCH(bool, grey);
        QFETCH(QSize, shown);
        QFETCH(QRect, wanted);
        if (!wanted.isValid()) wanted = QRect(QPoint(0, 0), shown);
        QImage original = photoLike({1600, 1200});
        if (grey) original = original.convertToFormat(QImage::Format_Grayscale8);
        const QString path = write(QStringLiteral("photo.jpg"), jpegBytes(original, progressive));
        // The reference is the general decoder's full-size image, so the comparison judges the
        // scaling and not the JPEG loss that both paths share.
        const QImage full(path);  // the general decoder at full size
        QVERIFY(!full.isNull());

        const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        DirectJpeg jpeg(fd);
        QVERIFY(jpeg.handled());
        QCOMPARE(jpeg.natural(), QSize(1600, 1200));
        const QImage made = jpeg.decode(shown, wanted);
        close(fd);
        QCOMPARE(made.size(), wanted.size());
        QCOMPARE(made.format(), QImage::Format_RGB888);
        // The box-filtered reference is cropped by the same `wanted`, so its pixels line up with
        // the direct path's output.
        const QImage reference = boxFiltered(full, shown).copy(wanted);
        const double quality = psnr(made, reference);
        // The general decoder's scaled read, for comparison.
        QImageReader general(path);
        general.setScaledSize(shown);
        const double generalQuality = psnr(general.read().copy(wanted), reference);
        qInfo("PSNR %.1f dB, the general decoder's %.1f dB", quality, generalQuality);
        QVERIFY(quality >= 40);
        // The direct path may be at most 1 dB worse than Qt's own scaled read of the same file.
        QVERIFY(quality >= generalQuality - 1);
    }

    // One row of grey pixels, each level in all three channels, shrunk to `toWidth`.
    void theAveragerRoundsToTheNearestLevel_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<int>("toWidth");
        QTest::addColumn<QByteArray>("expected");
        // 0 and 255 average to 127.5, which rounds up to 128 (0x80). In the next rows, 1/3 rounds
        // down to 0 and 2/3 rounds up to 1.
        QTest::newRow("half way rounds up") << QByteArray("\x00\xFF", 2) << 1 << QByteArray("\x80", 1);
        QTest::newRow("a third rounds down") << QByteArray("\x00\x00\x01", 3) << 1 << QByteArray("\x00", 1);
        QTest::newRow("two thirds round up") << QByteArray("\x00\x01\x01", 3) << 1 << QByteArray("\x01", 1);
        QTest::newRow("white stays white") << QByteArray("\xFF\xFF\xFF", 3) << 1 << QByteArray("\xFF", 1);
        QTest::newRow("own size") << QByteArray("\x07\xC8", 2) << 2 << QByteArray("\x07\xC8", 2);
    }
    void theAveragerRoundsToTheNearestLevel() {
        QFETCH(QByteArray, from);
        QFETCH(int, toWidth);
        QFETCH(QByteArray, expected);
        QByteArray row;
        for (const char level : from) row += QByteArray(3, level);
        RowAverager averager(int(from.size()), 1, toWidth, 1);
        QCOMPARE(averager.add(reinterpret_cast<const unsigned char*>(row.constData())), 0);
        QByteArray out(3 * toWidth, '\0');
        averager.write(reinterpret_cast<unsigned char*>(out.data()), 0, toWidth);
        QByteArray levels;
        // All three channels hold the same level, so the first byte of each output pixel is
        // enough.
        for (int x = 0; x < toWidth; ++x) levels += out[3 * x];
        QCOMPARE(levels.toHex(' '), expected.toHex(' '));
    }

    void onlyPlainUprightFilesTakeTheDirectPath_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("handled");
        const QByteArray plain = jpegBytes(photoLike({64, 48}), false);
        // Inserts the EXIF block directly after the start-of-image marker.
        const auto tagged = [&](int orientation) { return plain.left(2) + exifBlock(orientation) + plain.mid(2); };
        QTest::newRow("no orientation") << plain << true;
        QTest::newRow("orientation 1") << tagged(1) << true;
        QTest::newRow("orientation 6") << tagged(6) << false;
        QTest::newRow("orientation 3") << tagged(3) << false;
        QTest::newRow("not a JPEG") << QByteArray("GIF89a......") << false;
        // The CMYK row exists only when OMBRIX_CORPUS names a folder holding cmyk.jpg; otherwise
        // the row is left out.
        QFile cmyk(qEnvironmentVariable("OMBRIX_CORPUS") + QStringLiteral("/cmyk.jpg"));
        if (cmyk.open(QIODevice::ReadOnly)) QTest::newRow("CMYK") << cmyk.readAll() << false;
    }
    void onlyPlainUprightFilesTakeTheDirectPath() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, handled);
        const QString path = write(QStringLiteral("kind.jpg"), bytes);
        const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(DirectJpeg(fd).handled(), handled);
        close(fd);
        // The GIF row only checks the direct path's refusal; no full load is tried.
        if (bytes.startsWith("GIF")) return;
        // Every kind still loads, the others through the general decoder, upright.
        const ShownPicture shown = loadShownPicture(path.toStdString(), QRect(0, 0, 640, 480), [](QSize natural) {
            return QRect(QPoint(0, 0), natural);
        });
        QVERIFY(!shown.image.isNull());
        // Orientation 6 is the only row expected to swap the sides; orientation 3 keeps 64x48.
        const bool turned = bytes.contains(exifBlock(6));
        QCOMPARE(shown.natural, turned ? QSize(48, 64) : QSize(64, 48));
    }

    void hiDpiScreensGetDevicePixels() {
        const QString path = write(QStringLiteral("hidpi.jpg"), jpegBytes(photoLike({1600, 1200}), false));
        const QRect screen(0, 0, 600, 400);
        // With a pixel ratio of 2.0, the placement stays in logical pixels while the image holds
        // twice as many device pixels, and its devicePixelRatio records that.
        const ShownPicture shown = loadShownPicture(path.toStdString(), screen, [](QSize) {
            return QRect(50, 25, 500, 375);
        }, 2.0);
        QCOMPARE(shown.onScreen, QRect(50, 25, 500, 375));
        QCOMPARE(shown.image.size(), QSize(1000, 750));
        QCOMPARE(shown.image.devicePixelRatio(), 2.0);
    }

    void aLibjpegErrorIsAPictureError() {
        QByteArray bytes = jpegBytes(photoLike({64, 48}), false);
        // The first scan asks for Huffman tables that were never defined.
        const qsizetype scan = bytes.indexOf(QByteArray("\xFF\xDA", 2));
        QVERIFY(scan > 0);
        bytes[scan + 6] = char(0x33);
        const QString path = write(QStringLiteral("bad-table.jpg"), bytes);
        const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
        // The damaged file still passes the direct path's check. The decode error must come back
        // as a null image with a reason, rather than ending the process.
        DirectJpeg jpeg(fd);
        QVERIFY(jpeg.handled());
        QVERIFY(jpeg.decode({32, 24}, QRect(0, 0, 32, 24)).isNull());
        QVERIFY(!jpeg.why().empty());
        close(fd);
        try {
            // The full loader must turn the same damage into an AppError with the number the test
            // expects.
            loadShownPicture(path.toStdString(), QRect(0, 0, 640, 480), [](QSize) { return QRect(0, 0, 32, 24); });
            QFAIL("a damaged picture loaded");
        } catch (const AppError& error) {
            QCOMPARE(error.number(), 481);
        }
    }

    void aTruncatedFileShowsWhatItHolds() {
        const QByteArray bytes = jpegBytes(photoLike({640, 480}), false);
        // Keeps only the first 60% of the bytes. The load must still return an image of the
        // requested 320x240 size instead of throwing.
        const QString path = write(QStringLiteral("cut.jpg"), bytes.left(bytes.size() * 6 / 10));
        const ShownPicture shown = loadShownPicture(path.toStdString(), QRect(0, 0, 640, 480), [](QSize) {
            return QRect(0, 0, 320, 240);
        });
        QCOMPARE(shown.image.size(), QSize(320, 240));
    }
};

QTEST_MAIN(DirectJpegTest)
#include "direct_jpeg_test.moc"
