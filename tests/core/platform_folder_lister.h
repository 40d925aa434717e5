#pragma once
// The platform's own folder listing, for the tests that scan real folders on either platform.

#ifdef _WIN32
#include "win32_folder_lister.h"
#else
#include "posix_folder_lister.h"
#endif

namespace ombrix::test {

#ifdef _WIN32
using PlatformFolderLister = Win32FolderLister;
#else
using PlatformFolderLister = PosixFolderLister;
#endif

}  // namespace ombrix::test
