// Prints what a program's resources tell Windows, as Windows reads them: the fixed and the
// text version information, and the manifest (resource 1) byte for byte.
// Usage: read_resources PROGRAM
#include <windows.h>

#include <string>
#include <vector>

namespace {

// Length -1 makes the count include the terminating null, so the string gets size - 1 bytes: L"ab"
// gives size 3, 2 bytes. Failure (0) or empty text (1) returns an empty string without a second
// call.
std::string utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// Looks only in the string table named 040904B0; an entry that is missing there or empty prints
// "(none)".
std::string versionText(std::vector<BYTE>& info, const wchar_t* name) {
    void* text = nullptr;
    UINT length = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    if (!VerQueryValueW(info.data(), path.c_str(), &text, &length) || length == 0) return "(none)";
    return utf8(static_cast<const wchar_t*>(text));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 100;
    std::string out;
    const DWORD size = GetFileVersionInfoSizeW(argv[1], nullptr);
    std::vector<BYTE> info(size);
    // A size of 0 means the file has no version resource or could not be read, and the program
    // exits with 1.
    if (size == 0 || !GetFileVersionInfoW(argv[1], 0, size, info.data())) return 1;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedLength = 0;
    if (!VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedLength)) return 2;
    out += "version " + std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
           std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." + std::to_string(HIWORD(fixed->dwFileVersionLS)) +
           "." + std::to_string(LOWORD(fixed->dwFileVersionLS)) + "\n";
    for (const wchar_t* name : {L"FileVersion", L"ProductVersion", L"OriginalFilename", L"FileDescription"})
        out += utf8(name) + " " + versionText(info, name) + "\n";

    // Loaded only as data and an image resource, so none of its code runs and its resources can
    // still be read.
    HMODULE program = LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (program == nullptr) return 3;
    HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    if (found == nullptr) return 4;
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(program, found)));
    // Copies exactly SizeofResource bytes rather than stopping at a null, so the manifest is
    // printed as stored.
    out += "manifest\n" + std::string(bytes, SizeofResource(program, found)) + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
    return 0;
}
