#include "content/assets/generated_assets.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/presentation/presentation_context.h"
#include "asset_manager/asset_manager.h"
#include "content/assets/background_music.h"
#include "content/audio/audio_clip_names.h"
#include "content/audio/music_catalog.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/resources.h"
#include "engine/scene/runtime.h"
#include "engine/sprite/sprite_atlas.h"
#include "support/captured_log.h"

namespace {

using Content::GeneratedAssets;
using KR7Application::Asset::AssetManager;

TEST(GeneratedAssetsTest, TheEngineAtlasKeepsEveryRectanglePivotBorderAndPixel) {
    Content::AtlasImage atlas("Atlas/Test", 16, 8);
    std::vector<uint8_t> red(4 * 4 * 4, 0);
    for (size_t i = 0; i < red.size(); i += 4) {
        red[i] = 255;
        red[i + 3] = 255;
    }
    atlas.Place({.Id = "icon", .X = 2, .Y = 1, .Width = 4, .Height = 4, .Pivot = {0.25f, 1.0f}}, red);
    atlas.Place({.Id = "panel",
                 .X = 8,
                 .Y = 0,
                 .Width = 4,
                 .Height = 4,
                 .BorderLeft = 1,
                 .BorderTop = 2,
                 .BorderRight = 1,
                 .BorderBottom = 1},
                red);

    const auto engineAtlas = GeneratedAssets::ToEngineAtlas(atlas);
    EXPECT_EQ(engineAtlas->Name(), "Atlas/Test");
    ASSERT_EQ(engineAtlas->SpriteCount(), 2u);
    EXPECT_EQ(engineAtlas->Texture()->Width, 16);
    EXPECT_EQ(engineAtlas->Texture()->Height, 8);
    EXPECT_EQ(engineAtlas->Texture()->ReadPixels(), atlas.Pixels());

    const Engine::Sprite* icon = engineAtlas->GetSprite("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Texture, engineAtlas->Texture());
    EXPECT_EQ(icon->Rect.X, 2);
    EXPECT_EQ(icon->Rect.Y, 1);
    EXPECT_EQ(icon->Rect.Width, 4);
    EXPECT_EQ(icon->Pivot, glm::vec2(0.25f, 1.0f));
    EXPECT_FALSE(icon->IsNineSlice());
    const Engine::Sprite* panel = engineAtlas->GetSprite("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Rect.X, 8);
    EXPECT_EQ(panel->Border.Left, 1);
    EXPECT_EQ(panel->Border.Top, 2);
    EXPECT_EQ(panel->Border.Right, 1);
    EXPECT_EQ(panel->Border.Bottom, 1);
    // The panel's red middle draws as plain colour; the icon's edges blend with the clear atlas round it.
    ASSERT_TRUE(panel->Flat.has_value());
    EXPECT_EQ(panel->Flat->min, glm::vec2(9, 2));
    EXPECT_EQ(panel->Flat->max, glm::vec2(11, 3));
    EXPECT_EQ(panel->Flat->colour, glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(icon->Flat.has_value());
    EXPECT_EQ(engineAtlas->GetSprite("nope"), nullptr);
}

TEST(GeneratedAssetsTest, AnEngineClipHasTheSamplesRateAndName) {
    Content::AudioClipData data{.Name = "UI_open", .SampleRate = 22050, .Samples = {1, -2, 3}};
    const auto clip = GeneratedAssets::ToEngineClip(data);
    EXPECT_EQ(clip->Name(), "UI_open");
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Pcm16Samples(), data.Samples);
}

// Everything the game asks for by name is there, under the path it looks in.
TEST(GeneratedAssetsTest, TheAssetManagerFindsEverySpriteAndClipTheGameNames) {
    CapturedLog log;
    std::shared_ptr<const Engine::AudioClip> firstUiOpen;
    {
        Engine::Runtime runtime;
        auto music = std::make_shared<Content::BackgroundMusic>();
        const GeneratedAssets::Report report = GeneratedAssets::Register(music);
        EXPECT_FALSE(report.Reused);
        Game::Presentation::PresentationContext context;
        const AssetManager& assets = context.AssetManager();

        for (int cargo = 0; cargo <= 5; ++cargo) {
            const auto type = static_cast<Game::Model::CargoType>(cargo);
            ASSERT_NE(assets.FindSprite(AssetManager::CargoSpriteId(type)), nullptr) << cargo;
        }
        for (int rarity = 0; rarity <= 4; ++rarity) {
            const auto type = static_cast<Game::Model::RarityType>(rarity);
            ASSERT_NE(assets.FindSprite(AssetManager::RaritySpriteId(type)), nullptr) << rarity;
        }
        for (int stat = 0; stat <= 9; ++stat) {
            const auto type = static_cast<Game::Model::StatType>(stat);
            ASSERT_NE(assets.FindSprite(AssetManager::StatSpriteId(type)), nullptr) << stat;
        }
        EXPECT_NE(assets.FindSprite(AssetManager::MissingSpriteId), nullptr);

        for (std::string_view name : {Content::ClipNames::kUiOpen, Content::ClipNames::kUiClose,
                                      Content::ClipNames::kHornSteam, Content::ClipNames::kRideElectric}) {
            EXPECT_NE(assets.GetAudioClip(name), nullptr) << name;
        }
        // The music is not made here, where it would hold up the first frame, but handed over to be
        // made while the game runs.
        for (const Content::MusicTrack& track : Content::MusicCatalog::Tracks()) {
            EXPECT_EQ(assets.GetAudioClip(track.Name), nullptr) << track.Name;
        }
        auto* registered = Engine::Resources::Load<std::shared_ptr<Content::BackgroundMusic>>(
            Content::BackgroundMusic::kResourcePath);
        ASSERT_NE(registered, nullptr);
        EXPECT_EQ(*registered, music);
        EXPECT_FALSE(music->Started());

        auto* mixer =
            Engine::Resources::Load<std::shared_ptr<Engine::AudioMixer>>(GeneratedAssets::kMixerPath);
        ASSERT_NE(mixer, nullptr);
        EXPECT_EQ((*mixer)->GetFloat(GeneratedAssets::kSoundVolume), 0.0f);
        EXPECT_EQ((*mixer)->GetFloat(GeneratedAssets::kMusicVolume), 0.0f);
        EXPECT_EQ((*mixer)->FindGroup(GeneratedAssets::kSoundGroup)->Parent(), (*mixer)->Master());
        (*mixer)->SetFloat(GeneratedAssets::kSoundVolume, -80.0f);  // sound switched off in this run

        EXPECT_TRUE(log.Warnings().empty());
        EXPECT_THROW(GeneratedAssets::Register(), std::invalid_argument) << "once per runtime";
        firstUiOpen = assets.GetAudioClip(Content::ClipNames::kUiOpen);
    }

    // A later runtime in the same process (a test, a restarted engine) gets the same clips again,
    // without making them, and a mixer of its own.
    Engine::Runtime runtime;
    const GeneratedAssets::Report again = GeneratedAssets::Register();
    EXPECT_TRUE(again.Reused);
    EXPECT_FALSE(Engine::Resources::Contains(Content::BackgroundMusic::kResourcePath)) << "none given";
    EXPECT_EQ(*Engine::Resources::Load<std::shared_ptr<const Engine::AudioClip>>("AudioClips/UI_open"),
              firstUiOpen);
    auto* mixer = Engine::Resources::Load<std::shared_ptr<Engine::AudioMixer>>(GeneratedAssets::kMixerPath);
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ((*mixer)->GetFloat(GeneratedAssets::kSoundVolume), 0.0f);
}

}  // namespace

namespace {

// Each test runs in a process of its own, so here nothing has been made before Prepare.
TEST(GeneratedAssetsTest, PreparedAssetsAreMadeOnceOnTheWorkerAndRegisterWaitsForThem) {
    CapturedLog log;
    GeneratedAssets::Prepare();
    GeneratedAssets::Prepare();  // already at work: no second worker, nothing made twice
    std::shared_ptr<const Engine::SpriteAtlas> atlas;
    {
        Engine::Runtime runtime;
        const GeneratedAssets::Report report = GeneratedAssets::Register();
        EXPECT_TRUE(report.Prepared);
        EXPECT_FALSE(report.Reused);
        EXPECT_GT(report.AtlasMs, 0.0);
        EXPECT_GE(report.WaitedMs, 0.0);
        auto* registered =
            Engine::Resources::Load<std::shared_ptr<const Engine::SpriteAtlas>>(GeneratedAssets::kAtlasPath);
        ASSERT_NE(registered, nullptr);
        atlas = *registered;
        ASSERT_NE(atlas->GetSprite(KR7Application::Asset::AssetManager::MissingSpriteId), nullptr);
        EXPECT_NE(Engine::Resources::Load<std::shared_ptr<const Engine::AudioClip>>("AudioClips/UI_open"), nullptr);
    }
    EXPECT_TRUE(log.Warnings().empty());

    // Made now: Prepare does nothing more, FinishPreparing has nothing to wait for, and a later
    // runtime gets the very same atlas.
    GeneratedAssets::Prepare();
    GeneratedAssets::FinishPreparing();
    Engine::Runtime runtime;
    const GeneratedAssets::Report again = GeneratedAssets::Register();
    EXPECT_TRUE(again.Reused);
    EXPECT_FALSE(again.Prepared);
    EXPECT_EQ(*Engine::Resources::Load<std::shared_ptr<const Engine::SpriteAtlas>>(GeneratedAssets::kAtlasPath),
              atlas);
}

// A start given up before it registered anything (its window did not open) still waits for the worker
// as it ends, and keeps what was made for the next start.
TEST(GeneratedAssetsTest, AStartGivenUpBeforeRegisteringKeepsWhatItsWorkerMade) {
    {
        const GeneratedAssets::Preparing preparing;
    }
    Engine::Runtime runtime;
    const GeneratedAssets::Report report = GeneratedAssets::Register();
    EXPECT_TRUE(report.Reused);
    EXPECT_TRUE(Engine::Resources::Contains(GeneratedAssets::kAtlasPath));
}

}  // namespace
