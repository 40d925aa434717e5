#pragma once
// The two system dialogs: `BrowseForFolder` (the shell's folder dialog) and `PickColor`
// (the colour dialog).

#include <windows.h>

#include <cstdint>
#include <string>

namespace ombrix {

// The chosen folder's path (UTF-8), or "" when cancelled or the item has no file-system
// path. `initialFolder` is selected once the dialog is ready; an empty `prompt` shows none.
std::string BrowseForFolder(const std::string& initialFolder, HWND owner, const std::wstring& prompt);

// The colour confirmed with OK (0x00BBGGRR), or -1 for Cancel, Esc or the close box. The 16
// custom colours start black at every call and are dropped afterwards.
std::int32_t PickColor(HWND owner, std::int32_t initialColour);

}  // namespace ombrix
