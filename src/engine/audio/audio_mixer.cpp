// Mixer groups and their exposed volume parameters.
#include "engine/audio/audio_mixer.h"

#include <stdexcept>
#include <utility>

namespace Engine {

// Master goes in first and groups are never removed, which lets Master() take the front without a
// check.
AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {
    _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, "Master", nullptr)));
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    if (parent != nullptr && !Owns(*parent)) {
        throw std::invalid_argument("AudioMixer '" + _name + "': group '" + name +
                                    "' cannot go under a group of another mixer");
    }
    // A group's parent is fixed here and already exists, so the tree can have no cycle and Gain()
    // ends at Master.
    AudioMixerGroup* under = parent != nullptr ? parent : Master();
    _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::move(name), under)));
    return _groups.back().get();
}

// Searches in order of creation. AddGroup accepts a repeated name, but this search then never
// reaches the later group.
AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : _groups) {
        if (group->Name() == name) {
            return group.get();
        }
    }
    return nullptr;
}

void AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
    if (!Owns(group)) {
        throw std::invalid_argument("AudioMixer '" + _name + "': parameter '" + parameter +
                                    "' names a group of another mixer");
    }
    if (parameter.empty() || _exposed.contains(parameter)) {
        throw std::invalid_argument("AudioMixer '" + _name + "': parameter name '" + parameter +
                                    "' is empty or already exposed");
    }
    // The duplicate check comes first because emplace would quietly keep the old entry. One group
    // may be exposed under several names, which then read and set the same volume.
    _exposed.emplace(std::move(parameter), &group);
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    auto found = _exposed.find(parameter);
    if (found == _exposed.end()) {
        return false;
    }
    // True means the name was found, not that the value was kept as given: GetFloat returns it
    // after clamping.
    found->second->SetVolumeDecibels(decibels);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    auto found = _exposed.find(parameter);
    if (found == _exposed.end()) {
        return std::nullopt;
    }
    return found->second->VolumeDecibels();
}

bool AudioMixer::Owns(const AudioMixerGroup& group) const {
    return group.Mixer() == this;
}

}  // namespace Engine
