#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "picture_preparer.h"
#include "user_texts.h"
#include "wide_text.h"

namespace ombrix {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;

// Writes `bytes` as the whole of `path`, replacing what it held.
void writeFile(const std::string& path, const std::string& bytes) {
    const HANDLE file =
        CreateFileW(toWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    CloseHandle(file);
}

// A solid 24-bit BMP of `width` x `height` in `colour` (0xRRGGBB).
void writeBmp(const std::string& path, int width, int height, std::uint32_t colour) {
    const int rowBytes = (width * 3 + 3) & ~3;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
    std::string bytes(54 + pixelBytes, '\0');
    const auto put = [&bytes](std::size_t at, std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, 54 + pixelBytes, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    put(22, static_cast<std::uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, pixelBytes, 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) put(54 + std::size_t(y) * rowBytes + std::size_t(x) * 3, colour, 3);
    writeFile(path, bytes);
}

// A folder of the test's own under the temporary folder, removed with what it holds.
class TempFolder {
public:
    TempFolder() {
        wchar_t base[MAX_PATH];
        GetTempPathW(MAX_PATH, base);
        path_ = toUtf8(base) + "ombrix-preparer-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryW(toWide(path_).c_str(), nullptr);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        for (const std::string& path : made_) DeleteFileW(toWide(path).c_str());
        RemoveDirectoryW(toWide(path_).c_str());
    }
    // The path of `name` in the folder, removed with it.
    std::string file(const std::string& name) {
        made_.push_back(path_ + "\\" + name);
        return made_.back();
    }

private:
    std::string path_;
    std::vector<std::string> made_;
};

// A preparer whose decodes tell a window of the test's own, which waits for them.
class PreparerTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        preparer_.attach(window_);
    }
    void TearDown() override {
        preparer_.cancel();
        DestroyWindow(window_);
    }

    // The number of the decode at hand once it has ended; the messages of decodes abandoned
    // before it are passed over.
    WPARAM waitForEnd() {
        MSG message{};
        do {
            if (GetMessageW(&message, window_, kPictureDecodedMessage, kPictureDecodedMessage) <= 0) {
                ADD_FAILURE() << "the message queue failed";
                return 0;
            }
        } while (!preparer_.endOf(message.wParam));
        return message.wParam;
    }

    static FitValues fit() { return {1024, 768, 15, 15, {{1, std::nullopt}, {0, std::nullopt}}}; }

    TempFolder folder_;
    HWND window_ = nullptr;
    PicturePreparer preparer_;
};

// A picture at its own size keeps its pixels: the decode is the file's.
std::uint32_t middlePixel(const DecodedPicture& decoded) {
    return decoded.picture.pixels.at(decoded.picture.pixels.size() / 2);
}

TEST_F(PreparerTest, APreparedPictureIsGivenOnlyForItsPathItsFitAndTheFileAsItIsNow) {
    const std::string path = folder_.file("b.bmp");
    const std::string other = folder_.file("other.bmp");
    const std::string replacement = folder_.file("new.bmp");
    writeBmp(other, 8, 8, 0x00FF00);
    const auto laterWrite = [path] {
        const HANDLE file = CreateFileW(toWide(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
        FILETIME written{};
        GetFileTime(file, nullptr, nullptr, &written);
        // A second later.
        const std::uint64_t later = ((std::uint64_t{written.dwHighDateTime} << 32) | written.dwLowDateTime) + 10'000'000;
        written = {static_cast<DWORD>(later), static_cast<DWORD>(later >> 32)};
        EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
        CloseHandle(file);
    };
    FitValues otherShrink = fit();
    otherShrink.settings.shrinkLarge.value = 0;
    FitValues otherScreen = fit();
    otherScreen.screenWidth = 800;
    FitValues unreadable = fit();
    unreadable.settings.smallAction.error = pictureError(path, "bad setting");
    // case: what happens between the end of the decode and the take, the fit asked for, what is given.
    struct Row {
        const char* what;
        std::function<void()> meanwhile;
        FitValues fitNow;
        bool given;
    };
    const Row rows[] = {
        {"nothing changed", [] {}, fit(), true},
        {"the shrink setting changed", [] {}, otherShrink, false},
        {"the screen changed", [] {}, otherScreen, false},
        {"a setting became unreadable", [] {}, unreadable, false},
        {"replaced by a rename over it",
         [&] {
             writeBmp(replacement, 40, 30, kBlue & 0xFFFFFF);
             ASSERT_TRUE(MoveFileExW(toWide(replacement).c_str(), toWide(path).c_str(), MOVEFILE_REPLACE_EXISTING));
         },
         fit(), false},
        {"rewritten in place at another size", [&] { writeBmp(path, 41, 30, kBlue & 0xFFFFFF); }, fit(), false},
        {"written again later, same size", laterWrite, fit(), false},
        {"removed", [&] { DeleteFileW(toWide(path).c_str()); }, fit(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        writeBmp(path, 40, 30, kRed & 0xFFFFFF);
        preparer_.prepare(path, fit());
        waitForEnd();
        row.meanwhile();
        // Another path's take neither gets nor uses up the decode.
        EXPECT_FALSE(preparer_.take(other, fit()));
        std::optional<DecodedPicture> taken = preparer_.take(path, row.fitNow);
        EXPECT_EQ(taken.has_value(), row.given);
        if (taken) {
            EXPECT_EQ(middlePixel(*taken), kRed);
        }
        // Used up either way.
        EXPECT_FALSE(preparer_.take(path, fit()));
        EXPECT_FALSE(preparer_.preparing(path, fit()));
    }
}

TEST_F(PreparerTest, ALoadWaitsOnlyForTheDecodeOfItsPathAndFit) {
    const std::string path = folder_.file("a.bmp");
    writeBmp(path, 40, 30, kRed & 0xFFFFFF);
    FitValues otherFit = fit();
    otherFit.settings.smallAction.value = 1;
    preparer_.prepare(path, fit());
    EXPECT_TRUE(preparer_.preparing(path, fit()));
    EXPECT_FALSE(preparer_.preparing(path, otherFit));
    EXPECT_FALSE(preparer_.preparing(folder_.file("b.bmp"), fit()));
    const WPARAM first = waitForEnd();
    EXPECT_TRUE(preparer_.preparing(path, fit())) << "an ended decode not yet taken is still the path's";
    PicturePreparer::Ended ended = preparer_.takeEnded(path, fit());
    EXPECT_EQ(ended.outcome, DecodeOutcome::kPicture);
    EXPECT_EQ(middlePixel(ended.decoded), kRed);
    EXPECT_FALSE(preparer_.endOf(first)) << "taken";

    // A decode started over another tells its end under a number of its own: the abandoned
    // one's, if it still comes, is not the decode at hand's.
    preparer_.prepare(path, fit());
    preparer_.prepare(path, otherFit);
    const WPARAM second = waitForEnd();
    EXPECT_NE(second, first);
    EXPECT_TRUE(preparer_.preparing(path, otherFit));
    preparer_.cancel();
    EXPECT_FALSE(preparer_.endOf(second));
    EXPECT_FALSE(preparer_.preparing(path, otherFit));
}

TEST_F(PreparerTest, AFailedDecodeIsNeverGivenAsAPictureAndCarriesItsReport) {
    const std::string path = folder_.file("damaged.bmp");
    writeFile(path, "BM not a picture at all");
    preparer_.prepare(path, fit());
    waitForEnd();
    EXPECT_FALSE(preparer_.take(path, fit()));

    preparer_.prepare(path, fit());
    waitForEnd();
    PicturePreparer::Ended ended = preparer_.takeEnded(path, fit());
    EXPECT_EQ(ended.outcome, DecodeOutcome::kFailed);
    ASSERT_TRUE(ended.decoded.error);
    EXPECT_NE(ended.decoded.error->report().find("damaged.bmp"), std::string::npos) << ended.decoded.error->report();
}

}  // namespace
}  // namespace ombrix
