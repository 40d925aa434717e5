// Animated pictures from the bad-input corpus play their later frames, loop, and still
// pictures and damaged files play nothing.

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
    void initTestCase() { folder = qEnvironmentVariable("OMBRIX_CORPUS").toStdString() + "/"; }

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

private:
    std::string folder;
};

QTEST_MAIN(FrameAnimationTest)
#include "frame_animation_test.moc"
