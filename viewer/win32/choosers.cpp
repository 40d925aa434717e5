/*
 * Wraps the shell's folder dialog and the colour dialog. BrowseForFolder passes its starting
 * folder through a file-level string that the callback reads when the dialog is ready, so calls
 * must not overlap. PickColor lends the colour dialog a zeroed 16-entry block for custom colours
 * and frees it before returning.
 */
#include "choosers.h"

#include <commdlg.h>
#include <shlobj.h>

#include "options_values.h"
#include "wide_text.h"

namespace ombrix {

namespace {

// Read by the callback once the dialog is ready; the dialog's application data stays 0.
std::wstring sInitialDir;

int CALLBACK BrowseCallbackProc(HWND dialog, UINT message, LPARAM /*parameter*/, LPARAM /*data*/) {
    // With TRUE, BFFM_SETSELECTIONW takes a path string rather than an item list. An empty start
    // folder leaves the dialog's own default selection.
    if (message == BFFM_INITIALIZED && !sInitialDir.empty())
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(sInitialDir.c_str()));
    return 0;
}

}  // namespace

// The wide forms, so that a folder name outside the ANSI code page reaches the scan intact.
std::string BrowseForFolder(const std::string& initialFolder, HWND owner, const std::wstring& prompt) {
    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.pidlRoot = nullptr;
    info.pszDisplayName = displayName;
    info.lpszTitle = prompt.empty() ? nullptr : prompt.c_str();
    // Only folders in the file system can be confirmed.
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    info.lpfn = BrowseCallbackProc;
    info.lParam = 0;
    sInitialDir = toWide(initialFolder);

    PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info);
    // A null item list means the dialog was cancelled.
    if (!list) return {};
    wchar_t path[MAX_PATH] = {};
    std::string result;
    // Fails for an item with no file-system path, and the result then stays empty.
    if (SHGetPathFromIDListW(list, path)) result = toUtf8(path);
    // The shell allocates the item list with the COM allocator, so it is freed the same way.
    CoTaskMemFree(list);
    return result;
}

std::int32_t PickColor(HWND owner, std::int32_t initialColour) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16 * sizeof(COLORREF));
    auto* custom = static_cast<COLORREF*>(GlobalLock(block));
    CHOOSECOLORW choice{};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = owner;
    choice.rgbResult = static_cast<COLORREF>(initialColour);
    choice.lpCustColors = custom;
    // CC_RGBINIT starts the dialog on rgbResult, and CC_FULLOPEN opens the custom-colour part at
    // once.
    choice.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    const std::int32_t result =
        ChooseColorW(&choice) ? static_cast<std::int32_t>(choice.rgbResult) : kColourCancelled;
    GlobalUnlock(block);
    GlobalFree(block);
    return result;
}

}  // namespace ombrix
