/*
 * Checks what building the game model context does: the order in which tables, train and warehouse
 * come up, the player it starts with, the refusal of missing services, and its use through the
 * application. The fixture owns the clock, store, analytics and random source and lends the
 * context pointers to them, so a test can compare addresses. StartGame has to run before a test
 * calls Train, Warehouse or Tables, since these dereference a context that is null until then.
 */
#include "model/game_model_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "framework/common_application.h"
#include "framework/model_context_utils.h"
#include "model/game_model_services.h"
#include "model/logging_model_analytics.h"
#include "model/model_fixture.h"
#include "model/player_model.h"

using namespace Game::Model;

static_assert(Corvane::Common::CommandContext<GameModelContext>,
              "commands run against the game model context");

namespace {

class GameModelContextTest : public ModelFixture {};

// Gives -1 for an absent line, so callers assert an index of at least 0 before comparing
// positions; otherwise a missing line would pass as the earliest one.
std::ptrdiff_t IndexOf(const std::vector<std::string>& lines, const std::string& line) {
    const auto found = std::find(lines.begin(), lines.end(), line);
    return found == lines.end() ? -1 : found - lines.begin();
}

}  // namespace

TEST_F(GameModelContextTest, ConstructsTablesThenPlayerTrainAndWarehouse) {
    StartGame();
    const std::vector<std::string> lines = log.Debugs();
    const std::ptrdiff_t lastTable = IndexOf(lines, "Definition file wagon_prices loaded!");
    const std::ptrdiff_t train = IndexOf(lines, "Trying to load TrainData!");
    const std::ptrdiff_t done = IndexOf(lines, "Model Managers have been constructed");
    ASSERT_GE(lastTable, 0);
    ASSERT_GE(train, 0);
    EXPECT_LT(lastTable, train);
    // The asserts above also rule out an empty log, where -1 would equal the size minus one.
    EXPECT_EQ(done, static_cast<std::ptrdiff_t>(lines.size()) - 1);
    EXPECT_TRUE(log.Errors().empty());

    // The warehouse's new run started from the train it found.
    EXPECT_EQ(Warehouse().CurrentDurability(), Train().Durability());
    EXPECT_EQ(Tables().GetMaxLevel(), 3);
}

TEST_F(GameModelContextTest, ThePlayerStartsWithAnEmptyId) {
    StartGame();
    const Player::IReadOnlyPlayerModel& player = context->PlayerModelReadOnly();
    ASSERT_NE(player.GetPlayer(), nullptr);
    EXPECT_EQ(player.GetPlayerId(), std::optional<std::string>(""));
    EXPECT_EQ(&player, static_cast<const Player::IReadOnlyPlayerModel*>(&context->PlayerModel()));
}

TEST_F(GameModelContextTest, EveryServiceIsNeeded) {
    GameModelServices services = Services();
    services.Prefs = nullptr;
    EXPECT_THROW(GameModelContext(services, Definitions::FolderSource(RulesFolder())), std::invalid_argument);
    // Starting again from a full set leaves exactly one pointer null, so the throw can't come from
    // the previous case.
    services = Services();
    services.Clock = nullptr;
    EXPECT_THROW(GameModelContext(services, Definitions::FolderSource(RulesFolder())), std::invalid_argument);
    services = Services();
    services.Analytics = nullptr;
    EXPECT_THROW(GameModelContext(services, Definitions::FolderSource(RulesFolder())), std::invalid_argument);
    services = Services();
    services.Random = nullptr;
    EXPECT_THROW(GameModelContext(services, Definitions::FolderSource(RulesFolder())), std::invalid_argument);
}

TEST_F(GameModelContextTest, TheApplicationAddsItWithTheServicesItWasGiven) {
    // Without a table source the shipped tables load; only their loading is relied on here.
    Corvane::Common::CommonApplication application;

    GameModelContext& added = application.AddContext<GameModelContext>(Services());

    EXPECT_EQ(&application.GetContext<GameModelContext>(), &added);
    EXPECT_EQ(&added.Clock(), &clock);
    EXPECT_EQ(&added.Prefs(), prefs.get());
    EXPECT_EQ(&added.Analytics(), &analytics);
    EXPECT_EQ(&added.Random(), &random);
    // The login must be reported while the context is being built, as nothing else has run by now.
    EXPECT_EQ(analytics.Calls.back(), "login");
    EXPECT_EQ(added.WarehouseModel().LastSimulatedSecond(), clock.UtcNow());

    added.TrainModel().SaveModel();
    added.WarehouseModel().SaveModel();
    // Reading through the fixture's store shows that both models saved into the store they were
    // given.
    EXPECT_FALSE(prefs->GetString(TrainModel::PREFS_TRAIN_MODEL_KEY).empty());
    EXPECT_FALSE(prefs->GetString(WarehouseModel::PREFS_WAREHOUSE_MODEL_KEY).empty());
}

