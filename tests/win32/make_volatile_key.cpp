// Creates a volatile key under HKEY_CURRENT_USER: the registry refuses any lasting key below
// it, a refusal Wine enforces as Windows does. Usage: make_volatile_key PATH
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 100;
    HKEY key = nullptr;
    const LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, argv[1], 0, nullptr, REG_OPTION_VOLATILE,
                                           KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) return 1;
    RegCloseKey(key);
    return 0;
}
