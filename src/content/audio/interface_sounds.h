// The interface's sounds: popups opening and closing, presses, tabs, toggles, refusals and rewards.
#pragma once

#include <vector>

#include "content/encoders/audio_clip_data.h"

namespace Content {

class InterfaceSounds {
public:
    static constexpr int kSampleRate = 44100;

    // Every interface clip, each peaking about 3 dB below full scale.
    static std::vector<AudioClipData> Generate();

    static AudioClipData PopupOpen();
    static AudioClipData PopupClose();
    static AudioClipData Click();
    static AudioClipData Tab();
    static AudioClipData Toggle();
    static AudioClipData Denied();
    static AudioClipData Reward();
    // The rarer pulls' rewards: longer and fuller, so a rare pull sounds like one.
    static AudioClipData RewardEpic();
    static AudioClipData RewardLegendary();
};

}  // namespace Content
