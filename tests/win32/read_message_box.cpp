// Reads a message box as the user sees it: waits until a shown dialog titled TITLE is up,
// writes its title and its text in UTF-8 on stdout (one line each), then presses its OK.
// Exit 0, or 1 when no such box came within a minute. Usage: read_message_box TITLE
#include <windows.h>

#include <string>

namespace {

constexpr int kMessageTextId = 0xFFFF;  // the static control that holds a message box's text
constexpr DWORD kPollMs = 50;
constexpr DWORD kPatienceMs = 60000;

std::string utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

std::wstring windowText(HWND window) {
    wchar_t text[4096] = {};
    GetWindowTextW(window, text, 4096);
    return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 100;
    HWND box = nullptr;
    for (DWORD waited = 0; waited < kPatienceMs; waited += kPollMs) {
        box = FindWindowW(L"#32770", argv[1]);
        if (box != nullptr && IsWindowVisible(box)) break;
        box = nullptr;
        Sleep(kPollMs);
    }
    if (box == nullptr) return 1;
    const std::string shown =
        utf8(windowText(box)) + "\n" + utf8(windowText(GetDlgItem(box, kMessageTextId))) + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), shown.data(), static_cast<DWORD>(shown.size()), &written, nullptr);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return 0;
}
