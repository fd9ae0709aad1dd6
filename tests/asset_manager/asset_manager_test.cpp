/*
 * Checks how the asset manager turns game values, names and paths into sprites, clips, templates
 * and other resources, and what it returns and logs when one is not there. Tests register
 * resources first and then ask Manager(), which builds the presentation context on first use; the
 * main atlas and the clips are read at that moment, while thumbnails may come later. CapturedLog
 * keeps the log lines, so a test can tell a silent miss from a reported one. Atlases and clips are
 * built in memory and told apart by sprite names and sample counts.
 */
#include "asset_manager/asset_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/presentation/presentation_context.h"
#include "definitions/sprite_ids.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/resources.h"
#include "engine/scene/runtime.h"
#include "engine/scene/template.h"
#include "engine/sprite/sprite_atlas.h"
#include "support/captured_log.h"

namespace {

using Game::Model::CargoType;
using Game::Model::RarityType;
using Game::Model::StatType;
using KR7Application::Asset::AssetManager;

using SharedAtlas = std::shared_ptr<const Engine::SpriteAtlas>;
using SharedClip = std::shared_ptr<const Engine::AudioClip>;

// An atlas of 8 x 8 cells, one sprite per name, side by side.
SharedAtlas MakeAtlas(const std::vector<std::string>& names) {
    auto texture = std::make_shared<Engine::SpriteTexture>();
    texture->Name = "TestAtlas";
    texture->Width = 8 * static_cast<int>(names.size());
    texture->Height = 8;
    // Three names give a 24 x 8 texture of 24 * 8 * 4 = 768 zero bytes, four per pixel. The cast
    // widens the first factor, so the whole product is computed as size_t.
    texture->Pixels.assign(static_cast<size_t>(texture->Width) * texture->Height * 4, 0);
    // The texture is filled in first and then shared as const; the sprites and the atlas all point
    // to this one object.
    std::shared_ptr<const Engine::SpriteTexture> shared = texture;
    std::vector<Engine::Sprite> sprites;
    for (size_t i = 0; i < names.size(); ++i) {
        // Cell i starts at x = 8 * i, so the third name, i = 2, covers x from 16 to 23.
        sprites.push_back(
            {.Name = names[i], .Texture = shared, .Rect = {static_cast<int>(i) * 8, 0, 8, 8}, .Border = {}});
    }
    return std::make_shared<const Engine::SpriteAtlas>("TestAtlas", shared, std::move(sprites));
}

SharedClip MakeClip(std::string name, int samples = 10) {
    return Engine::AudioClip::FromPcm16(std::move(name), std::vector<int16_t>(samples, 0), 1000);
}

namespace SpriteIds = Game::Model::SpriteIds;

// Holds the sprite ids of every table plus the fallback, so an atlas made from them answers each
// table lookup. The cargo stats need no entries of their own, as they use the cargo ids.
const std::vector<std::string> kEveryTableId = [] {
    std::vector<std::string> ids(SpriteIds::kCargo.begin(), SpriteIds::kCargo.end());
    ids.insert(ids.end(), SpriteIds::kRarity.begin(), SpriteIds::kRarity.end());
    ids.insert(ids.end(), SpriteIds::kStat.begin(), SpriteIds::kStat.end());
    ids.emplace_back(SpriteIds::kMissing);
    return ids;
}();

class AssetManagerTest : public ::testing::Test {
protected:
    // The presentation context's own manager. It reads the resources when it is made, so tests
    // register first and then ask.
    AssetManager& Manager() {
        // Later calls return the same manager, so what it read at its creation stays as it was at
        // the first call.
        if (!context) {
            context.emplace();
        }
        return context->AssetManager();
    }
    std::vector<std::string> SpriteNotFoundLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : log.Debugs()) {
            if (line.rfind("Sprite not found.", 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // The order matters: the log is there before the runtime starts, and members are destroyed in
    // reverse, so the context goes before the runtime whose resources it read.
    CapturedLog log;
    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
    std::optional<Game::Presentation::PresentationContext> context;
};

struct CargoCase {
    CargoType cargo;
    std::string_view spriteId;
};

TEST_F(AssetManagerTest, EveryCargoRarityAndStatFindsItsOwnSprite) {
    Engine::Resources::Register(std::string(AssetManager::MainSpriteAtlas), MakeAtlas(kEveryTableId));

    const std::vector<CargoCase> cargo{{CargoType::Wood, SpriteIds::kCargo[0]},
                                       {CargoType::Coal, SpriteIds::kCargo[1]},
                                       {CargoType::Steel, SpriteIds::kCargo[2]},
                                       {CargoType::Oil, SpriteIds::kCargo[3]},
                                       {CargoType::Goods, SpriteIds::kCargo[4]},
                                       {CargoType::Gem, SpriteIds::kCargo[5]}};
    for (const CargoCase& c : cargo) {
        const Engine::Sprite* sprite = Manager().GetCargoSprite(c.cargo);
        ASSERT_NE(sprite, nullptr) << c.spriteId;
        EXPECT_EQ(sprite->Name, c.spriteId);
    }

    struct RarityCase {
        RarityType rarity;
        std::string_view spriteId;
        const char* name;
    };
    const std::vector<RarityCase> rarities{{RarityType::Common, SpriteIds::kRarity[0], "Common"},
                                           {RarityType::Rare, SpriteIds::kRarity[1], "Rare"},
                                           {RarityType::Unique, SpriteIds::kRarity[2], "Unique"},
                                           {RarityType::Epic, SpriteIds::kRarity[3], "Epic"},
                                           {RarityType::Legendary, SpriteIds::kRarity[4], "Legendary"}};
    for (const RarityCase& c : rarities) {
        ASSERT_NE(Manager().GetRaritySprite(c.rarity), nullptr) << c.spriteId;
        EXPECT_EQ(Manager().GetRaritySprite(c.rarity)->Name, c.spriteId);
        EXPECT_EQ(AssetManager::GetRarityName(c.rarity), c.name);
    }

    struct StatCase {
        StatType stat;
        std::string_view spriteId;
        const char* name;
    };
    // The first five stats have sprites of their own, while the five cargo stats take theirs from
    // kCargo 0 to 4. Names can differ from the enumerators: DurabilityLoss reads "Wear" and
    // CargoBonus reads "Cargo".
    const std::vector<StatCase> stats{{StatType::Power, SpriteIds::kStat[0], "Power"},
                                      {StatType::Speed, SpriteIds::kStat[1], "Speed"},
                                      {StatType::Durability, SpriteIds::kStat[2], "Durability"},
                                      {StatType::DurabilityLoss, SpriteIds::kStat[3], "Wear"},
                                      {StatType::CargoBonus, SpriteIds::kStat[4], "Cargo"},
                                      {StatType::CargoWood, SpriteIds::kCargo[0], "Wood"},
                                      {StatType::CargoCoal, SpriteIds::kCargo[1], "Coal"},
                                      {StatType::CargoSteel, SpriteIds::kCargo[2], "Steel"},
                                      {StatType::CargoOil, SpriteIds::kCargo[3], "Oil"},
                                      {StatType::CargoGoods, SpriteIds::kCargo[4], "Goods"}};
    for (const StatCase& c : stats) {
        ASSERT_NE(Manager().GetStatSprite(c.stat), nullptr) << c.spriteId;
        EXPECT_EQ(Manager().GetStatSprite(c.stat)->Name, c.spriteId);
        EXPECT_EQ(AssetManager::GetStatName(c.stat), c.name);
    }

    // A material and its cargo stat share one sprite, not two copies.
    EXPECT_EQ(Manager().GetStatSprite(StatType::CargoWood), Manager().GetCargoSprite(CargoType::Wood));
    // No lookup above logged a miss, so each sprite was found under its own id.
    EXPECT_TRUE(SpriteNotFoundLines().empty());
}

TEST_F(AssetManagerTest, ValuesOutsideTheTablesFailNamingTheParameter) {
    Engine::Resources::Register(std::string(AssetManager::MainSpriteAtlas), MakeAtlas(kEveryTableId));
    // EXPECT_THROW would check the type alone; catching here lets the message be searched for the
    // parameter's name. An exception of another type is not caught and fails the test.
    auto expectOutOfRange = [](auto call, const std::string& parameter) {
        try {
            call();
            ADD_FAILURE() << "no failure for " << parameter;
        } catch (const std::out_of_range& failure) {
            EXPECT_NE(std::string(failure.what()).find(parameter), std::string::npos) << failure.what();
        }
    };
    AssetManager& assets = Manager();
    // Gem is the sixth and last cargo, so 6 is the first value past the end, and -1 tests the
    // lower bound.
    for (int value : {6, -1, 100}) {
        expectOutOfRange([&] { assets.GetCargoSprite(static_cast<CargoType>(value)); }, "cargoType");
    }
    for (int value : {5, -1}) {
        expectOutOfRange([&] { assets.GetRaritySprite(static_cast<RarityType>(value)); }, "rarity");
        expectOutOfRange([&] { AssetManager::GetRarityName(static_cast<RarityType>(value)); }, "rarity");
    }
    for (int value : {10, -1}) {
        expectOutOfRange([&] { assets.GetStatSprite(static_cast<StatType>(value)); }, "statType");
        expectOutOfRange([&] { AssetManager::GetStatName(static_cast<StatType>(value)); }, "statType");
    }
    // The last value of each table is still inside it.
    EXPECT_NE(assets.GetCargoSprite(CargoType::Gem), nullptr);
    EXPECT_NE(assets.GetRaritySprite(RarityType::Legendary), nullptr);
    EXPECT_NE(assets.GetStatSprite(StatType::CargoGoods), nullptr);
}

TEST_F(AssetManagerTest, AnIdMissingFromTheAtlasFallsBackToMissingWithADebugLine) {
    // Only the fallback, Power's sprite and Gem's are in the atlas, so the other table lookups
    // have to fall back.
    Engine::Resources::Register(std::string(AssetManager::MainSpriteAtlas),
                                MakeAtlas({std::string(SpriteIds::kMissing), std::string(SpriteIds::kStat[0]),
                                           std::string(SpriteIds::kCargo[5])}));
    const Engine::Sprite* missing = Manager().FindSprite(SpriteIds::kMissing);
    ASSERT_NE(missing, nullptr);

    EXPECT_EQ(Manager().GetCargoSprite(CargoType::Gem)->Name, SpriteIds::kCargo[5]);
    // Comparing pointers shows that the very sprite of the fallback id comes back, not one that
    // looks like it.
    EXPECT_EQ(Manager().GetCargoSprite(CargoType::Coal), missing);
    EXPECT_EQ(Manager().GetRaritySprite(RarityType::Epic), missing);
    EXPECT_EQ(Manager().GetStatSprite(StatType::DurabilityLoss), missing);
    EXPECT_EQ(Manager().GetSprite("", SpriteIds::kMissing), missing);
    // One line per failed lookup, in call order. Gem was found and adds none, and the empty id is
    // treated like an unknown one, leaving nothing after "Id=".
    EXPECT_EQ(SpriteNotFoundLines(),
              (std::vector<std::string>{"Sprite not found. Id=" + std::string(SpriteIds::kCargo[1]),
                                        "Sprite not found. Id=" + std::string(SpriteIds::kRarity[3]),
                                        "Sprite not found. Id=" + std::string(SpriteIds::kStat[3]),
                                        "Sprite not found. Id="}));

    // The fallback is whatever id the caller names, and may itself be absent.
    EXPECT_EQ(Manager().GetSprite("nope", SpriteIds::kStat[0])->Name, SpriteIds::kStat[0]);
    // With both ids unknown the result is null, so a caller that names a fallback must still be
    // ready for null.
    EXPECT_EQ(Manager().GetSprite("nope", "also-nope"), nullptr);
    // Finding never logs and never falls back.
    log.Clear();
    EXPECT_EQ(Manager().FindSprite(""), nullptr);
    EXPECT_EQ(Manager().FindSprite("nope"), nullptr);
    EXPECT_TRUE(SpriteNotFoundLines().empty());
}

TEST_F(AssetManagerTest, WithoutAnAtlasEverySpriteIsAbsentAndThatIsReportedOnce) {
    EXPECT_EQ(Manager().GetCargoSprite(CargoType::Wood), nullptr);
    EXPECT_EQ(Manager().GetSprite(SpriteIds::kMissing, SpriteIds::kMissing), nullptr);
    // One warning for two lookups: the absent atlas is not reported again at each use.
    EXPECT_EQ(log.Warnings(),
              std::vector<std::string>{"[AssetManager] Sprite atlas not found: Atlas/MainSpriteAtlas"});
    // Lookups still name what they did not find.
    EXPECT_EQ(SpriteNotFoundLines().size(), 2u);
}

TEST_F(AssetManagerTest, ClipsAreEveryClipUnderTheFolderFoundByExactName) {
    Engine::Resources::Register("AudioClips/UI_open", MakeClip("UI_open"));
    Engine::Resources::Register("AudioClips/Music/Calm_1", MakeClip("Calm_1"));
    // Registered under another path but carrying the same name: the first in path order wins.
    Engine::Resources::Register("AudioClips/Zz/UI_open", MakeClip("UI_open", 99));
    Engine::Resources::Register("Elsewhere/UI_close", MakeClip("UI_close"));
    Engine::Resources::Register("AudioClipsExtra/UI_tab", MakeClip("UI_tab"));

    // Five clips are registered and three lie under the folder: UI_open, Music/Calm_1 and
    // Zz/UI_open. The clip with the repeated name stays in the list even though a lookup by name
    // does not reach it.
    EXPECT_EQ(Manager().AudioClips().size(), 3u);
    ASSERT_NE(Manager().GetAudioClip("UI_open"), nullptr);
    // "AudioClips/UI_open" sorts before "AudioClips/Zz/UI_open", so the clip of 10 samples is
    // found and not the one of 99.
    EXPECT_EQ(Manager().GetAudioClip("UI_open")->SampleCount(), 10u);
    EXPECT_NE(Manager().GetAudioClip("Calm_1"), nullptr);
    EXPECT_EQ(Manager().GetAudioClip("UI_close"), nullptr);  // not under "AudioClips"
    EXPECT_EQ(Manager().GetAudioClip("UI_tab"), nullptr);    // a folder that merely starts alike
    EXPECT_EQ(Manager().GetAudioClip("ui_open"), nullptr);
    EXPECT_EQ(Manager().GetAudioClip(""), nullptr);
}

TEST_F(AssetManagerTest, TemplatesLoadFromTheirFolderAndAMissingOneIsLogged) {
    // The factory may return null because this template is just compared and never built.
    const Engine::Template loco("Loco_01", [](Engine::Transform*) { return nullptr; });
    Engine::Resources::Register("DynamicPrefabs/Trains/Loco_01", loco);
    Engine::Resources::Register("Configs/Number", 7);

    // The manager puts "DynamicPrefabs/" before the path, so the caller leaves it out.
    const Engine::Template* loaded = Manager().LoadTemplate<Engine::Template>("Trains/Loco_01");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(*loaded, loco);
    EXPECT_TRUE(log.Debugs().empty());

    EXPECT_EQ(Manager().LoadAsset<Engine::Template>("Trains/Loco_02"), nullptr);
    // The right path but another type loads nothing too.
    EXPECT_EQ(Manager().LoadAsset<int>("Trains/Loco_01"), nullptr);
    // The synchronous form always looks in the templates' folder.
    EXPECT_EQ(Manager().LoadAsset<int>("Configs/Number"), nullptr);
    // The lines show the path as the caller gave it, without the folder. A wrong type gives the
    // same message as a path with nothing behind it.
    EXPECT_EQ(log.Debugs(), (std::vector<std::string>{"Couldn't load object: Trains/Loco_02",
                                                      "Couldn't load object: Trains/Loco_01",
                                                      "Couldn't load object: Configs/Number"}));
}

TEST_F(AssetManagerTest, AnAsynchronousLoadTakesThePathAsItIsAndCompletesNextFrame) {
    Engine::Resources::Register("Configs/Number", 7);
    std::optional<KR7Application::Asset::AssetLoadRequest<int>> request =
        Manager().LoadAssetAsync<int>("Configs/Number");
    ASSERT_TRUE(request.has_value());
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->Asset(), nullptr);
    // Even a resource that is already registered is handed over by a frame, so callers must check
    // IsDone before they use Asset, which is null until then.
    driver.RunFrame(0.1);
    ASSERT_TRUE(request->IsDone());
    ASSERT_NE(request->Asset(), nullptr);
    EXPECT_EQ(*request->Asset(), 7);

    // A path with nothing behind it is known at once: no request is made, and the line is logged
    // without waiting for a frame.
    EXPECT_FALSE(Manager().LoadAssetAsync<int>("Number").has_value());
    EXPECT_EQ(log.Debugs(), std::vector<std::string>{"Couldn't load object: Number"});
}

TEST_F(AssetManagerTest, WhatIsRegisteredLaterIsNotSeenByAManagerMadeBefore) {
    // Manager() has to come first here, so that the manager reads the resources while there are
    // none.
    AssetManager& early = Manager();
    Engine::Resources::Register(std::string(AssetManager::MainSpriteAtlas), MakeAtlas({std::string(SpriteIds::kMissing)}));
    Engine::Resources::Register("AudioClips/UI_open", MakeClip("UI_open"));
    EXPECT_EQ(early.GetAudioClip("UI_open"), nullptr);
    EXPECT_EQ(early.FindSprite(SpriteIds::kMissing), nullptr);

    // A second context reads the resources afresh, which shows that the registrations worked and
    // only the time of reading made the difference.
    Game::Presentation::PresentationContext later;
    EXPECT_NE(later.AssetManager().FindSprite(SpriteIds::kMissing), nullptr);
    EXPECT_NE(later.AssetManager().GetAudioClip("UI_open"), nullptr);
}

struct ThumbnailCase {
    const char* what;
    std::vector<std::string> thumbnails;  // empty: none were made in this run
    std::string assetName;
    bool locomotive;
    std::string expected;
};

// Each case is a run of its own: the thumbnails are made once per runtime.
TEST(AssetManagerThumbnails, AVehicleShowsItsThumbnailElseTheFallbackLocomotiveElseItsKindsIcon) {
    const std::string fallback(AssetManager::FallbackLocomotiveThumbnail);
    const std::string trainIcon(AssetManager::LocomotiveIconId), wagonIcon(AssetManager::WagonIconId);
    // The search goes from the vehicle's own picture to the fallback picture, for locomotives
    // alone, and then to the icon of its kind in the main atlas. Wagon_B gets the wagon icon
    // although the fallback picture is there; Loco_B with just Loco_A present gets the train icon.
    const std::vector<ThumbnailCase> cases{
        {"own locomotive picture", {fallback, "Loco_A", "Wagon_A"}, "Loco_A", true, "Loco_A"},
        {"own wagon picture", {fallback, "Loco_A", "Wagon_A"}, "Wagon_A", false, "Wagon_A"},
        {"locomotive without one", {fallback, "Wagon_A"}, "Loco_B", true, fallback},
        {"empty asset name", {fallback}, "", true, fallback},
        {"wagon without one", {fallback, "Loco_A"}, "Wagon_B", false, wagonIcon},
        {"no fallback picture either", {"Loco_A"}, "Loco_B", true, trainIcon},
        {"run without thumbnails, locomotive", {}, "Loco_A", true, trainIcon},
        {"run without thumbnails, wagon", {}, "Wagon_A", false, wagonIcon},
    };
    // Made outside the loop so that the check after it covers the lines of all cases.
    CapturedLog log;
    for (const ThumbnailCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Runtime runtime;
        Engine::Resources::Register(std::string(AssetManager::MainSpriteAtlas),
                                    MakeAtlas({std::string(SpriteIds::kMissing), trainIcon, wagonIcon}));
        // An empty list means that no thumbnail atlas is registered at all, which differs from an
        // atlas without sprites.
        if (!c.thumbnails.empty()) {
            Engine::Resources::Register(std::string(AssetManager::VehicleThumbnailAtlas), MakeAtlas(c.thumbnails));
        }
        Game::Presentation::PresentationContext context;
        const Engine::Sprite* sprite = context.AssetManager().GetVehicleThumbnail(c.assetName, c.locomotive);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Name, c.expected);
    }
    EXPECT_TRUE(log.Debugs().empty()) << "a missing picture is expected in a run without them: no log line";
}

TEST_F(AssetManagerTest, ThumbnailsMadeAfterTheManagerAreFoundByTheirAssetNames) {
    const SharedAtlas main = MakeAtlas({std::string(SpriteIds::kMissing), "Shared_Name"});
    Engine::Resources::Register(std::string(AssetManager::MainSpriteAtlas), main);
    AssetManager& early = Manager();
    EXPECT_EQ(early.VehicleThumbnails(), nullptr);
    // This miss must not be remembered: the same id is found below once the thumbnails exist.
    EXPECT_EQ(early.GetSprite("Loco_A", SpriteIds::kMissing)->Name, SpriteIds::kMissing);

    // The start screen makes them while the game scenes wait.
    Engine::Resources::Register(std::string(AssetManager::VehicleThumbnailAtlas),
                                MakeAtlas({"Loco_A", "Wagon_A", "Shared_Name"}));
    // Unlike the main atlas and the clips, the thumbnail atlas is picked up by a manager made
    // before it was registered.
    ASSERT_NE(early.VehicleThumbnails(), nullptr);
    EXPECT_EQ(early.FindSprite("Loco_A")->Name, "Loco_A");
    EXPECT_EQ(early.GetSprite("Wagon_A", SpriteIds::kMissing)->Name, "Wagon_A");
    EXPECT_EQ(early.GetVehicleThumbnail("Wagon_A", false)->Name, "Wagon_A");
    // The main atlas keeps its own names first.
    EXPECT_EQ(early.FindSprite("Shared_Name"), main->GetSprite("Shared_Name"));
}

}  // namespace
