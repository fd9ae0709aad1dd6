/*
 * Tests the settings lookup, which merges a JSON file in a given folder with environment
 * variables. Load takes the folder and a function that reads variables, so the tests supply a map
 * in place of the process environment. Text returns nothing for a key that is not set, while
 * Number and Flag return the fallback passed by the caller. Files and variables must be set up
 * before Load is called.
 */
#include "config/game_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "support/captured_log.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using ApplicationNamespace::GameSettings;

class GameSettingsTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Initialised from temp, so temp has to stay declared above it: members are built in the order
    // of their declaration.
    const fs::path& folder = temp.Path();

    GameSettings::EnvironmentReader Environment() {
        // Answers like getenv, with a null pointer for a name that is not set. The map is searched
        // at the time of the call, so a test may assign variables first and ask for the reader
        // afterwards. The text returned belongs to the map and is valid only until that entry
        // changes.
        return [this](const char* name) -> const char* {
            auto it = variables.find(name);
            return it == variables.end() ? nullptr : it->second.c_str();
        };
    }
    void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

    std::map<std::string, std::string> variables;
};

TEST_F(GameSettingsTest, TheFileGivesTextsNumbersAndFlags) {
    WriteFile(folder / "settings.json",
              R"({"analytics_endpoint": "https://collect.test", "ad_length_seconds": 3.5, "ad_available": false,
                  "ad_failure": ""})");
    const GameSettings settings = GameSettings::Load(folder.string(), Environment());
    EXPECT_EQ(settings.Text("analytics_endpoint"), "https://collect.test");
    // The fallbacks here differ from the file's values, 5.0 against 3.5 and true against false, so
    // the checks show that the file was read. The delay further down is absent from the file and
    // gives its fallback of 1.0.
    EXPECT_DOUBLE_EQ(settings.Number("ad_length_seconds", 5.0), 3.5);
    EXPECT_FALSE(settings.Flag("ad_available", true));
    EXPECT_EQ(settings.Text("ad_failure"), std::nullopt);  // empty counts as not set
    EXPECT_EQ(settings.Text("analytics_user"), std::nullopt);
    EXPECT_DOUBLE_EQ(settings.Number("store_ready_delay_seconds", 1.0), 1.0);
}

TEST_F(GameSettingsTest, TheEnvironmentOverridesTheFile) {
    WriteFile(folder / "settings.json", R"({"analytics_user": "from-file", "analytics_password": "file-pw"})");
    // The variable is the key in capitals behind DOZELINE_. The override works key by key: the
    // user comes from the variable, the password still from the file.
    variables = {{"DOZELINE_ANALYTICS_USER", "from-env"}};
    const GameSettings settings = GameSettings::Load(folder.string(), Environment());
    EXPECT_EQ(settings.Text("analytics_user"), "from-env");
    EXPECT_EQ(settings.Text("analytics_password"), "file-pw");
}

TEST_F(GameSettingsTest, DozelineSettingsNamesAnotherFile) {
    WriteFile(folder / "settings.json", R"({"store_currency": "USD"})");
    WriteFile(folder / "elsewhere.json", R"({"store_currency": "GBP"})");
    variables = {{"DOZELINE_SETTINGS", (folder / "elsewhere.json").string()}};
    EXPECT_EQ(GameSettings::Load(folder.string(), Environment()).Text("store_currency"), "GBP");

    CapturedLog log;
    variables = {{"DOZELINE_SETTINGS", (folder / "nowhere.json").string()}};
    // A file named explicitly has to exist. If it does not, there is one error, and settings.json
    // is not used in its place, or this would read USD.
    EXPECT_EQ(GameSettings::Load(folder.string(), Environment()).Text("store_currency"), std::nullopt);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(GameSettingsTest, NoFileIsNoError) {
    CapturedLog log;
    const GameSettings settings = GameSettings::Load(folder.string(), Environment());
    EXPECT_EQ(settings.Text("analytics_endpoint"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());
}

// A broken file or value is reported by key and file, never by the text: it may hold a password.
TEST_F(GameSettingsTest, ProblemsAreLoggedWithoutTheirValues) {
    struct Case {
        const char* file;
        // Null where the document as a whole is unusable and no single key can be blamed.
        const char* key;
    };
    const Case cases[] = {
        {R"({"analytics_password": "hunter22-secret", )", nullptr},
        {R"(["hunter22-secret"])", nullptr},
        {R"({"analytics_password": ["hunter22-secret"]})", "analytics_password"},
        {R"({"ad_length_seconds": "hunter22-secret"})", "ad_length_seconds"},
        {R"({"ad_available": "hunter22-secret"})", "ad_available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CapturedLog log;
        WriteFile(folder / "settings.json", c.file);
        const GameSettings settings = GameSettings::Load(folder.string(), Environment());
        // Both reads come before the log is checked, so an error counts whether it is raised while
        // loading or while reading. Whatever is broken, the callers' fallbacks come back.
        EXPECT_DOUBLE_EQ(settings.Number("ad_length_seconds", 5.0), 5.0);
        EXPECT_TRUE(settings.Flag("ad_available", true));
        ASSERT_FALSE(log.Errors().empty());
        for (const std::string& line : log.Errors()) {
            // Searches for the first part of the marker only, so a message that quotes a shortened
            // value is caught as well.
            EXPECT_EQ(line.find("hunter22"), std::string::npos) << line;
            if (c.key != nullptr) {
                EXPECT_NE(line.find(c.key), std::string::npos) << line;
            }
        }
    }
}

}  // namespace
