/*
 * Checks attachCommandLine and isValidUtf8. attachCommandLine joins a folder, a separator and a
 * program into a command that ends in a quoted "%1", and puts quotes around the program path only
 * when it holds a blank. isValidUtf8 must accept the well-formed folder names and refuse the
 * malformed ones.
 */
#include <gtest/gtest.h>

#include "attach_command.h"

namespace ombrix {
namespace {

TEST(AttachCommand, TheBlankRule) {
    struct Case {
        const char* folder;
        char separator;
        const char* program;
        const char* command;
    };
    // A folder that already ends in the separator gets no second one: "C:\" plus Ombrix.exe gives
    // C:\Ombrix.exe, and "/" gives /Ombrix.
    const Case cases[] = {
        {"C:\\Tools\\Gallery", '\\', "Ombrix.exe", "C:\\Tools\\Gallery\\Ombrix.exe \"%1\""},
        {"C:\\Program Files\\Gallery", '\\', "Ombrix.exe", "\"C:\\Program Files\\Gallery\\Ombrix.exe\" \"%1\""},
        {"C:\\", '\\', "Ombrix.exe", "C:\\Ombrix.exe \"%1\""},
        {"/opt/ombrix", '/', "Ombrix", "/opt/ombrix/Ombrix \"%1\""},
        {"/opt/my apps", '/', "Ombrix", "\"/opt/my apps/Ombrix\" \"%1\""},
        {"/", '/', "Ombrix", "/Ombrix \"%1\""},
    };
    for (const auto& c : cases) EXPECT_EQ(attachCommandLine(c.folder, c.separator, c.program), c.command) << c.folder;
}

TEST(AttachCommand, AFolderWithADoubleQuoteCannotBeExpressed) {
    // A double quote in the path cannot be written inside the quotes, so no command line is
    // produced.
    EXPECT_EQ(attachCommandLine("/opt/a\"b\"c", '/', "Ombrix"), std::nullopt);
}

TEST(AttachCommand, OnlyWellFormedUtf8FoldersCanBePublished) {
    // The empty string counts as well-formed.
    for (const char* folder : {"/opt/ombrix", "/home/zoë/Bilder", "/opt/\xe6\x97\xa5\xe6\x9c\xac", "/opt/\xf0\x9f\x98\x80", ""})
        EXPECT_TRUE(isValidUtf8(folder)) << folder;
    for (const char* folder : {"/opt/\xff\xfe", "/opt/caf\xe9", "/opt/\xc0\xaf", "/opt/\xe0\x80\xaf", "/opt/\xed\xa0\x80",
                               "/opt/\xf4\x90\x80\x80", "/opt/\xe6\x97", "/opt/\x80"})
        EXPECT_FALSE(isValidUtf8(folder)) << folder;
}

}  // namespace
}  // namespace ombrix
