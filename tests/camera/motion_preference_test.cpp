/*
 * Tests how the reduced motion choice is kept in a preferences store on disk: what each stored
 * value reads as, and when a change reaches the file. Each test works in a temporary folder of its
 * own, made before it runs and removed afterwards. Stores opened on the same path share one file,
 * which is how a later run of the game is imitated.
 */
#include "camera/motion_preference.h"

#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/prefs/player_prefs.h"
#include "support/captured_log.h"

namespace {

using Game::Presentation::Camera::MotionPreference;
namespace fs = std::filesystem;

class MotionPreferenceTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs of several checkouts on one machine apart.
        _dir = fs::temp_directory_path() /
               ("dz_motion_" + std::to_string(::getpid()) + "_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A folder left by a run that was cut short could carry the same name, and its old store
        // would change what the test reads.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    fs::path StorePath() const { return _dir / "prefs.sqlite"; }

private:
    fs::path _dir;
};

TEST_F(MotionPreferenceTest, WhatTheStoreHoldsReadsAsAChoiceOrAsOffWithAWarning) {
    struct Case {
        const char* name;
        std::function<void(Engine::PlayerPrefs&)> store;
        bool expected;
        bool warns;
    };
    const Case cases[] = {
        {"nothing stored", [](Engine::PlayerPrefs&) {}, false, false},
        {"stored on", [](Engine::PlayerPrefs& p) { p.SetInt(MotionPreference::Key, 1); }, true, false},
        {"stored off", [](Engine::PlayerPrefs& p) { p.SetInt(MotionPreference::Key, 0); }, false, false},
        {"a number out of range", [](Engine::PlayerPrefs& p) { p.SetInt(MotionPreference::Key, 7); }, false, true},
        {"a text", [](Engine::PlayerPrefs& p) { p.SetString(MotionPreference::Key, "yes"); }, false, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file for each case, numbered by index, keeps the value stored by one case out of the
        // next. "nothing stored" in particular depends on a fresh file.
        Engine::PlayerPrefs store(StorePath().replace_filename("case" + std::to_string(index++) + ".sqlite"));
        c.store(store);
        CapturedLog log;
        EXPECT_EQ(MotionPreference(store).ReducedMotion(), c.expected);
        // The count is exact: a bad value warns once, while a missing or valid one stays silent.
        // Missing and 0 both read as off, so only the warning tells them from a bad value.
        EXPECT_EQ(log.Warnings().size(), c.warns ? 1u : 0u);
    }
}

TEST_F(MotionPreferenceTest, AChoiceIsOnDiskAtOnceAndReadBackByTheNextRun) {
    {
        Engine::PlayerPrefs store(StorePath());
        MotionPreference(store).SetReducedMotion(true);
        // No explicit save: the store's destructor drops what was not saved, as a crash would.
    }
    Engine::PlayerPrefs reopened(StorePath());
    EXPECT_TRUE(MotionPreference(reopened).ReducedMotion());
    MotionPreference(reopened).SetReducedMotion(false);
    // This store is opened while the previous one is still alive, so the new value can only be
    // seen if setting it wrote it out. Waiting for the first store to close would not do.
    Engine::PlayerPrefs again(StorePath());
    EXPECT_FALSE(MotionPreference(again).ReducedMotion());
}

}  // namespace
