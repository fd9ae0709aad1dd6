/*
 * Checks the SHA-1 checksum of files against known digests, its empty result where there is no
 * file to read, and the joining of a relative name to the persistent data folder. The fixture
 * gives each test a folder of its own under the system's temporary path.
 */
#include "app/utils/file_utils.h"

#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/logger.h"
#include "engine/core/paths.h"

using Utils::FileUtils;

namespace {

// A fresh folder per test, removed afterwards.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep parallel runs apart. Process ids are reused, so
        // leftovers under the same name are removed before the folder is created.
        _folder = std::filesystem::temp_directory_path() / ("dz_utils_" + std::to_string(::getpid()) + "_" + std::string(info->name()));
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override {
        // The data path is set through a static call and would otherwise carry over into the next
        // test, pointing at a folder that is gone.
        Engine::Paths::SetPersistentDataPath("");
        std::filesystem::remove_all(_folder);
    }

    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = _folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path _folder;
};

TEST_F(FileUtilsTest, SHA1ChecksumMatchesKnownDigests) {
    const struct {
        std::string bytes;
        const char* digest;
    } cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {std::string("a\0b", 3), "4a3dec2d1f8245280855c42db0ee4239f917fdb8"},
        // Larger than one read chunk: the digest covers every chunk.
        {std::string(1'000'000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    int index = 0;
    for (const auto& c : cases) {
        const auto path = Write("file" + std::to_string(index++), c.bytes);
        // The trace prints the size, not the content, since one row holds a million bytes and
        // another a zero byte.
        EXPECT_EQ(FileUtils::SHA1Checksum(path), std::optional<std::string>(c.digest)) << c.bytes.size();
    }
}

TEST_F(FileUtilsTest, SHA1ChecksumIsAbsentWithoutAFile) {
    EXPECT_EQ(FileUtils::SHA1Checksum(_folder / "missing.bin"), std::nullopt);
    EXPECT_EQ(FileUtils::SHA1Checksum(_folder), std::nullopt);  // a folder is not a file
}

TEST_F(FileUtilsTest, GetPersistentPathJoinsTheDataFolder) {
    Engine::Paths::SetPersistentDataPath(_folder.string());
    EXPECT_EQ(FileUtils::GetPersistentPath("log.txt"), (_folder / "log.txt").string());
    // A slash inside the name must lead into a subfolder, which does not have to exist for the
    // path to be built.
    EXPECT_EQ(FileUtils::GetPersistentPath("saves/slot1.json"), (_folder / "saves" / "slot1.json").string());
}

}  // namespace
