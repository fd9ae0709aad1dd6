// The silent backend's bookkeeping.
#include "engine/audio/null_audio_backend.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

#include "engine/audio/distance_rolloff.h"

namespace Engine {

NullAudioBackend::NullAudioBackend(std::function<double()> clock) : _clock(std::move(clock)) {}

double NullAudioBackend::PlayedSeconds() const {
    // An empty std::function tests false, so without a clock the time is taken from steady_clock,
    // which does not go back.
    if (_clock) {
        return _clock();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _opened).count();
}

int NullAudioBackend::CreateVoice() {
    // An id is an index into _slots, so a dead slot is refilled in place and not erased, which
    // would shift the ids after it.
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        if (!_slots[i].live) {
            // The fresh Slot drops the settings of the id's previous voice.
            _slots[i] = Slot{true, {}};
            return static_cast<int>(i);
        }
    }
    _slots.push_back(Slot{true, {}});
    return static_cast<int>(_slots.size() - 1);
}

void NullAudioBackend::DestroyVoice(int voice) {
    if (voice >= 0 && voice < static_cast<int>(_slots.size())) {
        _slots[voice].live = false;
    }
}

void NullAudioBackend::Apply(int voice, const AudioVoiceSettings& settings) {
    if (voice >= 0 && voice < static_cast<int>(_slots.size()) && _slots[voice].live) {
        _slots[voice].settings = settings;
    }
}

float NullAudioBackend::HeardGain(int voice) const {
    if (voice < 0 || voice >= static_cast<int>(_slots.size()) || !_slots[voice].live) {
        return 0.0f;
    }
    const AudioVoiceSettings& settings = _slots[voice].settings;
    // Taken from the last Apply and SetListener. With gain 0.5, range 1 to 11, distance 6 and
    // blend 1, the roll-off is (11 - 6) / 10 = 0.5 and the result 0.25.
    float distance = glm::distance(settings.position, _listener.position);
    return settings.gain * DistanceRolloff::Blended(distance, settings.minDistance, settings.maxDistance,
                                                    settings.spatialBlend);
}

int NullAudioBackend::LiveVoiceCount() const {
    return static_cast<int>(
        std::count_if(_slots.begin(), _slots.end(), [](const Slot& s) { return s.live; }));
}

}  // namespace Engine
