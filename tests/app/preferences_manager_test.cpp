/*
 * Checks how PreferencesManager keeps preferences per player on top of Engine::PlayerPrefs. Keys
 * get the player's id appended before they reach the store, while the changed event carries the
 * key as the caller gave it. The fixture joins a manager to a store on a temporary file, a fake
 * player and an event bus. Tests write through the manager and look into the store, or the other
 * way round, which fixes the stored form as well as the returned values. Setting values and
 * announcing a change are separate calls.
 */
#include "app/prefs/preferences_manager.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "framework/event_aggregator.h"
#include "model/i_read_only_player_model.h"

using KR7Application::Presentation::PreferencesManager;
using ::testing::ElementsAre;

namespace {

// A player model whose id a test can change or take away.
class FakePlayer final : public Game::Model::Player::IReadOnlyPlayerModel {
public:
    // Null stands for no player. Otherwise the pointer leads into this object, so it must not
    // outlive the fake.
    const Game::Model::Player::PlayerData* GetPlayer() const override { return _id ? &_data : nullptr; }
    std::optional<std::string> GetPlayerId() const override { return _id; }

    // Keeps both ways of asking for the id in step. An empty id still means a player exists;
    // nullopt takes the player away as well.
    void SetId(std::optional<std::string> id) {
        _id = std::move(id);
        // Reads _id because the parameter has just been moved from.
        _data.SessionData.PlayerId = _id.value_or("");
    }

private:
    // Starts as a present but empty id, so salted keys end in "Pid: " until a test calls SetId.
    std::optional<std::string> _id = std::string();
    Game::Model::Player::PlayerData _data;
};

class PreferencesManagerTest : public ::testing::Test {
protected:
    // The process id and the test's name make the file unique, so tests running in parallel
    // processes do not share a store. The handler only records keys, in order of arrival.
    PreferencesManagerTest()
        : _path(std::filesystem::temp_directory_path() /
                fmt::format("dz_prefs_manager_{}_{}.sqlite", static_cast<long>(getpid()),
                            ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          _store(_path),
          _prefs(_store, _player, _bus) {
        _bus.Register<PreferencesManager::OnPreferencesChangedEvent>(
            {this, [this](const PreferencesManager::OnPreferencesChangedEvent& evt) {
                 _changed.push_back(evt.Key);
             }});
    }
    ~PreferencesManagerTest() override {
        // SQLite may leave these side files next to the database. Removing one that does not exist
        // is no error. The members are destroyed after this body, so _store still exists here;
        // POSIX lets a file be removed while it is open.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::filesystem::remove(_path.string() + suffix);
        }
    }

    // The order of these members matters: _store is built from _path, and _prefs from _store,
    // _player and _bus. Destruction runs in reverse, so the manager goes before what it was given.
    std::filesystem::path _path;
    Engine::PlayerPrefs _store;
    FakePlayer _player;
    Corvane::Common::EventAggregator _bus;
    PreferencesManager _prefs;
    std::vector<std::string> _changed;
};

// The stored key is the raw key, then ", Pid: ", then the id. No id and an empty id give the same
// key, so both see the same values.
TEST_F(PreferencesManagerTest, SaltedKeysEndInTheIdOrInNothingWithoutOne) {
    EXPECT_EQ(_prefs.SaltWithPid(PreferencesManager::DisclaimerKey), "DISCLAIMER_KEY, Pid: ");
    _player.SetId(std::nullopt);
    EXPECT_EQ(_prefs.SaltWithPid("DISCLAIMER_KEY"), "DISCLAIMER_KEY, Pid: ");
    _player.SetId("p-7");
    EXPECT_EQ(_prefs.SaltWithPid("DISCLAIMER_KEY"), "DISCLAIMER_KEY, Pid: p-7");
    // The raw key is used as given, braces included.
    EXPECT_EQ(_prefs.SaltWithPid("{0} odd"), "{0} odd, Pid: p-7");
}

// A boolean is stored as an integer, 1 for true. The unsalted key must stay absent, or players
// would share it.
TEST_F(PreferencesManagerTest, ValuesReachTheStoreUnderTheSaltedKey) {
    _prefs.SetBool("FLAG", true);
    _prefs.SetString("TEXT", "hello");

    EXPECT_EQ(_store.GetInt("FLAG, Pid: "), 1);
    EXPECT_EQ(_store.GetString("TEXT, Pid: "), "hello");
    EXPECT_FALSE(_store.HasKey("FLAG"));
}

// Tells apart a missing key, a stored false and a stored true. The default applies only while the
// key is missing.
TEST_F(PreferencesManagerTest, BooleansReadFalseUntilSetAndOnlyAStoredOneIsTrue) {
    EXPECT_FALSE(_prefs.GetBool(PreferencesManager::DisclaimerKey));
    EXPECT_TRUE(_prefs.GetBoolOrDefault(PreferencesManager::DisclaimerKey, true));
    EXPECT_FALSE(_prefs.GetBoolOrDefault(PreferencesManager::DisclaimerKey, false));

    _prefs.SetBool(PreferencesManager::DisclaimerKey, false);
    EXPECT_FALSE(_prefs.GetBool(PreferencesManager::DisclaimerKey));
    EXPECT_FALSE(_prefs.GetBoolOrDefault(PreferencesManager::DisclaimerKey, true));
    // The fallback of -1 shows that a 0 was really stored; a missing key would return -1.
    EXPECT_EQ(_store.GetInt("DISCLAIMER_KEY, Pid: ", -1), 0);

    _prefs.SetBool(PreferencesManager::DisclaimerKey, true);
    EXPECT_TRUE(_prefs.GetBool(PreferencesManager::DisclaimerKey));
    EXPECT_TRUE(_prefs.GetBoolOrDefault(PreferencesManager::DisclaimerKey, false));

    // Values put in the store behind the manager's back. Only the integer 1 reads as true, and a
    // key holding anything else still counts as present, so even a default of true gives false.
    const struct {
        const char* what;
        void (*write)(Engine::PlayerPrefs&, const std::string&);
    } others[] = {
        {"the integer 2", [](Engine::PlayerPrefs& store, const std::string& key) { store.SetInt(key, 2); }},
        {"the integer -1", [](Engine::PlayerPrefs& store, const std::string& key) { store.SetInt(key, -1); }},
        {"the text 1", [](Engine::PlayerPrefs& store, const std::string& key) { store.SetString(key, "1"); }},
        {"the float 1",
         [](Engine::PlayerPrefs& store, const std::string& key) { store.SetFloat(key, 1.0f); }},
    };
    for (const auto& other : others) {
        // Writing straight to the store needs the salted key, or the manager would not find the
        // value. Each round replaces the one before.
        other.write(_store, _prefs.SaltWithPid("OTHER"));
        EXPECT_FALSE(_prefs.GetBool("OTHER")) << other.what;
        EXPECT_FALSE(_prefs.GetBoolOrDefault("OTHER", true)) << other.what;
    }
}

// A stored empty text counts as set, so it wins over the default "never".
TEST_F(PreferencesManagerTest, TextsReadEmptyOrTheDefaultUntilSet) {
    EXPECT_EQ(_prefs.GetString(PreferencesManager::SeenDailyOfferExpiredTime), "");
    EXPECT_EQ(_prefs.GetStringOrDefault(PreferencesManager::SeenDailyOfferExpiredTime, "never"), "never");

    _prefs.SetString(PreferencesManager::SeenDailyOfferExpiredTime, "");
    EXPECT_EQ(_prefs.GetStringOrDefault(PreferencesManager::SeenDailyOfferExpiredTime, "never"), "");
    _prefs.SetString(PreferencesManager::SeenDailyOfferExpiredTime, "2026-03-01T10:00:00Z");
    EXPECT_EQ(_prefs.GetString(PreferencesManager::SeenDailyOfferExpiredTime), "2026-03-01T10:00:00Z");

    // A key of another kind reads as the store's empty text, not as the default.
    _prefs.SetBool("A_FLAG", true);
    EXPECT_EQ(_prefs.GetStringOrDefault("A_FLAG", "fallback"), "");
}

TEST_F(PreferencesManagerTest, KeysDifferingInCaseOrPlayerAreDistinct) {
    _prefs.SetString("special_offer", "lower");
    _prefs.SetString("SPECIAL_OFFER", "upper");
    EXPECT_EQ(_prefs.GetString("special_offer"), "lower");
    EXPECT_EQ(_prefs.GetString("SPECIAL_OFFER"), "upper");

    // A new id takes effect on the next call, without rebuilding the manager. Values of the former
    // id become unreachable but are not lost: they are back once the id is restored below.
    _player.SetId("someone else");
    EXPECT_EQ(_prefs.GetString("SPECIAL_OFFER"), "");
    _prefs.SetBool(PreferencesManager::SeenSpecialOfferAfterStartup, true);
    _player.SetId("");
    EXPECT_FALSE(_prefs.GetBool(PreferencesManager::SeenSpecialOfferAfterStartup));
    EXPECT_EQ(_prefs.GetString("SPECIAL_OFFER"), "upper");
}

TEST_F(PreferencesManagerTest, SettersNeitherAnnounceNorSave) {
    _prefs.SetBool(PreferencesManager::TemporaryDispatcherNotificationVisibilityKey, true);
    _prefs.SetString(PreferencesManager::SeenDailyOfferExpiredTime, "x");
    EXPECT_TRUE(_changed.empty());

    // A second store on the same file sees only what has been written out, so the missing key
    // shows that the setter did not save.
    Engine::PlayerPrefs reopened(_path);
    EXPECT_FALSE(reopened.HasKey(
        _prefs.SaltWithPid(PreferencesManager::TemporaryDispatcherNotificationVisibilityKey)));
}

// The event carries "DISCLAIMER_KEY", not the salted form, even with an id set. ElementsAre also
// demands exactly one event, and it must have arrived by the time the dispatch returns.
TEST_F(PreferencesManagerTest, DispatchRaisesOneEventWithTheRawKey) {
    _player.SetId("p-7");
    _prefs.DispatchPreferencesChangedEvent(PreferencesManager::DisclaimerKey);
    EXPECT_THAT(_changed, ElementsAre("DISCLAIMER_KEY"));
    EXPECT_EQ(&_prefs.EventAggregator(), &_bus);
}

}  // namespace
