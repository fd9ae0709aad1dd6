// A mixer: a tree of groups under "Master", and named float parameters exposed to code, each of
// which is the volume (in decibels) of one group. Game code switches whole kinds of sound with
// SetFloat("SoundVolume", 0 or -80) without knowing which group that is.
//
// A mixer is an asset: it must outlive every source routed to one of its groups (sources observe
// groups through raw pointers). Groups never move, so those pointers stay valid while it lives.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer_group.h"

namespace Engine {

class AudioMixer {
public:
    explicit AudioMixer(std::string name = "AudioMixer");
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const { return _name; }

    AudioMixerGroup* Master() const { return _groups.front().get(); }
    // A new group under parent (under Master when null). parent must belong to this mixer
    // (std::invalid_argument).
    AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    // The first group with this name, Master included; null when there is none.
    AudioMixerGroup* FindGroup(std::string_view name) const;

    // Makes group's volume readable and settable under parameter. The group must belong to this
    // mixer and the name must be new and not empty (std::invalid_argument).
    void ExposeVolume(std::string parameter, AudioMixerGroup& group);

    // Sets the exposed parameter (clamped as the group's volume is). False, and nothing changes,
    // when no parameter has that name.
    bool SetFloat(std::string_view parameter, float decibels);
    // The parameter's value in decibels; nothing when no parameter has that name.
    std::optional<float> GetFloat(std::string_view parameter) const;

private:
    bool Owns(const AudioMixerGroup& group) const;

    std::string _name;
    // Master first. Owned here; sources and parameters point into it.
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::map<std::string, AudioMixerGroup*, std::less<>> _exposed;
};

}  // namespace Engine
