// Composes a music track from its catalog entry: chord progressions on soft pads with a bass,
// plucked arpeggios, a bell melody and a light pulse, arranged in rising and falling sections.
// The same entry always gives the same samples, and the end runs on into the beginning.
#pragma once

#include "content/audio/music_catalog.h"
#include "content/encoders/audio_clip_data.h"

namespace Content {

class MusicComposer {
public:
    // Calm music has little above 8 kHz; half the effects' rate keeps six long tracks small.
    static constexpr int kSampleRate = 22050;
    // Music sits well under the effects.
    static constexpr float kPeakDb = -8.0f;
    // Whole sections only, within these bounds.
    static constexpr float kMinSeconds = 60.0f;
    static constexpr float kMaxSeconds = 120.0f;

    // A looping clip named after the track.
    static AudioClipData Compose(const MusicTrack& track);
};

}  // namespace Content
