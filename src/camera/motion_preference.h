// The player's "reduced motion" choice, kept in the preference store for the device rather than per
// player: it is about the person holding the phone, not the game on it.
#pragma once

#include <string_view>

namespace Engine {
class PlayerPrefs;
}

namespace Game::Presentation::Camera {

// Main thread only. The store must outlive it.
class MotionPreference {
public:
    static constexpr std::string_view Key = "REDUCED_MOTION";

    explicit MotionPreference(Engine::PlayerPrefs& store) : _store(store) {}

    // Off when nothing was stored. A stored value other than 0 or 1 (a damaged or hand-edited store)
    // is logged once per read and reads as off.
    bool ReducedMotion() const;
    // Stored and saved at once: the choice is made in an options screen and must survive a crash
    // right after it.
    void SetReducedMotion(bool reduced);

private:
    Engine::PlayerPrefs& _store;
};

}  // namespace Game::Presentation::Camera
