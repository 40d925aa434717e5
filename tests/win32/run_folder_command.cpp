// Starts the folder command "View in Slideshow" for one folder as the shell does: reads the
// registered command line (the user's classes before the machine's), puts the folder in
// place of %1 and starts it unchanged, then waits and ends with the started program's exit
// code. Usage: run_folder_command FOLDER
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 100;
    // The shell's merged view of the classes: the user's own over the machine's (Wine's
    // HKEY_CLASSES_ROOT shows only the machine's).
    wchar_t command[4096] = {};
    DWORD size = sizeof command;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Classes\\Folder\\shell\\View in Slideshow\\command", nullptr,
                     RRF_RT_REG_SZ, nullptr, command, &size) != ERROR_SUCCESS) {
        size = sizeof command;
        if (RegGetValueW(HKEY_CLASSES_ROOT, L"Folder\\shell\\View in Slideshow\\command", nullptr, RRF_RT_REG_SZ,
                         nullptr, command, &size) != ERROR_SUCCESS)
            return 101;
    }
    std::wstring line = command;
    const std::size_t at = line.find(L"%1");
    if (at == std::wstring::npos) return 102;
    line.replace(at, 2, argv[1]);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 103;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 104;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
