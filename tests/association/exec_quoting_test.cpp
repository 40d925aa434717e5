/*
 * Checks the quoting helpers used to publish a command. desktopExecWord and desktopExec write
 * desktop-entry Exec text, and shellWord and shellCommand write shell text. splitCommandLine
 * splits a stored command into words, and keyFileString escapes a value for a key file. Each
 * helper gives nullopt when its input cannot be expressed.
 */
#include <gtest/gtest.h>

#include "exec_quoting.h"

namespace ombrix {
namespace {

TEST(ExecQuoting, DesktopEntryWordsFollowTheQuotingAndEscapeRules) {
    struct Case {
        const char* word;
        const char* stored;
    };
    const Case cases[] = {
        {"/opt/ombrix/Ombrix", "/opt/ombrix/Ombrix"},
        {"/opt/my apps/Ombrix", "\"/opt/my apps/Ombrix\""},
        {"/opt/a\"b/Ombrix", "\"/opt/a\\\\\"b/Ombrix\""},
        {"/opt/$HOME/Ombrix", "\"/opt/\\\\$HOME/Ombrix\""},
        {"/opt/`id`/Ombrix", "\"/opt/\\\\`id\\\\`/Ombrix\""},
        {"/opt/a\\b/Ombrix", "\"/opt/a\\\\\\\\b/Ombrix\""},
        {"/opt/it's/Ombrix", "\"/opt/it's/Ombrix\""},
        {"/opt/a;b|c&d/Ombrix", "\"/opt/a;b|c&d/Ombrix\""},
        {"50%", "50%%"},
        {"", "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(desktopExecWord(c.word), c.stored) << c.word;
    // A line break or a tab cannot be stored in a word at all.
    EXPECT_EQ(desktopExecWord("/opt/line\nbreak"), std::nullopt);
    EXPECT_EQ(desktopExecWord("/opt/tab\there"), std::nullopt);
}

TEST(ExecQuoting, ShellWordsAreSingleQuoted) {
    EXPECT_EQ(shellWord("/opt/my apps/Ombrix"), "'/opt/my apps/Ombrix'");
    // A single quote closes the quoted run, is written as \', and opens a new run. Nothing else is
    // special inside single quotes.
    EXPECT_EQ(shellWord("it's $(id) `x`"), "'it'\\''s $(id) `x`'");
    EXPECT_EQ(shellWord("a\nb"), std::nullopt);
}

TEST(ExecQuoting, CommandLinesSplitAtBlanksOutsideQuotes) {
    using Words = std::vector<std::string>;
    // Quotes group words and are dropped from them. A run of blanks splits only once, an empty
    // quoted pair is still a word, and an unclosed quote gives nullopt.
    EXPECT_EQ(splitCommandLine("/opt/ombrix/Ombrix \"%1\""), (Words{"/opt/ombrix/Ombrix", "%1"}));
    EXPECT_EQ(splitCommandLine("\"/opt/my apps/Ombrix\" \"%1\""), (Words{"/opt/my apps/Ombrix", "%1"}));
    EXPECT_EQ(splitCommandLine("a  b"), (Words{"a", "b"}));
    EXPECT_EQ(splitCommandLine("\"\""), (Words{""}));
    EXPECT_EQ(splitCommandLine("\"unbalanced"), std::nullopt);
}

TEST(ExecQuoting, WholeCommandsKeepTheFolderAsOneArgument) {
    const std::vector<std::string> words{"/opt/my apps/Ombrix", "%1"};
    // The "%1" word is replaced by the given field code or shell argument, and the program word is
    // quoted for its target.
    EXPECT_EQ(desktopExec(words, "%f"), "\"/opt/my apps/Ombrix\" %f");
    EXPECT_EQ(shellCommand(words, "\"$1\""), "'/opt/my apps/Ombrix' \"$1\"");
}

TEST(ExecQuoting, CommandsThatCannotBeExpressedAreRefused) {
    using Words = std::vector<std::string>;
    const Words refused[] = {
        {"/opt/50%/Ombrix", "%1"},   // gio refuses %% in a program path
        {"/opt/Ombrix", "--dir=%1"},  // a field code cannot stand inside a word
        {"/opt/new\nline/Ombrix", "%1"},
        {},
    };
    // The empty word list has no program word, so it is refused as well.
    for (const auto& words : refused) {
        EXPECT_EQ(desktopExec(words, "%f"), std::nullopt);
        EXPECT_EQ(shellCommand(words, "\"$1\""), std::nullopt);
    }
}

TEST(ExecQuoting, KeyFileStringsDoubleBackslashes) {
    // Each backslash is doubled, and a line break still refuses the whole value.
    EXPECT_EQ(keyFileString("'a\\b' %F"), "'a\\\\b' %F");
    EXPECT_EQ(keyFileString("two\nlines"), std::nullopt);
}

}  // namespace
}  // namespace ombrix
