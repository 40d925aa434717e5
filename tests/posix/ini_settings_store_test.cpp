/*
 * Exercises IniSettingsStore against real files in a temporary folder. It runs the shared settings
 * store contract through IniHarness, then checks the exact bytes a save writes and the refusal of
 * anything at the settings path that is not a sane regular file. It also checks that a killed
 * writer leaves either the old or the new state, and what deleteApplication removes. The helpers
 * read and write files through Qt and describe a path without following links, so a test can
 * compare a path's type and bytes before and after an operation. Each fixture's settings file sits
 * one folder below a fresh temporary folder, so the first save has to create that folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>

#include "app_error.h"
#include "options_values.h"
#include "ini_settings_store.h"
#include "settings_store_contract.h"

namespace ombrix {
namespace {

// EXPECT rather than ASSERT because gtest's fatal assertions work only in functions returning
// void; a failed open is recorded and the test goes on with whatever readAll gives.
QByteArray readFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Missing parent folders are made first and the file is truncated, so a case can replace whatever
// an earlier case left; the ASSERT ends only this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// What lies at `path` itself (a link is not followed): its type and, for a file, its bytes.
QByteArray describe(const QString& path) {
    // lstat rather than stat, so a link is reported as a link and not as its target; returning
    // text lets two snapshots be compared with EXPECT_EQ.
    struct stat info {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0) return "absent";
    if (S_ISREG(info.st_mode)) return "file:" + readFile(path);
    if (S_ISLNK(info.st_mode)) return "link:" + QFile::symLinkTarget(path).toUtf8();
    // Any other type shows as its S_IFMT bits in octal, which is enough to tell a FIFO, device or
    // folder apart across two calls.
    return "type " + QByteArray::number(info.st_mode & S_IFMT, 8);
}

// The fixed seed gives the same bytes on every run, so a failure with them repeats.
QByteArray randomBytes(std::size_t count) {
    std::mt19937 generator(20261213);
    QByteArray bytes;
    for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(generator() & 0xff);
    return bytes;
}

// Members initialise in declaration order: dir must exist before path is built from it, and path
// before the store is given it.
class IniStore : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.path() + "/Ombrix/Ombrix.conf";
    IniSettingsStore store{path.toStdString()};
};

// The settings store contract on a file of its own; the entry is the file and its folder.
class IniHarness {
public:
    SettingsStore& store() { return store_; }
    // Replaces the whole file with one key under [Settings] rather than merging, so the store has
    // to pick up text it did not write.
    void writeElsewhere(const std::string& key, const std::string& text) {
        writeFile(path_, QByteArray::fromStdString("[Settings]\n" + key + "=" + text + "\n"));
    }
    // Leaves a key line with no equals sign as the file's only entry under [Settings].
    void spoil(const std::string& key) { writeFile(path_, QByteArray::fromStdString("[Settings]\n" + key + "\n")); }
    // The entry counts as present while the Ombrix folder exists, even with the file gone.
    bool entryExists() const { return QFileInfo::exists(dir_.path() + "/Ombrix"); }
    std::string place() const { return path_.toStdString(); }

private:
    QTemporaryDir dir_;
    QString path_ = dir_.path() + "/Ombrix/Ombrix.conf";
    IniSettingsStore store_{path_.toStdString()};
};

}  // namespace

namespace test {
// Runs every test of the typed SettingsStoreContract suite with IniHarness as its type parameter.
INSTANTIATE_TYPED_TEST_SUITE_P(Ini, SettingsStoreContract, IniHarness);
}  // namespace test

namespace {

TEST_F(IniStore, SavesDecimalTextsUnderTheSettingsGroupInAPrivateFile) {
    saveSetting(store, kDelay, 2500);
    saveSetting(store, kBackColor, 16711680);
    // One [Settings] header, keys in the order first saved, each value as decimal text with LF
    // line ends.
    EXPECT_EQ(readFile(path), "[Settings]\nDelay=2500\nBackColor=16711680\n");
    EXPECT_EQ(readSetting(store, kDelay), 2500);
    // Neither group nor others may read the file.
    EXPECT_EQ((QFileInfo(path).permissions() & (QFile::ReadOther | QFile::ReadGroup)).toInt(), 0);
}

// Whatever else the file holds stays as it was, byte for byte; only the saved keys change.
TEST_F(IniStore, ASaveKeepsEveryOtherLineAsItWas) {
    const struct {
        const char* what;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"no file", "", "[Settings]\nLoop=0\nDelay=5\n"},
        {"another group, no last line break", "[Other]\nk=v", "[Other]\nk=v\n\n[Settings]\nLoop=0\nDelay=5\n"},
        {"comments, blanks and CRLF kept; a key replaced in place",
         "; by hand\r\n[Settings]\r\nDelay = 9 \r\nX=y\r\n\r\n[Other]\r\nLoop=1\r\n",
         "; by hand\r\n[Settings]\r\nDelay=5\r\nX=y\r\nLoop=0\n\r\n[Other]\r\nLoop=1\r\n"},
        {"a second block of the group stays behind",
         "[Settings]\nLoop=1\n[Other]\nk=v\n[Settings]\nZ=1\n",
         "[Settings]\nLoop=0\nDelay=5\n[Other]\nk=v\n[Settings]\nZ=1\n"},
    };
    for (const auto& c : cases) {
        QFile::remove(path);
        // An empty before leaves the settings path absent for that case.
        if (!c.before.isEmpty()) writeFile(path, c.before);
        // An existing key is rewritten in place and a missing one goes after the group's last
        // non-blank line. For example, in the third case Delay = 9 becomes Delay=5 keeping its
        // CRLF, while Loop=0 follows X=y with a plain LF, ahead of the blank line.
        store.saveAll({{"Loop", "0"}, {"Delay", "5"}});
        EXPECT_EQ(readFile(path), c.after) << c.what;
        EXPECT_EQ(readSetting(store, kDelay), 5) << c.what;
    }
}

// Anything but a regular INI file of sane size at the settings path is reported at once,
// naming the file, and neither read as defaults nor rewritten.
TEST_F(IniStore, AHostileSettingsFileIsReportedAndLeftAlone) {
    // A file outside the settings folder for the link case to point at, so a write through the
    // link would show in it.
    const QString target = dir.path() + "/elsewhere.conf";
    const struct {
        const char* what;
        std::function<bool()> make;  // false: this machine cannot make the case
        bool readable;               // reading through a link to a good file is fine
    } cases[] = {
        {"a FIFO", [&] { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }, false},
        {"a symlink to another file",
         [&] {
             writeFile(target, "[Settings]\nDelay=3000\n");
             return QFile::link(target, path);
         },
         true},
        {"a symlink to /dev/null", [&] { return QFile::link("/dev/null", path); }, false},
        {"a device node",
         [&] { return mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0; }, false},
        {"a folder", [&] { return QDir().mkdir(path); }, false},
        {"random bytes",
         [&] {
             writeFile(path, randomBytes(4096));
             return true;
         },
         false},
        {"a file over the size bound",
         [&] {
             // The newlines alone reach the bound, so with the header line the file is past
             // kMaxSettingsBytes whatever its value.
             writeFile(path, "[Settings]\nDelay=1\n" + QByteArray(static_cast<qsizetype>(IniSettingsStore::kMaxSettingsBytes), '\n'));
             return true;
         },
         false},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty Ombrix folder and no target, so nothing an earlier case
        // planted remains.
        QDir(dir.path() + "/Ombrix").removeRecursively();
        QFile::remove(target);
        QDir().mkpath(dir.path() + "/Ombrix");
        // A case the system will not let the test make, such as a device node without the right to
        // create one, is printed and skipped rather than failed.
        if (!c.make()) {
            std::printf("not run here: %s\n", c.what);
            continue;
        }
        // Snapshots taken before any store call, so the checks below can prove neither the read
        // nor the save changed the path or the link target.
        const QByteArray before = describe(path);
        const QByteArray targetBefore = describe(target);
        if (c.readable) {
            EXPECT_EQ(readSetting(store, kDelay), 3000) << c.what;
        } else {
            // A hostile file must not read as defaults: the read fails with kPathFileAccess and
            // names the settings path.
            const AppError error = test::errorOf([&] { readSetting(store, kDelay); });
            EXPECT_EQ(error.number(), ErrorNumber::kPathFileAccess) << c.what;
            EXPECT_NE(std::string(error.what()).find(path.toStdString()), std::string::npos) << error.what();
        }
        // Saving fails in every case, even the readable link, and leaves the path, the target and
        // the folder untouched.
        const AppError error = test::errorOf([&] { saveOptions(store, OptionsState{}); });
        EXPECT_NE(std::string(error.what()).find(path.toStdString()), std::string::npos) << c.what;
        EXPECT_EQ(describe(path), before) << c.what;
        EXPECT_EQ(describe(target), targetBefore) << c.what;
        // Hidden and system entries are listed too, so a dot-named temporary left by the failed
        // save would show.
        const auto filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        EXPECT_EQ(QDir(dir.path() + "/Ombrix").entryList(filter).join(' ').toStdString(), "Ombrix.conf")
            << c.what << ": nothing left beside it";
    }
}

// The five keys that OK saves are seen all old or all new, wherever the writer is killed.
TEST_F(IniStore, AKillDuringASaveLeavesTheOldOrTheNewFile) {
    OptionsState first;
    OptionsState second;
    second.shrinkLarge = false;
    second.loop = false;
    second.smallAction = 2;
    second.delaySeconds = 3;
    second.backColor = 255;
    // The texts each state gives for ShrinkLarge, Loop, SmallAction, Delay and BackColor, in the
    // order read below; delaySeconds 3 is saved as 3000.
    const QStringList firstTexts{"1", "1", "0", "7000", "0"};
    const QStringList secondTexts{"0", "0", "2", "3000", "255"};
    // A foreign group written first must survive every save and every kill.
    writeFile(path, "[Other]\nkeep=me\n");
    saveOptions(store, first);
    for (int round = 0; round < 60; ++round) {
        int started[2];
        // The child writes one byte after its first complete save, so the kill always falls inside
        // the loop of alternating saves and never before the writer starts.
        ASSERT_EQ(pipe(started), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // In the forked child, _exit skips the test framework's cleanup. Any throw exits with
        // status 1, so the parent sees an exit rather than a signal.
        if (child == 0) {
            try {
                saveOptions(store, second);
                if (write(started[1], "x", 1) != 1) _exit(1);
                for (int i = 0; i < 100000; ++i) saveOptions(store, i % 2 ? second : first);
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
        close(started[1]);
        char byte = 0;
        ASSERT_EQ(read(started[0], &byte, 1), 1) << "the writer failed before its first save";
        close(started[0]);
        // Spreads the kill over 0 to 2999 microseconds; round 10, for example, waits 3970 % 3000 =
        // 970.
        std::this_thread::sleep_for(std::chrono::microseconds((round * 397) % 3000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // A normal exit means the writer failed or finished all its saves, and the file then says
        // nothing about a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed or ended before it was killed";
        QStringList texts;
        // The fallback absent makes a key missing from the file visible instead of reading as a
        // default.
        for (const SettingKey& key : {kShrinkLarge, kLoop, kSmallAction, kDelay, kBackColor})
            texts << QString::fromStdString(store.read(key.name, "absent"));
        EXPECT_TRUE(texts == firstTexts || texts == secondTexts) << texts.join(' ').toStdString();
        EXPECT_TRUE(readFile(path).startsWith("[Other]\nkeep=me\n"));
    }
    // Whatever new files the killed saves left beside it go with the settings.
    const auto filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    // Leftover temporaries are only counted, not failed on; the minus one leaves out the settings
    // file itself.
    std::printf("stray files left by the kills: %lld\n",
                static_cast<long long>(QDir(dir.path() + "/Ombrix").entryList(filter).size() - 1));
    // deleteApplication then has to take those leftovers along with the file and the folder.
    store.deleteApplication();
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/Ombrix"))
        << QDir(dir.path() + "/Ombrix").entryList(filter).join(' ').toStdString();
}

// The folder goes with the file and the temporary files of killed saves, but not when anything
// else is in it; what is not a regular file of ours stays, and a link's target is never touched.
TEST_F(IniStore, DeleteApplicationSweepsOnlyItsOwnStrayFiles) {
    const QString folder = dir.path() + "/Ombrix";
    const QString outside = dir.path() + "/outside";
    const struct {
        const char* what;
        std::function<bool()> plant;
        QStringList left;
    } cases[] = {
        {"a stray temporary", [&] { return QFile(folder + "/.Ombrix.conf.tmp-0123456789ab").open(QIODevice::WriteOnly); },
         {}},
        {"two strays and no settings file",
         [&] {
             QFile::remove(path);
             return QFile(folder + "/.Ombrix.conf.tmp-0123456789ab").open(QIODevice::WriteOnly) &&
                    QFile(folder + "/.Ombrix.conf.tmp-ffffffffffff").open(QIODevice::WriteOnly);
         },
         {}},
        {"a symlink named as a stray",
         [&] { return QFile::link(outside, folder + "/.Ombrix.conf.tmp-0123456789ab"); },
         {".Ombrix.conf.tmp-0123456789ab"}},
        {"a folder named as a stray", [&] { return QDir().mkpath(folder + "/.Ombrix.conf.tmp-0123456789ab"); },
         {".Ombrix.conf.tmp-0123456789ab"}},
        {"another program's file",
         [&] { return QFile(folder + "/.other.conf.tmp-0123456789ab").open(QIODevice::WriteOnly); },
         {".other.conf.tmp-0123456789ab"}},
    };
    const auto filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    // Each case saves first, so the settings file exists, then plants its entries and deletes. The
    // folder must exist afterwards exactly when left is not empty.
    for (const auto& c : cases) {
        // Rewritten every case and read back after the delete, so a link planted under a stray's
        // name proves its target untouched.
        writeFile(outside, "keep");
        saveSetting(store, kLoop, 0);
        ASSERT_TRUE(c.plant()) << c.what;
        store.deleteApplication();
        EXPECT_EQ(QDir(folder).entryList(filter), c.left) << c.what;
        EXPECT_EQ(QFileInfo::exists(folder), !c.left.isEmpty()) << c.what;
        EXPECT_EQ(readFile(outside), "keep") << c.what;
        QDir(folder).removeRecursively();
    }
}

// Deleting removes a symlink itself, never its target, and refuses what is no file.
TEST_F(IniStore, DeleteApplicationRemovesOnlyAFileOrALink) {
    const QString target = dir.path() + "/elsewhere.conf";
    writeFile(target, "[Settings]\nLoop=0\n");
    QDir().mkpath(dir.path() + "/Ombrix");
    // The settings path itself is a link to a file outside the folder.
    ASSERT_TRUE(QFile::link(target, path));
    store.deleteApplication();
    EXPECT_EQ(describe(path), "absent");
    EXPECT_EQ(describe(target), "file:[Settings]\nLoop=0\n");

    const struct {
        const char* what;
        std::function<bool()> make;
    } refused[] = {
        {"a FIFO", [&] { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"a folder", [&] { return QDir().mkpath(path + "/inside"); }},
    };
    // A FIFO or a folder at the settings path stays exactly as it was, and deleteApplication
    // throws an error naming the path.
    for (const auto& c : refused) {
        QDir().mkpath(dir.path() + "/Ombrix");
        ASSERT_TRUE(c.make()) << c.what;
        const QByteArray before = describe(path);
        const AppError error = test::errorOf([&] { store.deleteApplication(); });
        EXPECT_NE(std::string(error.what()).find(path.toStdString()), std::string::npos) << c.what;
        EXPECT_EQ(describe(path), before) << c.what;
        QDir(dir.path() + "/Ombrix").removeRecursively();
    }
}

TEST_F(IniStore, AFailedSaveIsReported) {
    // A plain file where the folder should be: no user can write below it.
    writeFile(dir.path() + "/blocker", "x");
    // The folder for the settings file would have to be made under a regular file, so saveSetting
    // must throw AppError instead of failing quietly.
    IniSettingsStore blocked((dir.path() + "/blocker/Ombrix.conf").toStdString());
    EXPECT_THROW(saveSetting(blocked, kLoop, 1), AppError);
}

}  // namespace
}  // namespace ombrix
