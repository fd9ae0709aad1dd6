// The train's sounds: a horn and a seamless ride loop for each traction era (steam, diesel, electric).
#pragma once

#include <vector>

#include "content/encoders/audio_clip_data.h"

namespace Content {

class TrainSounds {
public:
    static constexpr int kSampleRate = 44100;

    // The three horns and the three ride loops.
    static std::vector<AudioClipData> Generate();

    // A breathy three-tone chime whistle that scoops up to pitch.
    static AudioClipData SteamHorn();
    // A buzzy three-note air horn chord.
    static AudioClipData DieselHorn();
    // A two-tone horn, high then low.
    static AudioClipData ElectricHorn();

    // Exhaust chuffs in a four-beat rhythm over a rolling rumble and rail joints.
    static AudioClipData SteamRide();
    // A low, uneven engine rumble with a faint turbo whine.
    static AudioClipData DieselRide();
    // A motor hum and whine over the rush of the wheels and the rail joints.
    static AudioClipData ElectricRide();
};

}  // namespace Content
