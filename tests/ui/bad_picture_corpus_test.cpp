// The bad-input corpus: every file either shows as a picture or gives the picture error,
// without a crash, a hang or an allocation of gigabytes (the address space is capped); a
// decode bomb is refused within a small peak, read from a child that decodes only it.

#include <climits>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <QtTest>

#include "app_error.h"
#include "picture_preparer.h"
#include "picture_scan.h"
#include "posix_folder_lister.h"

using namespace ombrix;

namespace {

// The screen every placement fits into, so each shown picture must end up no wider than 1024 and
// no taller than 768.
const QRect kScreen(0, 0, 1024, 768);
// 4 << 30 is 4 GiB. initTestCase puts this cap on the whole test process, so a decoder that tries
// to allocate gigabytes fails instead of using up the machine's memory.
constexpr rlim_t kAddressSpaceBytes = rlim_t{4} << 30;

// 2 GiB for the decode child, half the test process's own cap.
constexpr rlim_t kChildAddressSpaceBytes = rlim_t{2} << 30;
// 96 × 1024 KiB is 96 MiB; the child that refuses a bomb must peak below this.
constexpr long kRefusedPeakKiB = 96 * 1024;
// 64 MiB is how much a second decode of the same large picture may add to the peak of one decode.
constexpr long kPeakSlackKiB = 64 * 1024;
// Above a tiny picture's decode: the shown image and libjpeg's rows, never a whole image at the decoder's scale.
constexpr long kLargeJpegExtraKiB = 6 * 1024;

// kEither marks files that may load or fail; either is accepted as long as a failure is the
// picture error.
enum class Outcome { kLoads, kFails, kEither };

// Holds what the decode child printed and its peak resident size in KiB. It stays empty and zero
// when the pipe cannot be made.
struct ChildRun {
    QString output;
    long peakKiB = 0;
};

// Runs the decode_peak helper on `files` with a capped address space; its output and peak resident size.
ChildRun runDecodeChild(const QStringList& files) {
    // The helper's path comes from OMBRIX_DECODE_PEAK and becomes argv[0], which is also the
    // program execv runs.
    const QByteArray helper = qgetenv("OMBRIX_DECODE_PEAK");
    // arguments owns the bytes that argv points into, so it must live until execv is called.
    std::vector<QByteArray> arguments{helper};
    for (const QString& file : files) arguments.push_back(QFile::encodeName(file));
    std::vector<char*> argv;
    for (QByteArray& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        // The cap is set only in the child, after fork, so the test process keeps its own 4 GiB
        // limit.
        const rlimit cap{kChildAddressSpaceBytes, kChildAddressSpaceBytes};
        setrlimit(RLIMIT_AS, &cap);
        // The child's standard output goes into the pipe, and that is how its one-line verdict
        // reaches the parent.
        dup2(out[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        // Reached only when execv fails. The child then exits at once with no output, so any
        // comparison of its output fails.
        _exit(127);
    }
    // The parent closes its copy of the write end, so readAll sees end of file when the child
    // exits.
    close(out[1]);
    QFile reader;
    reader.open(out[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    ChildRun run;
    // All output is read before waiting, so a child that fills the pipe is never left blocked
    // while the parent waits for it.
    run.output = QString::fromLocal8Bit(reader.readAll());
    int status = 0;
    rusage usage{};
    // wait4 reaps this one child and fills usage with its resource use. On Linux, ru_maxrss is its
    // peak resident size in KiB.
    wait4(pid, &status, 0, &usage);
    run.peakKiB = usage.ru_maxrss;
    return run;
}

// Builds a placement that fits a picture of its natural size into kScreen. The settings lookup
// answers the ShrinkLarge key with shrinkLarge and every other key with smallAction.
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
        // Setting the cap here covers every test below that decodes inside this process.
        QCOMPARE(setrlimit(RLIMIT_AS, &cap), 0);
        // The trailing slash lets each test append a file name directly. An unset variable leaves
        // just "/", which the next check rejects.
        folder = qEnvironmentVariable("OMBRIX_CORPUS").toStdString() + "/";
        QVERIFY2(folder.size() > 1, "OMBRIX_CORPUS names the generated corpus");
        configurePictureDecoding();
    }

    void everyFileShowsOrGivesThePictureError_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QSize>("natural");
        // A row without a natural size keeps an invalid QSize, which the test reads as "don't
        // check the size".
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
        row("twelve-bit.jpg", Outcome::kFails);
        row("mislabelled.jpg", Outcome::kLoads, {64, 48});
        row("progressive.jpg", Outcome::kLoads, {64, 48});
        row("large-baseline.jpg", Outcome::kLoads, {6000, 4000});
        row("cmyk.jpg", Outcome::kLoads, {64, 48});
        row("mono.bmp", Outcome::kLoads, {64, 48});
        row("rle.bmp", Outcome::kLoads, {64, 48});
        row("interlaced.gif", Outcome::kLoads, {64, 48});
        row("animated.gif", Outcome::kLoads, {64, 48});
        // A name holding a newline, and the next one starting with a dash, must still open as
        // ordinary files.
        row("new\nline.bmp", Outcome::kLoads, {64, 48});
        row("-dash.bmp", Outcome::kLoads, {64, 48});
        row("fifo.jpg", Outcome::kFails);
        row("fifo-link.bmp", Outcome::kFails);
        row("endless.gif", Outcome::kFails);
        row("progressive-bomb.jpg", Outcome::kFails);
        row("rle-bomb.bmp", Outcome::kFails);
        row("frame-bomb.gif", Outcome::kFails);
        row("progressive-large.jpg", Outcome::kLoads, {6000, 6000});
        row("ok.png", Outcome::kLoads, {64, 48});
        row("ok.webp", Outcome::kLoads, {64, 48});
        row("ok.tif", Outcome::kLoads, {64, 48});
        row("animated.webp", Outcome::kLoads, {64, 48});
        // A file far larger than its picture may take is refused before any reader reads it;
        // one whose RIFF chunk is 600 MiB would be held whole.
        row("tailed.webp", Outcome::kFails);
        row("riff-claim.webp", Outcome::kFails);
        row("truncated.png", Outcome::kFails);
        row("truncated.webp", Outcome::kFails);
        row("truncated.tif", Outcome::kFails);
        row("text.png", Outcome::kFails);
        row("png-bomb.png", Outcome::kFails);
        row("webp-bomb.webp", Outcome::kFails);
        row("tiff-bomb.tif", Outcome::kFails);
        row("scan-bomb.jpg", Outcome::kFails);
        row("text-bomb.jpg", Outcome::kFails);
        row("com-run.jpg", Outcome::kLoads, {64, 48});
        row("huge-sum.bmp", Outcome::kFails);
        row("bigtiff-bomb.tif", Outcome::kFails);
    }

    void everyFileShowsOrGivesThePictureError() {
        QFETCH(QString, name);
        QFETCH(int, outcome);
        QFETCH(QSize, natural);
        const std::string path = folder + name.toStdString();
        // Each file is loaded under three placements, so a crash or a wrong outcome is caught
        // under any of these shrink and small-picture settings.
        for (const auto& place : {placement(1, 0), placement(1, 2), placement(0, 0)}) {
            try {
                const ShownPicture shown = loadShownPicture(path, kScreen, place);
                // Reaching this line means the file loaded, which only kLoads and kEither rows
                // allow.
                QVERIFY2(outcome != static_cast<int>(Outcome::kFails), "a damaged file loaded");
                // A null image is accepted only when nothing is placed on screen.
                QVERIFY(!shown.image.isNull() || shown.onScreen.isEmpty());
                if (natural.isValid()) QCOMPARE(shown.natural, natural);
                QVERIFY(shown.onScreen.width() <= kScreen.width() && shown.onScreen.height() <= kScreen.height());
            } catch (const AppError& error) {
                // If a file that should load throws instead, the failure prints the error's own
                // message.
                QVERIFY2(outcome != static_cast<int>(Outcome::kLoads), error.what());
                QCOMPARE(error.number(), ErrorNumber::kInvalidPicture);
                // The error text must name the file's full path.
                QVERIFY(std::string(error.what()).find(path) != std::string::npos);
            }
        }
    }

    void aFailureSaysWhyInTheDecodersWords_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        // Each row pairs a file with a piece of the decoder's own wording, and the error message
        // must contain that piece.
        QTest::newRow("12-bit samples") << QStringLiteral("twelve-bit.jpg") << QStringLiteral("precision 12");
        QTest::newRow("a frame larger than the decoder takes") << QStringLiteral("huge-header.jpg")
                                                               << QStringLiteral("65500");
    }

    void aFailureSaysWhyInTheDecodersWords() {
        QFETCH(QString, name);
        QFETCH(QString, why);
        try {
            loadShownPicture(folder + name.toStdString(), kScreen, placement(1, 0));
            QFAIL("the file loaded");
        } catch (const AppError& error) {
            QVERIFY2(QString::fromStdString(error.what()).contains(why), error.what());
        }
    }

    void aBombIsRefusedBeforeTheDecoderAllocates_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"progressive-bomb.jpg", "rle-bomb.bmp", "frame-bomb.gif", "png-bomb.png",
                                 "webp-bomb.webp", "tiff-bomb.tif", "scan-bomb.jpg", "text-bomb.jpg", "huge-sum.bmp",
                                 "bigtiff-bomb.tif"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }

