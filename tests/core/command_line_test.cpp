#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"

namespace ombrix {
namespace {

const auto kNoFolderExists = [](const std::string&) { return false; };

struct Case {
    const char* text;
    const char* folder;
};

TEST(CommandLine, QuoteRuleAndTrailingSeparator) {
    const Case cases[] = {
        {"\"/pics\"", "/pics/"},
        {"/pics", "/pics/"},
        {"/pics/", "/pics/"},
        {"\"/pics/\"", "/pics/"},
        {"/My \"Pics\"", "My \"Pics/"},  // a quote anywhere drops both end characters, whatever they are
        {"\"\"", "/"},
        {"\"", "/"},                      // a lone quote: nothing is left
        {"\"/fotos/\xc3\xa9t\xc3\xa9\"", "/fotos/\xc3\xa9t\xc3\xa9/"},
        {"\xc3\xa9/a\"b\xc3\xa9", "/a\"b/"},  // whole UTF-8 characters are dropped at the ends
        {"-style", "-style/"},
        {"/with blanks/in it", "/with blanks/in it/"},
    };
    for (const auto& c : cases) EXPECT_EQ(folderFromCommandLine(c.text, kNoFolderExists), c.folder) << c.text;
}

TEST(CommandLine, AnExistingFolderWhoseNameHoldsAQuoteIsTakenAsItStands) {
    const auto exists = [](const std::string& path) { return path == "/home/u/My \"best\" pics"; };
    EXPECT_EQ(folderFromCommandLine("/home/u/My \"best\" pics", exists), "/home/u/My \"best\" pics/");
    EXPECT_EQ(folderFromCommandLine("\"/home/u/other\"", exists), "/home/u/other/");
}

TEST(CommandLine, ArgumentsAreJoinedByOneBlank) {
    EXPECT_EQ(commandLineText({}), "");
    EXPECT_EQ(commandLineText({"/home/u/My"}), "/home/u/My");
    EXPECT_EQ(commandLineText({"/home/u/My", "Pics"}), "/home/u/My Pics");
    EXPECT_EQ(commandLineText({"", "x"}), " x");
}

TEST(CommandLine, HelpAndVersionOnlyAsTheWholeCommandLineAndWhenNoSuchFolderExists) {
    struct InfoCase {
        std::vector<std::string> arguments;
        const char* existingFolder;
        const char* startOfText;  // nullptr: the arguments name a folder to show
    };
    const InfoCase cases[] = {
        {{"--help"}, "", "Usage: Ombrix [FOLDER]\n"},
        {{"-h"}, "", "Usage: Ombrix [FOLDER]\n"},
        {{"--version"}, "", "Ombrix 9.8\n"},
        {{"--help"}, "--help", nullptr},
        {{"-h"}, "-h", nullptr},
        {{"--version"}, "--version", nullptr},
        {{"--help"}, "-h", "Usage: Ombrix [FOLDER]\n"},
        {{"--help", "x"}, "", nullptr},
        {{"/pics", "--help"}, "", nullptr},
        {{"--help", ""}, "", nullptr},
        {{"-help"}, "", nullptr},
        {{"--HELP"}, "", nullptr},
        {{"-V"}, "", nullptr},
        {{"\"--help\""}, "", nullptr},
        {{}, "", nullptr},
    };
    for (const auto& c : cases) {
        const auto exists = [&](const std::string& path) { return path == c.existingFolder; };
        const auto text = requestedInfoText(c.arguments, exists, "9.8");
        const std::string shown = commandLineText(c.arguments);
        if (!c.startOfText) {
            EXPECT_FALSE(text) << shown;
            continue;
        }
        ASSERT_TRUE(text) << shown;
        EXPECT_TRUE(text->starts_with(c.startOfText)) << shown << ": " << *text;
    }
}

}  // namespace
}  // namespace ombrix
