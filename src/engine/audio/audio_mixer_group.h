// One group of an audio mixer: a volume in decibels that every source routed to it, and every group
// under it, is scaled by.
#pragma once

#include <string>

namespace Engine {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& Name() const { return _name; }
    AudioMixer* Mixer() const { return &_mixer; }
    // Null for the mixer's master group.
    AudioMixerGroup* Parent() const { return _parent; }

    // Clamped to [Decibels::kSilent, Decibels::kMax]; starts at 0 dB.
    float VolumeDecibels() const { return _volumeDecibels; }
    void SetVolumeDecibels(float decibels);

    // The linear gain a source routed here gets: this group's volume times every parent's.
    float Gain() const;

private:
    friend class AudioMixer;

    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent);

    AudioMixer& _mixer;
    std::string _name;
    AudioMixerGroup* _parent;
    float _volumeDecibels = 0.0f;
};

}  // namespace Engine