    void aBombIsRefusedBeforeTheDecoderAllocates() {
        QFETCH(QString, name);
        const QString path = QString::fromStdString(folder) + name;
        // Decoding in a separate process means the measured peak belongs to this one file, not to
        // the test process or to earlier tests.
        const ChildRun run = runDecodeChild({path});
        // The child must print the path followed by error 481, and nothing else.
        QCOMPARE(run.output, path + QStringLiteral(": error 481\n"));
        // The bomb must be refused while the child stays under 96 MiB, far below the 2 GiB it is
        // allowed.
        QVERIFY2(run.peakKiB < kRefusedPeakKiB, qPrintable(QStringLiteral("peak %1 KiB").arg(run.peakKiB)));
    }

    void theLookAheadNeverDoublesALargeDecode() {
        const QString path = QString::fromStdString(folder) + QStringLiteral("progressive-large.jpg");
        // One decode on its own gives the baseline peak.
        const ChildRun alone = runDecodeChild({path});
        QCOMPARE(alone.output, path + QStringLiteral(": ok 6000x6000\n"));
        // Here the same file is decoded twice in one child. At four bytes a pixel, one 6000×6000
        // image would be 144,000,000 bytes, more than the 64 MiB of slack the peak may gain.
        const ChildRun both = runDecodeChild({path, path});
        // Only the first picture's line is checked exactly; the rest of the output is free.
        QVERIFY2(both.output.startsWith(path + QStringLiteral(": ok 6000x6000\n")), qPrintable(both.output));
        QVERIFY2(both.peakKiB < alone.peakKiB + kPeakSlackKiB,
                 qPrintable(QStringLiteral("one decode %1 KiB, with the look-ahead %2 KiB").arg(alone.peakKiB).arg(both.peakKiB)));
    }

