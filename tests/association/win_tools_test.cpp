// OmbrixAttach and OmbrixDetach run for real against the Windows registry.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "options_values.h"
#include "registry_probe.h"
#include "registry_settings_store.h"

namespace ombrix {
namespace {

const std::string kCommandKey = "Folder\\shell\\View in Slideshow\\command";

std::string toolPath(const std::string& name) { return std::string(OMBRIX_TOOLS_DIR) + "/" + name + ".exe"; }

// Runs a tool; its exit code. Standard handles are passed on, so a failing tool reports on
// stderr instead of in a message box.
DWORD runTool(std::string command) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return 9999;
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 9999;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// The folder of the build's tools as Windows programs see it under Wine.
std::string toolsFolderAsSeen() {
    char full[MAX_PATH];
    GetFullPathNameA(OMBRIX_TOOLS_DIR, MAX_PATH, full, nullptr);
    return full;
}

// A copy of OmbrixAttach in `folder` (made as needed), run there.
DWORD attachFrom(const std::string& folder) {
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string copy = folder + (folder.back() == '\\' ? "" : "\\") + "OmbrixAttach.exe";
    if (!CopyFileA(toolPath("OmbrixAttach").c_str(), copy.c_str(), FALSE)) return 9998;
    const DWORD code = runTool(copy);
    DeleteFileA(copy.c_str());
    return code;
}

// Detach also deletes the settings as the viewer saved them, through the viewer's own store.
TEST(WindowsTools, AttachWritesTheFolderCommandAndDetachRemovesIt) {
    auto probe = makeProbe();
    RegistrySettingsStore viewerSettings;
    OptionsState state;
    state.smallAction = 2;
    saveOptions(viewerSettings, state);
    ASSERT_EQ(readSetting(viewerSettings, kSmallAction), 2);

    ASSERT_EQ(runTool(toolPath("OmbrixAttach")), 0U);
    EXPECT_EQ(probe->value(kCommandKey), toolsFolderAsSeen() + "\\Ombrix.exe \"%1\"");

    ASSERT_EQ(runTool(toolPath("OmbrixDetach")), 0U);
    EXPECT_FALSE(probe->exists("Folder\\shell\\View in Slideshow"));
    HKEY gone = nullptr;
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Ombrix", 0, KEY_READ, &gone), ERROR_SUCCESS)
        << "the viewer's settings are deleted";
    EXPECT_EQ(readSetting(viewerSettings, kSmallAction), 0);

    EXPECT_EQ(runTool(toolPath("OmbrixDetach")), 1U) << "a second run reports 255 Key Doesn't Exist";
}

// Detach removes the Folder and Folder\shell keys that attach made once they are empty; a key
// that was there before (even an empty one), or that holds anything else, stays.
TEST(WindowsTools, DetachRemovesOnlyTheEmptyKeysAttachMade) {
    const auto makeKey = [](const std::string& path, const char* value) {
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, ("Software\\Classes\\" + path).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                            nullptr, &key, nullptr) != ERROR_SUCCESS)
            return false;
        const bool written = value == nullptr || RegSetValueExA(key, nullptr, 0, REG_SZ,
                                                                reinterpret_cast<const BYTE*>(value),
                                                                static_cast<DWORD>(std::strlen(value) + 1)) == 0;
        RegCloseKey(key);
        return written;
    };
    const struct {
        const char* what;
        const char* key;    // made by someone else before attach, or none
        const char* value;  // its default value, or none
        bool folderRemains;
        bool shellRemains;
    } cases[] = {
        {"no folder classes of the user's", nullptr, nullptr, false, false},
        {"an empty Folder\\shell made before", "Folder\\shell", nullptr, true, true},
        {"an empty Folder made before", "Folder", nullptr, true, false},
        {"a Folder with a value", "Folder", "Folder", true, false},
        {"another program's verb", "Folder\\shell\\Other\\command", "other.exe \"%1\"", true, true},
    };
    auto probe = makeProbe();
    for (const auto& c : cases) {
        RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Classes\\Folder");
        if (c.key) {
            ASSERT_TRUE(makeKey(c.key, c.value)) << c.what;
        }
        ASSERT_EQ(runTool(toolPath("OmbrixAttach")), 0U) << c.what;
        ASSERT_EQ(runTool(toolPath("OmbrixDetach")), 0U) << c.what;
        EXPECT_FALSE(probe->exists("Folder\\shell\\View in Slideshow")) << c.what;
        EXPECT_EQ(probe->exists("Folder\\shell"), c.shellRemains) << c.what;
        EXPECT_EQ(probe->exists("Folder"), c.folderRemains) << c.what;
        if (c.value) {
            EXPECT_EQ(probe->value(c.key), c.value) << c.what;
        }
    }
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Classes\\Folder");
}

TEST(WindowsTools, TheProgramPathIsQuotedWhenTheFolderHoldsABlank) {
    auto probe = makeProbe();
    ASSERT_EQ(attachFrom("C:\\Ombrix Tools"), 0U);
    EXPECT_EQ(probe->value(kCommandKey), "\"C:\\Ombrix Tools\\Ombrix.exe\" \"%1\"");
    ASSERT_EQ(attachFrom("C:\\"), 0U);
    EXPECT_EQ(probe->value(kCommandKey), "C:\\Ombrix.exe \"%1\"") << "the last run wins; a root keeps one backslash";
    ASSERT_EQ(runTool(toolPath("OmbrixDetach")), 0U);
}

}  // namespace
}  // namespace ombrix
