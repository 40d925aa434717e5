/*
 * Tests how a raw command line becomes the folder to show, and when it asks for help, version or
 * extras instead. A name that exists is taken as it stands; otherwise a quote anywhere drops the
 * first and last characters, and the platform's separator is appended unless one already ends the
 * folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"

namespace ombrix {
namespace {

// Every path reports as absent, so the quote rule always applies.
const auto kNoFolderExists = [](const std::string&) { return false; };

struct Case {
    const char* text;
    const char* folder;
};

TEST(CommandLine, QuoteRuleAndTrailingSeparator) {
    // "/My \"Pics\"" holds a quote, so its first and last characters go, leaving My "Pics before
    // the / is added. A lone quote loses itself, and the empty folder that is left becomes /.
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
    for (const auto& c : cases)
        EXPECT_EQ(folderFromCommandLine(c.text, kNoFolderExists, kPosixSeparators), c.folder) << c.text;
}

// Windows folders end in a backslash, which the messages naming files then show; a folder
// already ending in either separator keeps it.
TEST(CommandLine, TheSeparatorAppendedIsThePlatformsOwn) {
    struct SeparatorCase {
        const char* label;
        const char* folder;
        FolderSeparators separators;
        const char* settled;
    };
    // Under POSIX a backslash is just a name character, so / is still appended. Under Windows
    // either separator counts as an ending, and an empty folder becomes a lone backslash.
    const SeparatorCase cases[] = {
        {"posix, bare", "/pics", kPosixSeparators, "/pics/"},
        {"posix, ends in /", "/pics/", kPosixSeparators, "/pics/"},
        {"posix, a backslash is part of a name", "/pics\\", kPosixSeparators, "/pics\\/"},
        {"windows, bare", "Z:\\pics\\broken", kWindowsSeparators, "Z:\\pics\\broken\\"},
        {"windows, ends in a backslash", "C:\\pics\\", kWindowsSeparators, "C:\\pics\\"},
        {"windows, ends in /", "C:/pics/", kWindowsSeparators, "C:/pics/"},
        {"windows, a drive's root", "C:\\", kWindowsSeparators, "C:\\"},
        {"windows, empty", "", kWindowsSeparators, "\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(withTrailingSeparator(c.folder, c.separators), c.settled);
    }
    // The quote rule runs first; then the Windows separator is added to what is left.
    EXPECT_EQ(folderFromCommandLine("\"Z:\\pics\\broken\"", kNoFolderExists, kWindowsSeparators), "Z:\\pics\\broken\\");
}

TEST(CommandLine, AnExistingFolderWhoseNameHoldsAQuoteIsTakenAsItStands) {
    // Only this exact path exists, so its quotes survive, while /home/u/other still goes through
    // the quote rule.
    const auto exists = [](const std::string& path) { return path == "/home/u/My \"best\" pics"; };
    EXPECT_EQ(folderFromCommandLine("/home/u/My \"best\" pics", exists, kPosixSeparators), "/home/u/My \"best\" pics/");
    EXPECT_EQ(folderFromCommandLine("\"/home/u/other\"", exists, kPosixSeparators), "/home/u/other/");
}

TEST(CommandLine, ArgumentsAreJoinedByOneBlank) {
    EXPECT_EQ(commandLineText({}), "");
    EXPECT_EQ(commandLineText({"/home/u/My"}), "/home/u/My");
    EXPECT_EQ(commandLineText({"/home/u/My", "Pics"}), "/home/u/My Pics");
    // An empty argument still gets its blank: "" and "x" give " x", and nothing is trimmed.
    EXPECT_EQ(commandLineText({"", "x"}), " x");
}

TEST(CommandLine, HelpAndVersionOnlyAsTheWholeCommandLineAndWhenNoSuchFolderExists) {
    struct InfoCase {
        std::vector<std::string> arguments;
        const char* existingFolder;
        const char* startOfText;  // nullptr: the arguments name a folder to show
    };
    // A folder with the word's exact name wins over the info text, but an existing -h does not
    // stop --help. Two arguments, other letter case, a single dash, or quotes around the word all
    // name a folder instead.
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
        // "9.8" is the version that the version text reports.
        const auto text = requestedInfoText(c.arguments, exists, "9.8");
        const std::string shown = commandLineText(c.arguments);
        if (!c.startOfText) {
            EXPECT_FALSE(text) << shown;
            continue;
        }
        ASSERT_TRUE(text) << shown;
        // Only the start of the text is fixed, so the rest of the help can change without breaking
        // the test.
        EXPECT_TRUE(text->starts_with(c.startOfText)) << shown << ": " << *text;
    }
}

TEST(CommandLine, ExtrasOnlyAsTheWholeCommandLineAndWhenNoSuchFolderExists) {
    struct ExtrasCase {
        std::vector<std::string> arguments;
        const char* existingFolder;
        bool asks;
    };
    const ExtrasCase cases[] = {
        {{"--extras"}, "", true},
        {{"--extras"}, "--extras", false},
        {{"--extras"}, "--help", true},
        {{"--extras", "x"}, "", false},
        {{"/pics", "--extras"}, "", false},
        {{"--EXTRAS"}, "", false},
        {{"\"--extras\""}, "", false},
        {{}, "", false},
    };
    for (const auto& c : cases) {
        const auto exists = [&](const std::string& path) { return path == c.existingFolder; };
        // The rule is the same as for the info words: --extras counts only when alone and when no
        // folder has that name.
        EXPECT_EQ(asksForExtras(c.arguments, exists), c.asks) << commandLineText(c.arguments);
        EXPECT_FALSE(requestedInfoText(c.arguments, exists, "9.8")) << "no info text for the extras";
    }
    const auto none = [](const std::string&) { return false; };
    // The help names the option with two leading blanks and one trailing blank.
    EXPECT_NE(requestedInfoText({"--help"}, none, "9.8")->find("  --extras "), std::string::npos)
        << "the help lists the option";
}

}  // namespace
}  // namespace ombrix
