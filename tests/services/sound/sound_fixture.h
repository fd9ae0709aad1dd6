// A presentation context with its sound and music managers, the game's mixer, a few clips, and the
// engine driven by hand on a fixed quarter-second step with the silent audio backend.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/flow/music_manager_behaviour.h"
#include "app/flow/sound_manager_behaviour.h"
#include "app/presentation/presentation_context.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/input/input.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/runtime.h"
#include "framework/context_behavior.h"
#include "services/sound/music_manager.h"
#include "services/sound/sound_manager.h"
#include "support/captured_log.h"

// Silence of the given length at 1000 samples a second (the null backend hears nothing anyway).
inline std::shared_ptr<const Engine::AudioClip> Clip(std::string name, double seconds = 0.5) {
    return Engine::AudioClip::FromPcm16(std::move(name),
                                        std::vector<int16_t>(static_cast<size_t>(seconds * 1000), 0), 1000);
}

class SoundFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 0.25;

    SoundFixture() {
        mixer = std::make_shared<Engine::AudioMixer>("GameMixer");
        sounds = mixer->AddGroup("Sounds");
        mixer->ExposeVolume("SoundVolume", *sounds);
        for (const char* name : {"UI_open", "UI_close", "Horn"}) {
            Engine::Resources::Register(std::string("AudioClips/") + name, Clip(name, 1.0));
        }
        context = std::make_unique<Game::Presentation::PresentationContext>();
        Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Inject(context.get());
        driver.SetFixedStep(kStep);
        Engine::Input::Reset();
        log.Clear();  // the asset manager's word about the atlas these tests do without
    }
    ~SoundFixture() override {
        Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Inject(nullptr);
        Engine::Input::Reset();
    }

    Game::Presentation::Managers::SoundManager& Sound() { return context->SoundManager(); }
    Game::Presentation::Managers::MusicManager& Music() { return context->MusicManager(); }

    // The game scene's sound component; it registers at the next frame.
    Game::Behaviour::SoundManagerBehaviour* AddSoundComponent() {
        auto* behaviour = Engine::GameObject::Create("SoundManager")
                              ->AddComponent<Game::Behaviour::SoundManagerBehaviour>();
        behaviour->MixerGroup = sounds;
        return behaviour;
    }
    Game::Behaviour::MusicManagerBehaviour* AddMusicComponent(
        std::vector<std::vector<std::string>> playlists,
        std::vector<std::shared_ptr<const Engine::AudioClip>> clips) {
        auto* behaviour = Engine::GameObject::Create("MusicManager")
                              ->AddComponent<Game::Behaviour::MusicManagerBehaviour>();
        for (auto& names : playlists) {
            behaviour->MusicDefinitions.push_back({std::move(names)});
        }
        behaviour->AudioClips = std::move(clips);
        return behaviour;
    }
    static Engine::AudioSource* SourceOf(Engine::Component* component) {
        return component->GetComponent<Engine::AudioSource>();
    }

    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Engine::Input::BeginFrame();
            driver.RunFrame();
            played += kStep;
            audio.Update();
        }
    }
    float SoundVolume() const { return mixer->GetFloat("SoundVolume").value_or(1234.0f); }

    CapturedLog log;
    // The mixer is an asset: it outlives the sources routed to it, so it goes after the runtime.
    std::shared_ptr<Engine::AudioMixer> mixer;
    Engine::AudioMixerGroup* sounds = nullptr;
    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
    // The silent backend's clock, moved with the frames.
    double played = 0.0;
    Engine::AudioSystem audio{std::make_unique<Engine::NullAudioBackend>([this] { return played; })};
    std::unique_ptr<Game::Presentation::PresentationContext> context;
};