    // The 64×48 picture's peak stands for the fixed cost of a decode. The 6000×4000 picture, 24
    // megapixels, may add only 6 MiB to it.
    void aLargeJpegDecodesWithoutAnIntermediateImage() {
        const QString tiny = QString::fromStdString(folder) + QStringLiteral("progressive.jpg");
        const QString large = QString::fromStdString(folder) + QStringLiteral("large-baseline.jpg");
        const ChildRun small = runDecodeChild({tiny});
        QCOMPARE(small.output, tiny + QStringLiteral(": ok 64x48\n"));
        const ChildRun run = runDecodeChild({large});
        QCOMPARE(run.output, large + QStringLiteral(": ok 6000x4000\n"));
        qInfo("tiny %ld KiB, 24 MP %ld KiB", small.peakKiB, run.peakKiB);
        QVERIFY2(run.peakKiB < small.peakKiB + kLargeJpegExtraKiB,
                 qPrintable(QStringLiteral("tiny %1 KiB, 24 MP %2 KiB").arg(small.peakKiB).arg(run.peakKiB)));
    }

    void aLongNameInADeepFolderIsListedAndOpens() {
        QTemporaryDir base;
        // Folders of 200 bytes down to about 3,844 bytes, then a 255-byte name: longer than a path may be.
        QString deep = base.path();
        while (deep.size() < 3600) deep += QLatin1Char('/') + QString(200, QLatin1Char('d'));
        // Worked example: with a 20-character base path the loop stops at 20 + 18 × 201 = 3638
        // characters. The last folder then gets 3843 − 3638 − 1 = 204 e's, so deep ends at 3843
        // characters.
        deep += QLatin1Char('/') + QString(3843 - deep.size() - 1, QLatin1Char('e'));
        QVERIFY(QDir().mkpath(deep));
        // 251 n's plus ".bmp" make a 255-byte name. With deep and a slash, the full path is 3843 +
        // 1 + 255 = 4099 bytes.
        const std::string name = std::string(251, 'n') + ".bmp";
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QImage red(64, 48, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(&buffer, "BMP"));
        // The file is created with openat, relative to an open folder descriptor. The folder's own
        // path is short enough to open by name, but the file's full path is not.
        const int folderFd = open(QFile::encodeName(deep).constData(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
        QVERIFY(folderFd >= 0);
        // O_EXCL makes the create fail if the name already exists, so the test always writes a
        // fresh file.
        const int fd = openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        close(folderFd);
        QVERIFY(fd >= 0);
        QCOMPARE(write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())), static_cast<ssize_t>(bytes.size()));
        close(fd);

        const PictureList list = scanPictures(PosixFolderLister(), QFile::encodeName(deep).toStdString() + "/", {});
        QCOMPARE(list.count(), std::size_t{1});
        // List entries count from 1. The path the list hands back is longer than PATH_MAX, and it
        // must still open.
        QVERIFY(list.openPath(1).size() > PATH_MAX);
        const ShownPicture shown = loadShownPicture(list.openPath(1), kScreen, placement(1, 0));
        QCOMPARE(shown.natural, QSize(64, 48));
    }

