#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "app_error.h"
#include "settings.h"

namespace ombrix {
namespace {

QString readFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

class IniStore : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.path() + "/Ombrix/Ombrix.conf";
    IniSettingsStore store{path};
};

TEST_F(IniStore, AnEmptyStoreReadsTheDefaults) {
    EXPECT_EQ(readSetting(store, kShrinkLarge), 1);
    EXPECT_EQ(readSetting(store, kLoop), 1);
    EXPECT_EQ(readSetting(store, kSmallAction), 0);
    EXPECT_EQ(readSetting(store, kDelay), 7000);
    EXPECT_EQ(readSetting(store, kBackColor), 0);
    EXPECT_FALSE(QFile::exists(path)) << "reading creates nothing";
}

TEST_F(IniStore, SavesDecimalTextsUnderTheSettingsGroup) {
    saveSetting(store, kDelay, 2500);
    saveSetting(store, kBackColor, 16711680);
    EXPECT_EQ(readFile(path), "[Settings]\nBackColor=16711680\nDelay=2500\n");
    EXPECT_EQ(readSetting(store, kDelay), 2500);
}

TEST_F(IniStore, SeesAChangeMadeByAnotherProgramAtTheNextRead) {
    saveSetting(store, kLoop, 0);
    EXPECT_EQ(readSetting(store, kLoop), 0);
    writeFile(path, "[Settings]\nLoop=5\n");
    // Another program's edit lands at another moment than ours (a file's time tells them apart).
    QFile edited(path);
    ASSERT_TRUE(edited.open(QIODevice::ReadWrite));
    edited.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    edited.close();
    EXPECT_EQ(readSetting(store, kLoop), 5);
}

TEST_F(IniStore, DeleteApplicationRemovesTheFileAndTheDefaultsReturn) {
    saveSetting(store, kSmallAction, 2);
    store.deleteApplication();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/Ombrix"));
    EXPECT_EQ(readSetting(store, kSmallAction), 0);
    EXPECT_NO_THROW(store.deleteApplication()) << "an absent entry is not a failure";
}

TEST_F(IniStore, ABadStoredTextEndsWithTheKeyNamed) {
    saveSetting(store, kDelay, 0);
    writeFile(path, "[Settings]\nDelay=soon\n");
    try {
        readSetting(store, kDelay);
        FAIL();
    } catch (const AppError& error) {
        EXPECT_EQ(error.number(), ErrorNumber::kTypeMismatch);
        EXPECT_NE(std::string(error.what()).find("Delay"), std::string::npos);
    }
}

TEST_F(IniStore, AFailedSaveIsReported) {
    // A plain file where the folder should be: no user can write below it.
    writeFile(dir.path() + "/blocker", "x");
    IniSettingsStore blocked(dir.path() + "/blocker/Ombrix.conf");
    EXPECT_THROW(saveSetting(blocked, kLoop, 1), AppError);
}

TEST(MemoryStore, ReadsSavesAndDeletes) {
    MemorySettingsStore store;
    EXPECT_EQ(readSetting(store, kDelay), 7000);
    saveSetting(store, kDelay, 0);
    EXPECT_EQ(readSetting(store, kDelay), 0);
    store.deleteApplication();
    EXPECT_EQ(readSetting(store, kDelay), 7000);
}

}  // namespace
}  // namespace ombrix
