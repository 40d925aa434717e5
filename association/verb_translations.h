#pragma once
// The menu names a folder command carries in other languages, for the file managers whose
// menu files hold a name per language (Name[de]=...). The registry itself keeps one name.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ombrix {

// Each language code with the name of `verb` in it; none for a verb without translations.
inline std::vector<std::pair<std::string_view, std::string_view>> verbTranslations(std::string_view verb) {
    if (verb == "View in Slideshow") return {{"de", "Als Diashow anzeigen"}, {"fr", "Afficher en diaporama"}};
    return {};
}

// "<key>[<language>]=<name>\n" for each translation of `verb`.
inline std::string translatedKeys(std::string_view key, std::string_view verb) {
    std::string lines;
    for (const auto& [language, name] : verbTranslations(verb))
        lines += std::string(key) + "[" + std::string(language) + "]=" + std::string(name) + "\n";
    return lines;
}

}  // namespace ombrix
