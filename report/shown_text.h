#pragma once
// The one place where a fixed English text of the core, a pattern or an error becomes the text
// the user reads: looked up in the catalogue of the user's language, the English unchanged
// where the catalogue has no entry (and always in the C locale).

#include <QString>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app_error.h"

namespace ombrix {

// The catalogue context of the core's texts.
inline constexpr char kCoreTextContext[] = "ombrix";

// `english` (UTF-8) as the user reads it.
QString shownText(std::string_view english);
// `pattern` translated, then each %1 .. %9 replaced in one pass by the matching argument; an
// argument that is itself a listed text (a fixed reason) is translated too, a path is not.
QString shownPattern(std::string_view pattern, const std::vector<std::string>& arguments);
// A count's text from a pattern whose translation may take a plural form for `count`; %1 is `count`.
QString shownCount(std::string_view pattern, int count);
// "Error 481: ..." as the message box and stderr show it, in the user's language.
QString shownError(const AppError& error);

// Every core text that the catalogues translate, as lupdate reads it from the list.
std::span<const char* const> listedCoreTexts();

}  // namespace ombrix
