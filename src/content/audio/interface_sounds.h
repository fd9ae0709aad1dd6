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
};

}  // namespace Content