    void anAnimatedGifShowsItsFirstFrame() {
        const ShownPicture shown = loadShownPicture(folder + "animated.gif", kScreen, placement(1, 0));
        // The first frame is expected to be red at its centre; if a later frame shows there, the
        // compare fails.
        QCOMPARE(QColor(shown.image.pixel(shown.image.rect().center())), QColor(Qt::red));
    }

    void theScanListsEveryNameAndEachOpensByIt() {
        const PictureList list = scanPictures(PosixFolderLister(), folder, {});
        // 32 is the number of pictures the scan must find in the corpus folder; entries count from
        // 1, as in the loop.
        QCOMPARE(list.count(), std::size_t{32});
        bool sawBadName = false;
        for (std::size_t i = 1; i <= list.count(); ++i) {
            // Only this entry is loaded, and its name is compared as raw bytes.
            if (list.name(i) == "bad\xff\xfename.bmp") {
                sawBadName = true;
                QCOMPARE(loadShownPicture(list.openPath(i), kScreen, placement(1, 0)).natural, QSize(64, 48));
            }
        }
        QVERIFY(sawBadName);
    }

private:
    // The corpus folder with a trailing slash, set in initTestCase.
    std::string folder;
};

QTEST_MAIN(BadPictureCorpusTest)
#include "bad_picture_corpus_test.moc"
