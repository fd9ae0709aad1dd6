/*
 * Keeps one yes/no choice in the store as the integer 1 or 0, and answers "full motion" whenever
 * it finds neither.
 */
#include "camera/motion_preference.h"

#include <string>

#include "engine/prefs/player_prefs.h"
#include "framework/log.h"

namespace Game::Presentation::Camera {

bool MotionPreference::ReducedMotion() const {
    if (!_store.HasKey(Key)) {
        return false;
    }
    // Lies outside 0 and 1, so if GetInt falls back to it the warning below is reached.
    constexpr int32_t kUnreadable = -1;
    const int32_t stored = _store.GetInt(Key, kUnreadable);
    if (stored == 0 || stored == 1) {
        return stored == 1;
    }
    Corvane::Common::Log::Warning("The stored \"" + std::string(Key) + "\" setting is not 0 or 1: motion stays on");
    return false;
}

void MotionPreference::SetReducedMotion(bool reduced) {
    _store.SetInt(Key, reduced ? 1 : 0);
    _store.Save();
}

}  // namespace Game::Presentation::Camera
