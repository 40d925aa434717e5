// The published Nemo action as Nemo runs it: the key file read by GLib, the chosen folder
// put in place of %F the way Nemo does for Quote=double (in double quotes, `"` and `\`
// escaped), and the line split by GLib's shell parser; and its Dependencies list as Nemo
// reads it to hide the action once the program is gone.
#include <glib.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop_publisher.h"

namespace ombrix {
namespace {

std::string nemoActionText(const std::string& command) {
    MemoryRegistry registry;
    registry.writeDefaultValue("Folder\\shell\\View in Slideshow\\command", command);
    for (const PublishedFile& file : publishFolderVerbs(registry).files)
        if (file.relativePath.rfind("nemo/actions/", 0) == 0) return file.content;
    return {};
}

std::string nemoDoubleQuoted(const std::string& path) {
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// The argument vector Nemo starts for `folder`; one "!" entry naming what failed otherwise.
std::vector<std::string> nemoLaunch(const std::string& actionText, const std::string& folder) {
    std::unique_ptr<GKeyFile, decltype(&g_key_file_free)> file(g_key_file_new(), g_key_file_free);
    if (!g_key_file_load_from_data(file.get(), actionText.c_str(), actionText.size(), G_KEY_FILE_NONE, nullptr))
        return {"! not a key file"};
    std::unique_ptr<gchar, decltype(&g_free)> quote(g_key_file_get_string(file.get(), "Nemo Action", "Quote", nullptr),
                                                    g_free);
    if (!quote || std::string(quote.get()) != "double") return {"! no Quote=double"};
    std::unique_ptr<gchar, decltype(&g_free)> exec(g_key_file_get_string(file.get(), "Nemo Action", "Exec", nullptr),
                                                   g_free);
    if (!exec) return {"! no Exec"};
    std::string line = exec.get();
    const std::size_t token = line.find("%F");
    if (token == std::string::npos) return {"! no %F"};
    line.replace(token, 2, nemoDoubleQuoted(folder));
    gchar** argv = nullptr;
    if (!g_shell_parse_argv(line.c_str(), nullptr, &argv, nullptr)) return {"! GLib cannot parse: " + line};
    std::vector<std::string> words(argv, argv + g_strv_length(argv));
    g_strfreev(argv);
    return words;
}

TEST(NemoExec, TheChosenFolderReachesTheViewerAsOneArgument) {
    const std::vector<std::string> programs = {"/opt/ombrix/Ombrix", "/opt/my apps/Ombrix", "/opt/it's $(ours) & 日本/Ombrix"};
    const std::vector<std::string> folders = {
        "/home/me/Pictures",
        "/home/me/it's here",
        "/home/me/say \"cheese\"",
        "/home/me/two  blanks",
        "/home/me/$HOME and $(id) `id`",
        "/home/me/this & that; or | not",
        "/home/zoë/写真 ☀",
        "/home/me/back\\slash",
        "/home/me/'\"  $ & ö",
    };
    for (const std::string& program : programs) {
        const std::string text = nemoActionText("\"" + program + "\" \"%1\"");
        ASSERT_FALSE(text.empty()) << program;
        for (const std::string& folder : folders)
            EXPECT_EQ(nemoLaunch(text, folder), (std::vector<std::string>{program, folder})) << program << " | " << folder;
    }
}

// Nemo reads Dependencies as a string list; each item is a program found on PATH or an
// absolute path that must exist.
TEST(NemoExec, DependenciesNameTheProgramAlone) {
    for (const std::string program : {"/opt/ombrix/Ombrix", "/opt/my apps/Ombrix", "/opt/a;b\\c/Ombrix", "/opt/日本/Ombrix"}) {
        const std::string text = nemoActionText("\"" + program + "\" \"%1\"");
        std::unique_ptr<GKeyFile, decltype(&g_key_file_free)> file(g_key_file_new(), g_key_file_free);
        ASSERT_TRUE(g_key_file_load_from_data(file.get(), text.c_str(), text.size(), G_KEY_FILE_NONE, nullptr)) << program;
        gsize count = 0;
        gchar** items = g_key_file_get_string_list(file.get(), "Nemo Action", "Dependencies", &count, nullptr);
        ASSERT_NE(items, nullptr) << program;
        const std::vector<std::string> dependencies(items, items + count);
        g_strfreev(items);
        EXPECT_EQ(dependencies, std::vector<std::string>{program});
    }
}

}  // namespace
}  // namespace ombrix
