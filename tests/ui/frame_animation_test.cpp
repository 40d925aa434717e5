// Animated pictures from the bad-input corpus play their later frames, loop, and still
// pictures and damaged files play nothing; each frame decodes off the window's thread, is
// judged against the decode budget before its decode, and an abandoned animation shows
// nothing more while its decode ends soon by itself.

#include <sys/resource.h>
#include <unistd.h>

#include <QElapsedTimer>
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

// True while this process holds `path` open: an animation's decode lets go of its file only
// when it has ended.
bool holdsOpen(const QString& path) {
    const QString wanted = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files))
        if (QFile::symLinkTarget(fds.filePath(fd)) == wanted) return true;
    return false;
}

// The bytes this process has read so far, from any file.
qint64 bytesRead() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    return -1;
}

// What the process writes on stderr while it lives.
class StderrCapture {
public:
    StderrCapture() : saved_(dup(STDERR_FILENO)) {
        file_.open();
        fflush(stderr);
        dup2(file_.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    QString text() {
        restore();
        file_.seek(0);
        return QString::fromUtf8(file_.readAll());
    }

private:
    void restore() {
        if (saved_ < 0) return;
        fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    int saved_;
};

}  // namespace

class FrameAnimationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A decode that asks for gigabytes fails here instead of swapping.
        const rlimit cap{kAddressSpaceBytes, kAddressSpaceBytes};
        QCOMPARE(setrlimit(RLIMIT_AS, &cap), 0);
        folder = qEnvironmentVariable("OMBRIX_CORPUS") + "/";
    }

    void animatedFilesPlayTheirLaterFramesAndLoop_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("GIF") << QStringLiteral("animated.gif");
        QTest::newRow("WebP") << QStringLiteral("animated.webp");
        // The reader is never given the tail: it would read it whole.
        QTest::newRow("WebP followed by 8 GiB") << QStringLiteral("tailed.webp");
    }

    void animatedFilesPlayTheirLaterFramesAndLoop() {
        QFETCH(QString, name);
        std::vector<QImage> frames;
        FrameAnimation animation([&](QImage frame) { frames.push_back(std::move(frame)); });
        // Shown twice its size, its left half cut off by the screen's edge.
        animation.start((folder + name).toStdString(), QRect(-64, 0, 128, 96), QRect(0, 0, 64, 96), 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(frames.size() >= 3, 5000);
        QVERIFY(animation.running());
        QCOMPARE(frames[0].size(), QSize(64, 96));
        QVERIFY(centreIs(frames[0], Qt::blue));
        QVERIFY(centreIs(frames[1], Qt::red));
        QVERIFY(centreIs(frames[2], Qt::blue));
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
        animation.start((folder + name).toStdString(), QRect(0, 0, 64, 48), QRect(0, 0, 64, 48), 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(!animation.running(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!holdsOpen(folder + name), 5000);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(frames, 0);
    }

    // The decoder clips every frame to the canvas, but a frame's own size is judged as the
    // first frame's is: one within the budget plays at the canvas's size without the memory
    // its claim would take, one beyond it stops the animation on the frame on show, with a line
    // on stderr; so does a WebP whose reader would hold more than the budget.
    void laterFramesAreJudgedAgainstTheBudget_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("claim");
        QTest::addColumn<bool>("plays");
        QTest::newRow("GIF frame of 8000 x 8000") << QStringLiteral("animated.gif") << QByteArray("\x40\x1f\x40\x1f", 4)
                                                  << true;
        QTest::newRow("GIF frame of 65535 x 65535") << QStringLiteral("animated.gif") << QByteArray(4, '\xff')
                                                    << false;
        QTest::newRow("WebP of 600 MiB") << QStringLiteral("riff-claim.webp") << QByteArray() << false;
    }

    void laterFramesAreJudgedAgainstTheBudget() {
        QFETCH(QString, name);
        QFETCH(QByteArray, claim);
        QFETCH(bool, plays);
        QTemporaryDir dir;
        QString path = folder + name;
        if (!claim.isEmpty()) path = laterFrameClaiming(dir, claim);

        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        std::vector<QImage> frames;
        StderrCapture stderrText;
        FrameAnimation animation([&](QImage shown) { frames.push_back(std::move(shown)); });
        animation.start(path.toStdString(), QRect(0, 0, 64, 48), QRect(0, 0, 64, 48), 1.0);
        if (plays) {
            QTRY_VERIFY_WITH_TIMEOUT(frames.size() >= 2, 5000);
            for (const QImage& shown : frames) QCOMPARE(shown.size(), QSize(64, 48));
            QVERIFY(stderrText.text().isEmpty());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!animation.running(), 5000);
            QCOMPARE(frames.size(), std::size_t{0});
            const QString said = stderrText.text();
            QVERIFY2(said.count('\n') == 1 && said.contains("the animation stops on the frame on show") &&
                         said.contains("decoding it would take more than 512 MiB"),
                     qPrintable(said));
        }
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        QVERIFY2(after.ru_maxrss - before.ru_maxrss < kSlackKiB,
                 qPrintable(QStringLiteral("peak grew by %1 KiB").arg(after.ru_maxrss - before.ru_maxrss)));
    }

    // A frame that takes seconds to decode (400 Mi pixels of compressed data in a 64 x 48
    // frame) keeps the window's thread free: its timers keep firing meanwhile.
    void aSlowFrameLeavesTheWindowsThreadFree() {
        const QString path = folder + "slow-frame.gif";
        std::vector<QImage> frames;
        FrameAnimation animation([&](QImage frame) { frames.push_back(std::move(frame)); });
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] {
            longestGap = std::max(longestGap, sinceTick.restart());
            ++ticks;
        });
        tick.start(10);
        sinceTick.start();
        animation.start(path.toStdString(), QRect(0, 0, 64, 48), QRect(0, 0, 64, 48), 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(!frames.empty(), 60000);
        QVERIFY(centreIs(frames[0], Qt::blue));
        // The tick after the frame counts too: a thread that was held up ticks only then.
        const int ticksAtFrame = ticks;
        QTRY_VERIFY(ticks > ticksAtFrame);
        QVERIFY2(longestGap < kLongestTickGapMs, qPrintable(QStringLiteral("a tick waited %1 ms").arg(longestGap)));
    }

    // A stopped animation never shows a later frame, and its decode ends soon by itself:
    // between frames, and inside a frame of seconds once its reading has begun.
    void aStoppedAnimationShowsNothingMore_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("stopAfter");  // frames shown before the stop
        QTest::addColumn<bool>("insideFrame");
        QTest::newRow("between frames") << QStringLiteral("animated.gif") << 1 << false;
        // The second frame shown is the first again: the slow one is decoding next.
        QTest::newRow("inside a slow frame") << QStringLiteral("slow-frame.gif") << 2 << true;
    }

    void aStoppedAnimationShowsNothingMore() {
        QFETCH(QString, name);
        QFETCH(int, stopAfter);
        QFETCH(bool, insideFrame);
        const QString path = folder + name;
        int frames = 0;
        qint64 readAtStop = 0;
        FrameAnimation animation([&](const QImage&) {
            if (++frames == stopAfter) readAtStop = bytesRead();
        });
        animation.start(path.toStdString(), QRect(0, 0, 64, 48), QRect(0, 0, 64, 48), 1.0);
        QTRY_VERIFY_WITH_TIMEOUT(frames == stopAfter, 60000);
        // Well into the slow frame's compressed data, which its decode reads as it goes.
        if (insideFrame) QTRY_VERIFY_WITH_TIMEOUT(bytesRead() - readAtStop > kWellInsideBytes, 10000);
        QElapsedTimer sinceStop;
        sinceStop.start();
        animation.stop();
        QVERIFY(!animation.running());
        QTRY_VERIFY_WITH_TIMEOUT(!holdsOpen(path), 60000);
        QVERIFY2(sinceStop.elapsed() < kPromptStopMs,
                 qPrintable(QStringLiteral("the decode went on %1 ms after the stop").arg(sinceStop.elapsed())));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(frames, stopAfter);
    }

