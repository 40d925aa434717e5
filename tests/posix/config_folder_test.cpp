// The settings folder found without Qt is the one Qt's GenericConfigLocation gave, so that
// the viewer keeps its settings file, for every environment a user may start it in; except
// where Qt breaks the XDG rules (a relative XDG_CONFIG_HOME taken as given, "/" for a home
// that HOME does not name), where the folder is the one the rules and the password database
// give.

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>
#include <optional>
#include <string>

#include "config_folder.h"

namespace ombrix {
namespace {

// Sets or (nullopt) removes an environment variable, and puts it back as it was at the end.
class EnvironmentChange {
public:
    EnvironmentChange(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* before = getenv(name)) before_ = before;
        set(value);
    }
    ~EnvironmentChange() { set(before_); }
    EnvironmentChange(const EnvironmentChange&) = delete;
    EnvironmentChange& operator=(const EnvironmentChange&) = delete;

private:
    void set(const std::optional<std::string>& value) const {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> before_;
};

std::string qtConfigFolder() {
    return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).toStdString();
}

TEST(ConfigFolder, AgreesWithQtsGenericConfigLocation) {
    using Text = std::optional<std::string>;
    const struct {
        Text xdgConfigHome;
        Text home;
    } cases[] = {
        {"/x/y", "/h"},
        {"/x/y/", "/h"},
        {"/a//b/../c", "/h"},
        {"", "/h/o"},
        {std::nullopt, "/h/o"},
        {std::nullopt, "/h/o/"},
        {std::nullopt, "//h/./o/../p"},
        {std::nullopt, "/"},
        {std::nullopt, "/home/J\xc3\xb6rg Blank"},
    };
    for (const auto& c : cases) {
        const EnvironmentChange config("XDG_CONFIG_HOME", c.xdgConfigHome);
        const EnvironmentChange home("HOME", c.home);
        EXPECT_EQ(configFolderFrom(c.xdgConfigHome ? c.xdgConfigHome->c_str() : nullptr, c.home ? c.home->c_str() : nullptr),
                  qtConfigFolder())
            << c.xdgConfigHome.value_or("(unset)") << ", HOME " << c.home.value_or("(unset)");
    }
}

TEST(ConfigFolder, ARelativeOrMissingFolderFallsBackAsTheXdgRulesSay) {
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr) << "the test needs a user in the password database";
    const std::string home = user->pw_dir;
    using Text = std::optional<std::string>;
    const struct {
        Text xdgConfigHome;
        Text home;
        std::string expected;
    } cases[] = {
        {"relative", "/h", "/h/.config"},
        {"./x", "/h", "/h/.config"},
        {std::nullopt, std::nullopt, home + "/.config"},
        {std::nullopt, "", home + "/.config"},
        {"", std::nullopt, home + "/.config"},
        {std::nullopt, "relative/home", home + "/.config"},
        {"relative", std::nullopt, home + "/.config"},
        {"/x", std::nullopt, "/x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(configFolderFrom(c.xdgConfigHome ? c.xdgConfigHome->c_str() : nullptr,
                                   c.home ? c.home->c_str() : nullptr),
                  c.expected)
            << c.xdgConfigHome.value_or("(unset)") << ", HOME " << c.home.value_or("(unset)");
}

TEST(ConfigFolder, TheProgramsFolderIsTheOneItsEnvironmentNames) { EXPECT_EQ(userConfigFolder(), qtConfigFolder()); }

}  // namespace
}  // namespace ombrix
