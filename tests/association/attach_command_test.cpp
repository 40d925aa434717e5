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
    EXPECT_EQ(attachCommandLine("/opt/a\"b\"c", '/', "Ombrix"), std::nullopt);
}

}  // namespace
}  // namespace ombrix
