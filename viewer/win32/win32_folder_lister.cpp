// The folder listing on Windows: FindFirstFileW, names converted from UTF-16 to UTF-8.

#include <windows.h>

#include "win32_folder_lister.h"
#include "long_path.h"
#include "utf8_text.h"

namespace ombrix {

namespace {

struct FindCloser {
    explicit FindCloser(HANDLE h) : handle(h) {}
    ~FindCloser() { FindClose(handle); }
    FindCloser(const FindCloser&) = delete;
    FindCloser& operator=(const FindCloser&) = delete;
    HANDLE handle;
};

// A symlink or junction to a folder carries both attributes; one to a file only the
// reparse point, and counts as a file.
EntryKind kindOf(DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return EntryKind::kNonFolder;
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ? EntryKind::kLinkedFolder : EntryKind::kFolder;
}

bool isDotOrDotDot(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

// The search pattern for `folder`, in the form every open of a listed file uses too.
std::wstring searchPattern(const std::string& folder) { return fileSystemPath(folder + "*"); }

}  // namespace

bool Win32FolderLister::list(const std::string& folder, const FolderVisitor& visit) const {
    const std::wstring pattern = searchPattern(folder);
    WIN32_FIND_DATAW found{};
    // The basic information leaves out the 8.3 names, which nothing here uses.
    const HANDLE handle = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH);
    if (handle == INVALID_HANDLE_VALUE) {
        // A drive's root has no "." entry: an empty one reports that nothing matched.
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    }
    const FindCloser closer(handle);
    std::string name;
    do {
        if (isDotOrDotDot(found.cFileName)) continue;
        const std::wstring_view own(found.cFileName);
        name = fromUtf16(std::u16string(own.begin(), own.end()));
        visit({name, kindOf(found.dwFileAttributes)});
    } while (FindNextFileW(handle, &found));
    return true;
}

// A folder's size is not kept on Windows file systems; the listing grows as it goes.
std::size_t Win32FolderLister::bytesHint(const std::string&) const { return 0; }

}  // namespace ombrix
