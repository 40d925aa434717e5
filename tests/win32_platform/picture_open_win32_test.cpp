// A picture file that cannot be opened gets the number of its kind, as on Linux: gone, with
// its folder or without, is not found (53); one that exists and stays shut is refused (70).

#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "app_error.h"
#include "picture_file.h"
#include "temp_folder.h"
#include "utf8_text.h"

namespace ombrix {
namespace {

int errorNumberOfLoading(const std::string& path) {
    const std::atomic<bool> abandoned{false};
    FileIdentity identity;
    try {
        loadPictureFile(path, [](PixelSize natural) { return natural; }, abandoned, identity);
    } catch (const AppError& error) {
        return error.number();
    }
    return 0;
}

TEST(PictureOpenOnWindows, EachFailureGetsTheNumberOfItsKind) {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
    test::TempFolder folder;
    folder.folder("removed");
    folder.file("removed/a.bmp");
    std::filesystem::remove_all(std::filesystem::u8path(folder.path() + "removed"));
    folder.file("held.bmp");
    const std::u16string held = toUtf16(folder.path() + "held.bmp");
    // Opened with no sharing: every other open is refused while the handle lives.
    const HANDLE holder = CreateFileW(std::wstring(held.begin(), held.end()).c_str(), GENERIC_READ, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);

    struct Case {
        const char* name;
        int number;
    };
    const Case cases[] = {
        {"gone.bmp", ErrorNumber::kFileNotFound},
        {"removed/a.bmp", ErrorNumber::kFileNotFound},
        {"held.bmp", ErrorNumber::kPermissionDenied},
    };
    for (const Case& c : cases) EXPECT_EQ(errorNumberOfLoading(folder.path() + c.name), c.number) << c.name;
    CloseHandle(holder);
    CoUninitialize();
}

}  // namespace
}  // namespace ombrix
