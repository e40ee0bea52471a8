/*
 * Checks which path resolveStorePath picks for the store file. The table-driven test passes in a
 * lookup backed by a map, so precedence is tested without touching the real environment. The last
 * test leaves the lookup out and sets a real variable through a scoped guard, which shows that the
 * default lookup reads the process environment.
 */
#include "engine/store/store_location.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>

namespace aegis {
namespace {

struct LocationCase {
    const char* name;
    std::optional<std::string> option;
    // A missing key stands for an unset variable and an empty value for one set to nothing; the
    // table covers both.
    std::map<std::string, std::string> environment;
    std::filesystem::path expected;
};

TEST(StoreLocation, FollowsTheOptionThenEnvironmentThenDefaultFolders) {
    // With all three variables set, a row shows which source wins, not merely that one works.
    const std::map<std::string, std::string> everything = {
        {"AEGIS_STORE", "/env/store.db"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/player"}};
    const LocationCase cases[] = {
        {"option wins", "/cli/store.db", everything, "/cli/store.db"},
        {"relative option kept as given", "saves/s.db", everything, "saves/s.db"},
        {"empty option is no option", "", everything, "/env/store.db"},
        {"AEGIS_STORE before XDG", std::nullopt, everything, "/env/store.db"},
        {"empty AEGIS_STORE is unset",
         std::nullopt,
         {{"AEGIS_STORE", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/player"}},
         "/xdg/operation-aegis/settings.db"},
        {"XDG before HOME",
         std::nullopt,
         {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/player"}},
         "/xdg/operation-aegis/settings.db"},
        {"relative XDG is ignored",
         std::nullopt,
         {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/player"}},
         "/home/player/.local/share/operation-aegis/settings.db"},
        {"empty XDG is unset",
         std::nullopt,
         {{"XDG_DATA_HOME", ""}, {"HOME", "/home/player"}},
         "/home/player/.local/share/operation-aegis/settings.db"},
        {"HOME alone",
         std::nullopt,
         {{"HOME", "/home/player"}},
         "/home/player/.local/share/operation-aegis/settings.db"},
        {"empty HOME", std::nullopt, {{"HOME", ""}}, "./operation-aegis-settings.db"},
        {"nothing set", std::nullopt, {}, "./operation-aegis-settings.db"},
    };
    for (const LocationCase& c : cases) {
        const EnvironmentLookup lookup = [&c](std::string_view name) -> std::optional<std::string> {
            const auto it = c.environment.find(std::string(name));
            if (it == c.environment.end()) return std::nullopt;
            return it->second;
        };
        // The rows share this line, so the case name tells which one failed; EXPECT_EQ lets later
        // rows still run.
        EXPECT_EQ(resolveStorePath(c.option, lookup), c.expected) << c.name;
    }
}

// Sets one variable of the real environment for the length of a test and restores it after.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = getenv(name)) previous_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironmentVariable() {
        // A variable that was set but empty is restored as empty; only one that was absent is
        // unset.
        if (previous_)
            setenv(name_, previous_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> previous_;
};

TEST(StoreLocation, ReadsTheProcessEnvironment) {
    const ScopedEnvironmentVariable store("AEGIS_STORE", "/from/process/env.db");
    EXPECT_EQ(resolveStorePath(std::nullopt), "/from/process/env.db");
    // The variable is still set here, so this shows the option beating the real environment.
    EXPECT_EQ(resolveStorePath(std::string("/cli.db")), "/cli.db");
}

}  // namespace
}  // namespace aegis
