/*
 * Checks IniText. parse finds values by section and key, with blanks (Unicode ones too) trimmed
 * around section names, keys and values. It skips lines starting ; or #, joins repeated section
 * blocks, and is case-sensitive. It throws IniDamage for a line without a key, an empty key,
 * control characters, or malformed UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "ini_text.h"

namespace ombrix {
namespace {

TEST(IniText, FindsValuesWithBlanksAroundThemRemoved) {
    const IniText text = IniText::parse(
        "; note\n[Other]\nDelay=1\n[ Settings ]\r\n\tDelay = 2500 \r\nEmpty=\n# x\n[Settings]\nLoop=0\n"
        "Name=\xc2\xa0\xc3\xa9t\xc3\xa9\xe3\x80\x80\n");
    EXPECT_EQ(text.value("Settings", "Delay"), "2500");
    EXPECT_EQ(text.value("Other", "Delay"), "1");
    EXPECT_EQ(text.value("Settings", "Empty"), "");
    EXPECT_EQ(text.value("Settings", "Loop"), "0") << "a group's second block counts too";
    EXPECT_EQ(text.value("Settings", "Name"), "\xc3\xa9t\xc3\xa9") << "Unicode blanks are trimmed as well";
    EXPECT_EQ(text.value("Settings", "Missing"), std::nullopt);
    EXPECT_EQ(text.value("settings", "delay"), std::nullopt) << "names are case-sensitive";
}

TEST(IniText, RefusesWhatIsNoIniText) {
    // The NUL case is built with an explicit length, since a C string would end at it.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a line without key", "[Settings]\nDelay\n"},
        {"a key that is empty", "=5\n"},
        {"a control character", std::string("[Settings]\nDelay=1\x01\n")},
        {"a NUL", std::string("[Settings]\nDelay=1\0\n", 19)},
        {"a byte that is not UTF-8", "; caf\xe9\n"},
        {"an overlong form", "; \xc0\xaf\n"},
        {"a surrogate", "; \xed\xa0\x80\n"},
        {"a text cut inside its last character", "[Settings]\n; \xc3"},
    };
    for (const auto& c : cases) EXPECT_THROW(IniText::parse(c.bytes), IniDamage) << c.what;
}

TEST(IniText, SettingValuesKeepsEveryOtherByte) {
    IniText text = IniText::parse("; by hand\r\n[Settings]\r\nDelay = 9 \r\n\r\n[Other]\r\nLoop=1");
    text.setValues("Settings", {{"Delay", "5"}, {"Loop", "0"}});
    // Delay's line keeps its CRLF with the blanks dropped. Loop, absent from Settings, goes after
    // that block's last key with a bare newline, before the blank line.
    EXPECT_EQ(text.bytes(), "; by hand\r\n[Settings]\r\nDelay=5\r\nLoop=0\n\r\n[Other]\r\nLoop=1");
    text.setValues("New", {{"K", "v"}});
    // A new section goes at the end, after a newline closing the unterminated last line and a
    // blank line.
    EXPECT_EQ(text.bytes(), "; by hand\r\n[Settings]\r\nDelay=5\r\nLoop=0\n\r\n[Other]\r\nLoop=1\n\n[New]\nK=v\n");
}

}  // namespace
}  // namespace ombrix
