#include "content/assets/generated_assets.h"

#include <fmt/format.h>

#include <chrono>
#include <exception>
#include <future>
#include <optional>
#include <utility>
#include <vector>

#include "content/art/main_sprite_atlas.h"
#include "content/assets/background_music.h"
#include "content/audio/audio_library.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/stopwatch.h"
#include "engine/scene/resources.h"
#include "engine/sprite/sprite_atlas.h"
#include "engine/ui/default_fonts.h"
#include "engine/sprite/sprite_flat_area.h"
#include "framework/log.h"

namespace Content {

namespace {

// What the first registration of the process made. Clips and the atlas never change once made, so
// later engine runtimes (tests, a restarted game) share them instead of making them again.
struct Made {
    std::shared_ptr<const Engine::SpriteAtlas> atlas;
    std::vector<std::shared_ptr<const Engine::AudioClip>> clips;
    // How long each took, wherever they were made.
    double atlasMs = 0.0;
    double effectsMs = 0.0;
};

// Main thread only, like the engine runtimes it feeds.
std::optional<Made>& MadeOnce() {
    static std::optional<Made> made;
    return made;
}

// What Prepare's worker is making; valid from Prepare until Register takes it. Main thread only.
std::future<Made>& BeingMade() {
    static std::future<Made> pending;
    return pending;
}

// Touches nothing but what it makes, so it may run on any thread (each maker splits its own work
// over the cores).
Made MakeEverything() {
    Made made;
    const auto atlasStart = std::chrono::steady_clock::now();
    made.atlas = GeneratedAssets::ToEngineAtlas(MainSpriteAtlas::Build());
    made.atlasMs = Engine::MillisecondsSince(atlasStart);

    const auto effectsStart = std::chrono::steady_clock::now();
    for (const AudioClipData& clip : AudioLibrary::GenerateEffects()) {
        made.clips.push_back(GeneratedAssets::ToEngineClip(clip));
    }
    made.effectsMs = Engine::MillisecondsSince(effectsStart);
    return made;
}

std::shared_ptr<Engine::AudioMixer> MakeMixer() {
    auto mixer = std::make_shared<Engine::AudioMixer>("GameMixer");
    mixer->ExposeVolume(std::string(GeneratedAssets::kSoundVolume),
                        *mixer->AddGroup(std::string(GeneratedAssets::kSoundGroup)));
    mixer->ExposeVolume(std::string(GeneratedAssets::kMusicVolume),
                        *mixer->AddGroup(std::string(GeneratedAssets::kMusicGroup)));
    return mixer;
}

}  // namespace

std::shared_ptr<const Engine::SpriteAtlas> GeneratedAssets::ToEngineAtlas(const AtlasImage& atlas) {
    auto texture = std::make_shared<Engine::SpriteTexture>();
    texture->Name = atlas.Name();
    texture->Width = atlas.Width();
    texture->Height = atlas.Height();
    texture->Pixels = atlas.Pixels();
    // Kept for the whole game, and drawn from the GPU's copy.
    texture->Pack();
    std::shared_ptr<const Engine::SpriteTexture> shared = texture;

    std::vector<Engine::Sprite> sprites;
    sprites.reserve(atlas.Sprites().size());
    for (const AtlasSprite& from : atlas.Sprites()) {
        sprites.push_back(Engine::Sprite{
            .Name = from.Id,
            .Texture = shared,
            .Rect = {from.X, from.Y, from.Width, from.Height},
            .Pivot = from.Pivot,
            .Border = {from.BorderLeft, from.BorderTop, from.BorderRight, from.BorderBottom},
        });
        // Panels' fills and plain squares then draw without reading the atlas.
        Engine::Sprite& made = sprites.back();
        made.Flat =
            Engine::FindSpriteFlatArea(atlas.Pixels(), atlas.Width(), atlas.Height(), made.Rect, made.Border);
    }
    return std::make_shared<const Engine::SpriteAtlas>(atlas.Name(), shared, std::move(sprites));
}

std::shared_ptr<const Engine::AudioClip> GeneratedAssets::ToEngineClip(const AudioClipData& clip) {
    return Engine::AudioClip::FromPcm16(clip.Name, clip.Samples, clip.SampleRate);
}

void GeneratedAssets::Prepare() {
    // The labels' fonts too: the renderer loads them as soon as the window is open.
    Engine::UI::DefaultFonts::PrepareShipped();
    if (MadeOnce() || BeingMade().valid()) {
        return;
    }
    BeingMade() = std::async(std::launch::async, MakeEverything);
}

void GeneratedAssets::FinishPreparing() {
    Engine::UI::DefaultFonts::FinishPreparing();
    if (!BeingMade().valid()) {
        return;
    }
    try {
        MadeOnce() = BeingMade().get();
    } catch (const std::exception& e) {
        // Nothing is kept: the next Register makes them again and fails where it can be seen.
        Corvane::Common::Log::Warning(fmt::format("Making the assets failed: {}", e.what()), "Assets");
    }
}

GeneratedAssets::Report GeneratedAssets::Register(std::shared_ptr<BackgroundMusic> music) {
    const auto start = std::chrono::steady_clock::now();
    Report report;
    std::optional<Made>& made = MadeOnce();
    if (made) {
        report.Reused = true;
    } else {
        if (BeingMade().valid()) {
            report.Prepared = true;
            made = BeingMade().get();  // a failure on the worker is thrown here, as if made here
            report.WaitedMs = Engine::MillisecondsSince(start);
        } else {
            made = MakeEverything();
        }
        report.AtlasMs = made->atlasMs;
        report.EffectsMs = made->effectsMs;
    }

    Engine::Resources::Register(std::string(kAtlasPath), made->atlas);
    for (const auto& clip : made->clips) {
        Engine::Resources::Register(std::string(kAudioClipsFolder) + "/" + clip->Name(), clip);
    }
    Engine::Resources::Register(std::string(kMixerPath), MakeMixer());
    if (music != nullptr) {
        Engine::Resources::Register(std::string(BackgroundMusic::kResourcePath), std::move(music));
    }
    report.TotalMs = Engine::MillisecondsSince(start);

    if (report.Reused) {
        Corvane::Common::Log::Debug(
            fmt::format("Registered the generated assets again in {:.0f} ms", report.TotalMs), "Assets");
    } else if (report.Prepared) {
        Corvane::Common::Log::Debug(
            fmt::format("Generated the assets beside the start-up: atlas {:.0f} ms, effects {:.0f} ms; waited "
                        "{:.0f} ms for them",
                        report.AtlasMs, report.EffectsMs, report.WaitedMs),
            "Assets");
    } else {
        Corvane::Common::Log::Debug(
            fmt::format(
                "Generated the assets in {:.0f} ms: atlas {:.0f} ms, effects {:.0f} ms",
                report.TotalMs, report.AtlasMs, report.EffectsMs),
            "Assets");
    }
    return report;
}

}  // namespace Content
