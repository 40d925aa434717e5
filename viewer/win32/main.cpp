// The Windows viewer's entry point: one instance per user session, the folder from the
// command line, start-up, then the message loop.

#include <objbase.h>
#include <windows.h>

#include <memory>
#include <string>

#include "command_line.h"
#include "error_report.h"
#include "extras_dialog.h"
#include "main_window.h"
#include "registry_settings_store.h"
#include "user_texts.h"
#include "wide_text.h"
#include "win32_folder_lister.h"

namespace {

// The argument text after the program's own name, as the shell passes it: the name ends at
// its closing quote when it starts with one, else at the first blank; blanks after it go.
std::wstring argumentText(const wchar_t* commandLine) {
    const wchar_t* at = commandLine;
    if (*at == L'"') {
        ++at;
        while (*at && *at != L'"') ++at;
        if (*at) ++at;
    } else {
        while (*at && *at != L' ' && *at != L'\t') ++at;
    }
    while (*at == L' ' || *at == L'\t') ++at;
    return at;
}

// Keys typed while a button of the bar holds the focus reach the show first (key preview).
void previewKeys(MSG& message, HWND main) {
    const bool key = message.message == WM_CHAR || message.message == WM_KEYDOWN || message.message == WM_KEYUP;
    if (key && message.hwnd != main && IsChild(main, message.hwnd)) message.hwnd = main;
}

int runShow(const std::string& commandLine) {
    ombrix::RegistrySettingsStore settings;
    ombrix::MainWindow window(settings, std::make_shared<const ombrix::Win32FolderLister>());
    window.Load(commandLine);
    if (const auto code = window.exitCode()) return *code;
    window.showOverScreen();
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        previewKeys(message, window.window());
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (const auto code = window.exitCode()) return *code;
    return static_cast<int>(message.wParam);
}

int reportedFailure(const ombrix::AppError& error) {
    ombrix::reportErrors(std::string(ombrix::kProgramName), {error}, ombrix::ErrorBox::kWherePossible);
    return ombrix::kExitOnError;
}

// The extras dialog alone: no show and no single-instance mutex, since a running show reads
// the keys afresh at each use. 0 after OK or Cancel; a failed read or save is reported.
int runExtras() {
    try {
        ombrix::RegistrySettingsStore settings;
        ombrix::runExtrasDialog(settings);
    } catch (const ombrix::AppError& error) {
        return reportedFailure(error);
    }
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*arguments*/, int /*show*/) {
    const std::string commandLine = ombrix::toUtf8(argumentText(GetCommandLineW()));
    if (ombrix::asksForExtras({commandLine}, ombrix::isExistingFolder)) return runExtras();
    // Held until the process ends; the system closes it then, however the process ends.
    CreateMutexW(nullptr, TRUE, L"Local\\Ombrix.Viewer");
    if (GetLastError() == ERROR_ALREADY_EXISTS) return 0;
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return ombrix::kExitOnError;
    int code = 0;
    try {
        code = runShow(commandLine);
    } catch (const ombrix::AppError& error) {
        code = reportedFailure(error);
    }
    CoUninitialize();
    return code;
}
