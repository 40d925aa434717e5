// Animated pictures from the bad-input corpus play their later frames, loop, and still
// pictures and damaged files play nothing.

#include <sys/resource.h>

#include <QtTest>

#include "frame_animation.h"

using namespace ombrix;

namespace {

// The colour at the frame's centre is `expected`, give or take lossy WebP's rounding.
bool centreIs(const QImage& frame, QColor expected) {
    const QColor got = frame.pixelColor(frame.rect().center());
    return std::abs(got.red() - expected.red()) < 16 && std::abs(got.green() - expected.green()) < 16 &&
           std::abs(got.blue() - expected.blue()) < 16;
}

}  // namespace

class FrameAnimationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A decode that asks for gigabytes fails here instead of swapping.
        const rlimit cap{kAddressSpaceBytes, kAddressSpaceBytes};
        QCOMPARE(setrlimit(RLIMIT_AS, &cap), 0);
        folder = qEnvironmentVariable("OMBRIX_CORPUS").toStdString() + "/";
    }

    void animatedFilesPlayTheirLaterFramesAndLoop_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("GIF") << QStringLiteral("animated.gif");
        QTest::newRow("WebP") << QStringLiteral("animated.webp");
    }

    void animatedFilesPlayTheirLaterFramesAndLoop() {
        QFETCH(QString, name);
        std::vector<QImage> frames;
        FrameAnimation animation([&](QImage frame) { frames.push_back(std::move(frame)); });
        // Shown twice its size, its left half cut off by the screen's edge.
        animation.start(folder + name.toStdString(), QRect(-64, 0, 128, 96), QRect(0, 0, 64, 96), 1.0);
        QVERIFY(animation.running());
        QTRY_VERIFY_WITH_TIMEOUT(frames.size() >= 3, 5000);
        QCOMPARE(frames[0].size(), QSize(64, 96));
        QVERIFY(centreIs(frames[0], Qt::blue));
        QVERIFY(centreIs(frames[1], Qt::red));
        QVERIFY(centreIs(frames[2], Qt::blue));
        animation.stop();
        const std::size_t shown = frames.size();
        QTest::qWait(300);
        QCOMPARE(frames.size(), shown);
    }

    void stillAndDamagedFilesPlayNothing_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"interlaced.gif", "ok.webp", "ok.png", "truncated.gif", "fifo.jpg", "missing.gif"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }

    void stillAndDamagedFilesPlayNothing() {
        QFETCH(QString, name);
        int frames = 0;
        FrameAnimation animation([&](const QImage&) { ++frames; });
        animation.start(folder + name.toStdString(), QRect(0, 0, 64, 48), QRect(0, 0, 64, 48), 1.0);
        QVERIFY(!animation.running());
        QTest::qWait(250);
        QCOMPARE(frames, 0);
    }

    // The decoder clips every frame to the canvas, which the header judgement has already
    // priced: a later frame claiming 65535 x 65535 costs no more than the canvas.
    void aLaterFrameClaimingAHugeSizeStaysWithinTheCanvas() {
        QFile original(QString::fromStdString(folder + "animated.gif"));
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray bytes = original.readAll();
        const QByteArray frame("\x2c\x00\x00\x00\x00\x40\x00\x30\x00", 9);
        const qsizetype second = bytes.indexOf(frame, bytes.indexOf(frame) + 1);
        QVERIFY(second > 0);
        bytes.replace(second + 5, 4, QByteArray(4, '\xff'));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("later-frame-bomb.gif"));
        QFile bomb(path);
        QVERIFY(bomb.open(QIODevice::WriteOnly) && bomb.write(bytes) == bytes.size());
        bomb.close();

        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        std::vector<QImage> frames;
        FrameAnimation animation([&](QImage shown) { frames.push_back(std::move(shown)); });
        animation.start(path.toStdString(), QRect(0, 0, 64, 48), QRect(0, 0, 64, 48), 1.0);
        QTest::qWait(600);
        animation.stop();
        for (const QImage& shown : frames) QCOMPARE(shown.size(), QSize(64, 48));
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        QVERIFY2(after.ru_maxrss - before.ru_maxrss < kSlackKiB,
                 qPrintable(QStringLiteral("peak grew by %1 KiB").arg(after.ru_maxrss - before.ru_maxrss)));
    }

private:
    static constexpr rlim_t kAddressSpaceBytes = rlim_t{4} << 30;
    static constexpr long kSlackKiB = 64 * 1024;
    std::string folder;
};

QTEST_MAIN(FrameAnimationTest)
#include "frame_animation_test.moc"
