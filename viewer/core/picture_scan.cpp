#include "picture_scan.h"

namespace ombrix {

PictureList scanPictures(const std::string& folder, const ScanOptions& /*options*/) { return FindPictures(folder); }

std::size_t countOtherFormats(const std::string& /*folder*/, const ScanOptions& /*options*/) { return 0; }

}  // namespace ombrix
