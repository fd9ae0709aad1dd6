/*
 * Checks what the engine reports about the device it runs on. The identifier tests work in a
 * temporary folder, where the id is kept in a small text file that is read back on later calls.
 * The language tests turn locale texts into English names and pick the locale from environment
 * variables through a reader passed in, so the real environment plays no part. Reading all the
 * facts at once goes through the same id file, and the last test ties the built version to the
 * shipped configuration.
 */
#include "engine/platform/device/device_facts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/captured_log.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class DeviceIdentifierTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Refers to the path inside temp, so temp has to be declared, and thereby built, first.
    const fs::path& folder = temp.Path();

    // A file that cannot be opened gives an empty text and no failure of its own.
    std::string FileText() const {
        std::ifstream file(folder / "device_id");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

};

TEST_F(DeviceIdentifierTest, IsMadeOnceAndKept) {
    const std::string first = Engine::LoadOrCreateDeviceIdentifier(folder.string());
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The newline belongs to the file only; the returned id comes without it.
    EXPECT_EQ(FileText(), first + "\n");
    EXPECT_EQ(Engine::LoadOrCreateDeviceIdentifier(folder.string()), first);
    // A leftover file of this name would mean that the write was not finished by a rename or a
    // clean-up.
    EXPECT_FALSE(fs::exists(folder / "device_id.tmp"));

    const fs::path other = folder / "other";
    fs::create_directories(other);
    // The id belongs to the folder and is not worked out from the machine, so a second folder gets
    // another one.
    EXPECT_NE(Engine::LoadOrCreateDeviceIdentifier(other.string()), first);
}

TEST_F(DeviceIdentifierTest, AMalformedFileIsReplacedWithAWarning) {
    // The third text has the right length of 32 and fails only for its capital letters.
    for (const char* junk : {"", "not an id", "ABCDEF0123456789ABCDEF0123456789", "0123"}) {
        SCOPED_TRACE(junk);
        // The stream is a temporary, so the file is flushed and closed before the id is loaded.
        std::ofstream(folder / "device_id") << junk;
        CapturedLog log;
        const std::string id = Engine::LoadOrCreateDeviceIdentifier(folder.string());
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(FileText(), id + "\n");
        EXPECT_EQ(log.Warnings().size(), 1u);
    }
}

TEST_F(DeviceIdentifierTest, AnUnwritableFolderStillGivesAnIdForThisRun) {
    CapturedLog log;
    const std::string id = Engine::LoadOrCreateDeviceIdentifier((folder / "missing" / "deeper").string());
    EXPECT_EQ(id.size(), 32u);
    // Guards the index into the warnings on the next line.
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("will change"), std::string::npos);
}

TEST(DeviceLanguage, LocaleTextsGiveTheLanguagesEnglishName) {
    // Only the part before the underscore decides, in either letter case, so DE_de is German too.
    // C and POSIX name no language and an unlisted code has no name, so all of these give Unknown.
    const std::map<std::string, std::string> cases = {
        {"de_DE.UTF-8", "German"}, {"en_US.UTF-8", "English"}, {"pt_BR", "Portuguese"}, {"nb_NO.UTF-8", "Norwegian"},
        {"fr", "French"},          {"ja_JP.eucJP", "Japanese"}, {"C", "Unknown"},       {"POSIX", "Unknown"},
        {"C.UTF-8", "Unknown"},    {"", "Unknown"},             {"xx_YY", "Unknown"},   {"DE_de", "German"},
    };
    for (const auto& [locale, name] : cases) {
        EXPECT_EQ(Engine::LanguageNameOfLocale(locale), name) << locale;
    }
}

TEST(DeviceLanguage, LcAllWinsOverLcMessagesOverLang) {
    std::map<std::string, std::string> variables = {{"LANG", "fr_FR"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "it_IT"}};
    // Behaves like getenv: null for a variable that is not set, otherwise a pointer that holds
    // until the map entry changes.
    auto reader = [&](const char* name) -> const char* {
        auto it = variables.find(name);
        return it == variables.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(Engine::SystemLocale(reader), "it_IT");
    // A variable that is set but empty is passed over just like a missing one.
    variables["LC_ALL"] = "";
    EXPECT_EQ(Engine::SystemLocale(reader), "de_DE");
    variables.erase("LC_MESSAGES");
    EXPECT_EQ(Engine::SystemLocale(reader), "fr_FR");
    variables.clear();
    EXPECT_EQ(Engine::SystemLocale(reader), "");
}

TEST_F(DeviceIdentifierTest, EveryFactHasAValue) {
    const Engine::DeviceFacts facts = Engine::DeviceFacts::Read(folder.string());
    EXPECT_EQ(facts.UniqueIdentifier, Engine::LoadOrCreateDeviceIdentifier(folder.string()));
    EXPECT_FALSE(facts.AppVersion.empty());
    EXPECT_FALSE(facts.Language.empty());
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with Linux.
    EXPECT_EQ(facts.OperatingSystem.rfind("Linux", 0), 0u) << facts.OperatingSystem;
    EXPECT_EQ(facts.Platform, "LinuxPlayer");
    EXPECT_FALSE(facts.Model.empty());
    EXPECT_GT(facts.SystemMemoryMegabytes, 0);
}

// The build's version and the environment asset's client version are one number written twice.
TEST(DeviceAppVersion, MatchesTheShippedEnvironmentsClientVersion) {
    std::ifstream file(std::string(DOZELINE_RESOURCE_DIR) + "/Configs/Environment.json");
    std::stringstream text;
    text << file.rdbuf();
    // The match is on plain text, so the spacing around the colon counts as well. A file that
    // cannot be opened leaves the text empty and fails here too.
    EXPECT_NE(text.str().find("\"ClientVersion\": \"" + std::string(Engine::BuildAppVersion()) + "\""),
              std::string::npos)
        << "the project's VERSION in CMakeLists.txt and ClientVersion in resources/Configs/Environment.json differ";
}

}  // namespace
