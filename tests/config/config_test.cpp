/*
 * Tests loading of the environment configuration from the text resource "Configs/Environment",
 * both through AppConfig and by parsing the definition directly. The fixture points the resource
 * root at a temporary folder, and a test writes its asset there before it constructs an AppConfig,
 * which loads on construction. A good asset is read without a log line. A missing or broken one
 * gives one error, and the built-in Production environment takes its place. The resource root is
 * shared by the whole process, so the fixture resets it when a test ends.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "config/app_config.h"
#include "engine/core/text_resources.h"
#include "support/captured_log.h"

using ApplicationNamespace::AppConfig;
using ApplicationNamespace::EnvironmentManagerDefinition;
using Corvane::Libraries::Logging::LogLevel;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Every case reads "Configs/Environment" from a resource folder of its own.
class AppConfigTest : public ::testing::Test {
protected:
    // The process id and the test name make the folder unique, and removing it first clears what
    // an interrupted run may have left. The root is set before the test body runs, so any
    // AppConfig built there reads from this folder.
    AppConfigTest()
        : _root(std::filesystem::temp_directory_path() /
                fmt::format("dz_config_{}_{}", static_cast<long>(getpid()),
                            ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "Configs");
        Engine::TextResources::SetRoot(_root.string());
    }
    ~AppConfigTest() override {
        // The root is static state that outlives the fixture. It is reset before the folder goes,
        // so that it does not keep pointing at a deleted path.
        Engine::TextResources::SetRoot("");
        std::filesystem::remove_all(_root);
    }

    void WriteAsset(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next line reads it. Opening it also truncates the file, which lets the loop over
        // broken assets write again and again.
        std::ofstream(_root / "Configs" / "Environment.json") << text;
    }

    // Capturing starts when the fixture is built, before the test body, so messages logged while
    // an AppConfig is constructed are caught.
    CapturedLog _log;
    std::filesystem::path _root;
};

// Name and log level differ from the built-in Production and Warning, so a test that reads these
// values cannot pass on the fallback by accident. The log levels 4, 0 and 2 stand for Debug, None
// and Error.
constexpr const char* kStaging = R"({
    "Name": "Environment",
    "CurrentEnv": {"Name": "Staging", "ApplicationIdentifier": "com.example.staging", "ProductName": "Staging",
                   "Logging": 4},
    "FallbackEnvironmentOrder": [
        {"Name": "Production", "ApplicationIdentifier": "com.example", "ProductName": "Live", "Logging": 0},
        {"Name": "Development", "ApplicationIdentifier": "com.example.dev", "ProductName": "Dev", "Logging": 2}
    ],
    "ClientVersion": "2.3.4"
})";

TEST_F(AppConfigTest, ReadsTheCurrentEnvironmentFallbacksAndVersion) {
    WriteAsset(kStaging);
    const AppConfig config;

    EXPECT_TRUE(config.LoadedFromAsset());
    EXPECT_EQ(config.GetCurrentEnv().Name, "Staging");
    EXPECT_EQ(config.GetCurrentEnv().ApplicationIdentifier, "com.example.staging");
    EXPECT_EQ(config.GetCurrentEnv().ProductName, "Staging");
    EXPECT_EQ(config.GetCurrentEnv().Logging, LogLevel::Debug);
    EXPECT_EQ(config.GetClientVersion(), "2.3.4");
    EXPECT_TRUE(config.CompareCurrentEnvName("Staging"));
    // The current environment's name only: not a fallback's, not another spelling.
    EXPECT_FALSE(config.CompareCurrentEnvName("Production"));
    EXPECT_FALSE(config.CompareCurrentEnvName("staging"));
    EXPECT_FALSE(config.CompareCurrentEnvName(""));
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(AppConfigTest, FallbacksKeepTheirOrderAndNameAndFallbacksMayBeLeftOut) {
    std::string error;
    const std::optional<EnvironmentManagerDefinition> staging =
        EnvironmentManagerDefinition::Parse(kStaging, error);
    ASSERT_TRUE(staging) << error;
    ASSERT_EQ(staging->FallbackEnvironmentOrder.size(), 2u);
    EXPECT_EQ(staging->FallbackEnvironmentOrder[0].Name, "Production");
    EXPECT_EQ(staging->FallbackEnvironmentOrder[0].Logging, LogLevel::None);
    EXPECT_EQ(staging->FallbackEnvironmentOrder[1].Name, "Development");
    EXPECT_EQ(staging->FallbackEnvironmentOrder[1].Logging, LogLevel::Error);

    // The top-level name and the fallback list are left out here, and three texts are empty. Keys
    // that are required may still hold an empty text, and an absent list reads as an empty one.
    const std::optional<EnvironmentManagerDefinition> bare = EnvironmentManagerDefinition::Parse(
        R"({"CurrentEnv": {"Name": "A", "ApplicationIdentifier": "", "ProductName": "", "Logging": 1},
            "ClientVersion": ""})",
        error);
    ASSERT_TRUE(bare) << error;
    EXPECT_TRUE(bare->FallbackEnvironmentOrder.empty());
    EXPECT_EQ(bare->CurrentEnv.Logging, LogLevel::Fatal);
}

TEST_F(AppConfigTest, TheShippedAssetIsProductionLoggingWarnings) {
    // Replaces the temporary root with the folder of the real resources. The fixture's destructor
    // resets it like any other root.
    Engine::TextResources::SetRoot(DOZELINE_RESOURCE_DIR);
    const AppConfig config;

    EXPECT_TRUE(config.LoadedFromAsset());
    EXPECT_TRUE(config.CompareCurrentEnvName("Production"));
    EXPECT_EQ(config.GetCurrentEnv().Logging, LogLevel::Warning);
    // Only checked for being present, so raising the shipped version does not break the test.
    EXPECT_FALSE(config.GetClientVersion().empty());
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(AppConfigTest, AMissingAssetIsLoggedAndTheBuiltInEnvironmentStandsIn) {
    const AppConfig config;

    EXPECT_FALSE(config.LoadedFromAsset());
    // ElementsAre with one matcher demands exactly one error, and AllOf demands every part in that
    // same line: the tag, the resource name, the reason and the folder that was searched.
    EXPECT_THAT(_log.Errors(), ElementsAre(AllOf(HasSubstr("[AppConfig]"), HasSubstr("'Configs/Environment'"),
                                                 HasSubstr("is missing"), HasSubstr(_root.string()))));
    EXPECT_TRUE(config.CompareCurrentEnvName("Production"));
    EXPECT_EQ(config.GetCurrentEnv().Logging, LogLevel::Warning);
    EXPECT_EQ(config.GetClientVersion(), AppConfig::BuiltInEnvironment().ClientVersion);
}

TEST_F(AppConfigTest, ABrokenAssetSaysWhatIsWrongAndTheBuiltInEnvironmentStandsIn) {
    // The three texts an environment needs, without a log level, so that each case can add a bad
    // level or leave it out while the rest stays valid.
    const std::string env = R"("Name": "X", "ApplicationIdentifier": "a", "ProductName": "p")";
    // Each text goes wrong at one point, and the complaint is the part of the message that names
    // it. Levels are whole numbers from 0 to 4, so 5, -1, 3.5 and "Warning" are all refused. In
    // the last case the first fallback is complete and the second lacks its level, so the message
    // has to give index 1.
    const struct {
        std::string text;
        std::string complaint;
    } cases[] = {
        {"", "parse error"},
        {"{\"CurrentEnv\": {\n  \"Name\": \"X\",,\n}}", "line 2, column"},
        {"[1, 2]", "the document must be an object"},
        {R"({"ClientVersion": "1"})", "'CurrentEnv' is missing"},
        {R"({"CurrentEnv": "Production", "ClientVersion": "1"})", "'CurrentEnv' must be an object"},
        {R"({"CurrentEnv": {"ApplicationIdentifier": "a", "ProductName": "p", "Logging": 3}, "ClientVersion": "1"})",
         "'CurrentEnv.Name' must be a text"},
        {"{\"CurrentEnv\": {" + env + ", \"Logging\": \"Warning\"}, \"ClientVersion\": \"1\"}",
         "'CurrentEnv.Logging' must be a log level number"},
        {"{\"CurrentEnv\": {" + env + ", \"Logging\": 5}, \"ClientVersion\": \"1\"}",
         "'CurrentEnv.Logging' is 5, not a log level"},
        {"{\"CurrentEnv\": {" + env + ", \"Logging\": -1}, \"ClientVersion\": \"1\"}",
         "'CurrentEnv.Logging' is -1"},
        {"{\"CurrentEnv\": {" + env + ", \"Logging\": 3.5}, \"ClientVersion\": \"1\"}",
         "'CurrentEnv.Logging' must be a log level number"},
        {"{\"CurrentEnv\": {" + env + ", \"Logging\": 3}}", "'ClientVersion' must be a text"},
        {"{\"CurrentEnv\": {" + env + ", \"Logging\": 3}, \"ClientVersion\": 1}",
         "'ClientVersion' must be a text"},
        {"{\"CurrentEnv\": {" + env +
             ", \"Logging\": 3}, \"ClientVersion\": \"1\", \"FallbackEnvironmentOrder\": {}}",
         "'FallbackEnvironmentOrder' must be an array"},
        {"{\"CurrentEnv\": {" + env +
             ", \"Logging\": 3}, \"ClientVersion\": \"1\", \"FallbackEnvironmentOrder\": [{" + env +
             ", \"Logging\": 3}, {" + env + "}]}",
         "'FallbackEnvironmentOrder[1].Logging'"},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.text);
        // The log belongs to the fixture and would otherwise still hold the error of the previous
        // case, and the check for exactly one error would fail.
        _log.Clear();
        WriteAsset(broken.text);
        const AppConfig config;

        EXPECT_FALSE(config.LoadedFromAsset());
        EXPECT_THAT(_log.Errors(), ElementsAre(AllOf(HasSubstr("'Configs/Environment' cannot be read"),
                                                     HasSubstr(broken.complaint))));
        // Nothing of a broken asset is kept. Several of these texts hold a complete environment
        // named X, yet the name reported is the built-in one.
        EXPECT_TRUE(config.CompareCurrentEnvName("Production"));
        EXPECT_EQ(config.GetCurrentEnv().Logging, LogLevel::Warning);
    }
}

}  // namespace
