// Mixer group volumes.
#include "engine/audio/audio_mixer_group.h"

#include <algorithm>
#include <utility>

#include "engine/audio/decibels.h"

namespace Engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
    : _mixer(mixer), _name(std::move(name)), _parent(parent) {}

void AudioMixerGroup::SetVolumeDecibels(float decibels) {
    _volumeDecibels = std::clamp(decibels, Decibels::kSilent, Decibels::kMax);
}

// Walks from this group up to Master on each call, so a change to a parent counts the next time a
// source asks. Linear gains of 0.5, 0.5 and 1 along the way give 0.25.
float AudioMixerGroup::Gain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* group = this; group != nullptr; group = group->_parent) {
        gain *= Decibels::ToLinear(group->_volumeDecibels);
    }
    return gain;
}

}  // namespace Engine