private:
    // animated.gif with its second frame's size replaced by `claim` (width and height, little-endian).
    QString laterFrameClaiming(const QTemporaryDir& dir, const QByteArray& claim) {
        QFile original(folder + "animated.gif");
        if (!original.open(QIODevice::ReadOnly)) return {};
        QByteArray bytes = original.readAll();
        const QByteArray frame("\x2c\x00\x00\x00\x00\x40\x00\x30\x00", 9);
        const qsizetype second = bytes.indexOf(frame, bytes.indexOf(frame) + 1);
        if (second <= 0) return {};
        bytes.replace(second + 5, 4, claim);
        const QString path = dir.filePath(QStringLiteral("later-frame.gif"));
        QFile claimed(path);
        if (!claimed.open(QIODevice::WriteOnly) || claimed.write(bytes) != bytes.size()) return {};
        return path;
    }

    static constexpr rlim_t kAddressSpaceBytes = rlim_t{4} << 30;
    static constexpr long kSlackKiB = 64 * 1024;
    // The slow frame decodes for seconds (2.4 s and more here); a thread it blocked would wait
    // as long. The margin over the bar's 100 ms is the scheduler's on a machine loaded by the
    // test command's stages that run side by side.
    static constexpr qint64 kLongestTickGapMs = 1000;
    // A decode that went on to the slow frame's end would take seconds more.
    static constexpr qint64 kPromptStopMs = 1000;
    static constexpr qint64 kWellInsideBytes = 64 * 1024;
    QString folder;
};

QTEST_MAIN(FrameAnimationTest)
#include "frame_animation_test.moc"
