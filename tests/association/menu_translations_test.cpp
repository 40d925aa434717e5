// The published menu names in German and French, read from each menu file by GLib's key-file
// parser with its locale lookup, as file managers read them; English where no language fits.
#include <glib.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "desktop_publisher.h"

namespace ombrix {
namespace {

struct MenuFile {
    const char* folder;
    const char* group;
};

// The localized name GLib gives for `locale` ("C" for none), or a "!" line naming what failed.
std::string shownName(const std::string& text, const char* group, const char* locale) {
    std::unique_ptr<GKeyFile, decltype(&g_key_file_free)> file(g_key_file_new(), g_key_file_free);
    if (!g_key_file_load_from_data(file.get(), text.c_str(), text.size(), G_KEY_FILE_KEEP_TRANSLATIONS, nullptr))
        return "! not a key file";
    std::unique_ptr<gchar, decltype(&g_free)> name(
        g_key_file_get_locale_string(file.get(), group, "Name", locale, nullptr), g_free);
    return name ? name.get() : "! no Name";
}

TEST(MenuTranslations, EveryMenuFileNamesTheCommandInGermanAndFrench) {
    MemoryRegistry registry;
    registry.writeDefaultValue("Folder\\shell\\View in Slideshow\\command", "\"/opt/Ombrix\" \"%1\"");
    const MenuFile menus[] = {{"kio/servicemenus/", "Desktop Action ombrixVerb"},
                              {"kservices5/ServiceMenus/", "Desktop Action ombrixVerb"},
                              {"file-manager/actions/", "Desktop Entry"},
                              {"file-manager/actions/", "X-Action-Profile folder"},
                              {"nemo/actions/", "Nemo Action"}};
    const std::pair<const char*, const char*> names[] = {{"de_DE", "Als Diashow anzeigen"},
                                                         {"fr_CA", "Afficher en diaporama"},
                                                         {"C", "View in Slideshow"},
                                                         {"es_ES", "View in Slideshow"}};
    const Publication publication = publishFolderVerbs(registry);
    for (const MenuFile& menu : menus) {
        bool found = false;
        for (const PublishedFile& file : publication.files) {
            if (file.relativePath.rfind(menu.folder, 0) != 0) continue;
            found = true;
            for (const auto& [locale, name] : names)
                EXPECT_EQ(shownName(file.content, menu.group, locale), name) << file.relativePath << " " << locale;
        }
        EXPECT_TRUE(found) << menu.folder;
    }
}

// A verb nobody translated is published with its one name only.
TEST(MenuTranslations, AnUntranslatedVerbKeepsItsOneName) {
    MemoryRegistry registry;
    registry.writeDefaultValue("Folder\\shell\\Open Here\\command", "\"/opt/Ombrix\" \"%1\"");
    for (const PublishedFile& file : publishFolderVerbs(registry).files)
        EXPECT_EQ(file.content.find("Name["), std::string::npos) << file.relativePath;
}

}  // namespace
}  // namespace ombrix
