/*
 * Turns a catalog entry into samples by planning first and mixing afterwards. The tempo fixes a
 * timeline of whole 32-beat cycles, each cycle gets an intensity, and the track's seed picks its
 * chords. The arranger then mixes pads, bass, arpeggio, melody and pulse into one shared buffer,
 * filters it and adds a hall, and the result is scaled to its peak. The chord plan, the arpeggio
 * and the melody draw from one random stream in that order, so an added, dropped or moved draw
 * changes the choices after it and calls for a new kContentVersion.
 */
#include "content/audio/music_composer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <span>
#include <tuple>
#include <vector>

#include "content/audio/synth/biquad_filter.h"
#include "content/audio/synth/reverb.h"
#include "content/audio/synth/signal_ops.h"
#include "content/audio/synth/voices.h"
#include "engine/core/random.h"

namespace Content {

namespace {

constexpr int kRate = MusicComposer::kSampleRate;
constexpr int kBeatsPerBar = 4;
constexpr int kBarsPerChord = 2;
constexpr int kChordsPerCycle = 4;
// Eight beats to a chord and 32 to a cycle. The bass, arpeggio and melody patterns are written out
// for these lengths, so a change here means rewriting them too.
constexpr int kBeatsPerChord = kBeatsPerBar * kBarsPerChord;
constexpr int kBeatsPerCycle = kBeatsPerChord * kChordsPerCycle;

// How busy a section is: 0 pads and a few plucks, 1 adds bass and a steady arpeggio, 2 the melody
// and the pulse.
using Intensity = int;

// Semitones above the tonic for the seven degrees, in rising order. Ionian leaves the switch by
// break and so shares the final return with any value outside the enum.
const std::array<int, 7>& ScaleOf(MusicMode mode) {
    static constexpr std::array<int, 7> kIonian = {0, 2, 4, 5, 7, 9, 11};
    static constexpr std::array<int, 7> kLydian = {0, 2, 4, 6, 7, 9, 11};
    static constexpr std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};
    static constexpr std::array<int, 7> kAeolian = {0, 2, 3, 5, 7, 8, 10};
    switch (mode) {
        case MusicMode::Lydian:
            return kLydian;
        case MusicMode::Dorian:
            return kDorian;
        case MusicMode::Aeolian:
            return kAeolian;
        case MusicMode::Ionian:
            break;
    }
    return kIonian;
}

// Selects both the progression table and the melody's pentatonic. Lydian counts as major because
// its third lies 4 semitones up, as in Ionian.
bool IsMinor(MusicMode mode) {
    return mode == MusicMode::Dorian || mode == MusicMode::Aeolian;
}

// MIDI pitch of a scale degree counted from the tonic (7 is the tonic an octave up, -1 the 7th below).
int PitchOf(const MusicTrack& track, int degree) {
    // Integer division truncates toward zero, so negative degrees are rounded down by hand to keep
    // step within 0 to 6. Degree -1 gives octave -(7 / 7) = -1 and step 6; in Ionian that is 11 -
    // 12, one semitone below the tonic.
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int step = degree - 7 * octave;
    return track.RootNote + ScaleOf(track.Mode)[static_cast<size_t>(step)] + 12 * octave;
}

// Equal temperament around A4, MIDI note 69, at 440 Hz: note 60 comes out at about 261.6 Hz.
float Hz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

int PitchClass(int midi) {
    // The second modulo handles negative input: -5 % 12 is -5, which becomes 7. Voice leading
    // passes differences that can fall below zero.
    return ((midi % 12) + 12) % 12;
}

struct Timeline {
    // A whole number of samples, so bars and cycles have the same length wherever they start and
    // no rounding error builds up over the track.
    int64_t BeatSamples = 0;
    int Cycles = 0;

    int64_t At(double beats) const { return std::llround(beats * static_cast<double>(BeatSamples)); }
    int64_t Length() const { return At(static_cast<double>(Cycles * kBeatsPerCycle)); }
    float Seconds(double beats) const { return static_cast<float>(At(beats)) / static_cast<float>(kRate); }
};

Timeline PlanTimeline(int bpm) {
    Timeline timeline;
    // Tempos under 30 count as 30, which keeps the divisor positive and a cycle at 64 s or less.
    // At 80 bpm a beat is 60 * 22050 / 80 = 16537.5, rounded to 16538 samples.
    timeline.BeatSamples = std::llround(60.0 * kRate / std::max(30, bpm));
    // At 80 bpm a cycle lasts about 24.0 s, and 95 / 24.0 rounds to 4 cycles, or 96 s in all.
    const float cycleSeconds = timeline.Seconds(kBeatsPerCycle);
    // Aim near a minute and a half: long enough to breathe, short enough to move on.
    timeline.Cycles = std::max(1, static_cast<int>(std::lround(95.0f / cycleSeconds)));
    // Rounding can overshoot at slow tempos: at 31 bpm a cycle is about 61.9 s, the estimate is 2
    // cycles or 123.9 s, and one is dropped.
    while (timeline.Cycles > 1 &&
           timeline.Seconds(timeline.Cycles * kBeatsPerCycle) > MusicComposer::kMaxSeconds) {
        --timeline.Cycles;
    }
    while (timeline.Seconds(timeline.Cycles * kBeatsPerCycle) < MusicComposer::kMinSeconds) {
        ++timeline.Cycles;
    }
    return timeline;
}

// Quiet first, fullest in the middle, settling again at the end so the loop joins quiet to quiet.
std::vector<Intensity> PlanIntensity(int cycles) {
    // Needs at least one cycle, since front() on an empty vector is undefined; PlanTimeline
    // ensures it. Plans for three, four and five cycles are 0 2 1, 0 1 2 1 and 0 1 2 2 1, while
    // one or two cycles never reach level 2 and so have no melody.
    std::vector<Intensity> plan(static_cast<size_t>(cycles), 2);
    plan.front() = 0;
    if (cycles >= 2) {
        plan.back() = 1;
    }
    if (cycles >= 4) {
        plan[1] = 1;
    }
    return plan;
}

// Progressions as scale degrees (0 is the tonic chord), each ending on a chord that leads home.
const std::vector<std::array<int, kChordsPerCycle>>& ProgressionsFor(MusicMode mode) {
    static const std::vector<std::array<int, kChordsPerCycle>> kMajor = {
        {0, 4, 5, 3}, {0, 5, 3, 4}, {0, 3, 5, 4}, {0, 3, 1, 4}, {0, 2, 3, 4}, {0, 5, 1, 4}};
    static const std::vector<std::array<int, kChordsPerCycle>> kMinor = {
        {0, 5, 2, 6}, {0, 3, 6, 2}, {0, 6, 5, 6}, {0, 5, 3, 4}, {0, 2, 5, 6}, {0, 3, 5, 6}};
    return IsMinor(mode) ? kMinor : kMajor;
}

struct Chord {
    int Degree = 0;
    std::vector<int> Tones;  // close position from the chord's root
    double StartBeat = 0.0;
    Intensity Level = 0;
};

// Stacks every other scale degree, so the tones stay in the key. With root 60 in Ionian, degree 4
// gives 67, 71, 74, and the seventh adds 77.
std::vector<int> ChordTones(const MusicTrack& track, int degree, bool seventh) {
    std::vector<int> tones = {PitchOf(track, degree), PitchOf(track, degree + 2), PitchOf(track, degree + 4)};
    if (seventh) {
        tones.push_back(PitchOf(track, degree + 6));
    }
    return tones;
}

// The inversion of `tones` inside [low, high] that moves least from `previous` (or, for the first
// chord, sits nearest the middle of the range): smooth voice leading for the pads.
std::vector<int> VoiceLead(const std::vector<int>& tones, const std::vector<int>& previous, int low,
                           int high) {
    // Each chord tone is tried as the lowest note, with the others stacked above it as closely as
    // possible.
    const size_t count = tones.size();
    std::vector<int> best;
    double bestCost = 1e9;
    for (size_t first = 0; first < count; ++first) {
        std::vector<int> candidate;
        // The lowest pitch at or above low that has this tone's pitch class: for low 55 and tone
        // 60 that is 55 + 5 = 60.
        int note = low + PitchClass(tones[first] - low);
        for (size_t j = 0; j < count; ++j) {
            if (j > 0) {
                const int next = tones[(first + j) % count];
                // The nearest pitch of the next class strictly above the last note; the extra 1
                // keeps an equal class from landing on the same pitch. Going from 67 to tone 60
                // gives 68 + 4 = 72.
                note = note + 1 + PitchClass(next - note - 1);
            }
            candidate.push_back(note);
        }
        if (candidate.back() > high) {
            continue;
        }
        double cost = 0.0;
        if (previous.empty()) {
            double mean = 0.0;
            for (int pitch : candidate) {
                mean += pitch;
            }
            // For tones 60 64 67 between 55 and 76 the middle is 65.5. The voicing 60 64 67 has
            // mean 63.7 and costs 1.8, 64 67 72 costs 2.2 and 55 60 64 costs 5.8, so the first
            // wins.
            cost = std::fabs(mean / static_cast<double>(count) - 0.5 * (low + high));
        } else {
            for (size_t j = 0; j < count; ++j) {
                // When a seventh chord follows a triad, the fourth note is measured against the
                // triad's top note, as the previous voicing has no fourth.
                cost += std::abs(candidate[j] - previous[std::min(j, previous.size() - 1)]);
            }
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = candidate;
        }
    }
    // If no inversion fits under high, the tones come back as they are, possibly outside the
    // range, so callers still get a chord to play.
    return best.empty() ? tones : best;
}

// Good for one Arrange call, which moves the mix out. The track is held by reference and must
// outlive the arranger.
class Arranger {
public:
    Arranger(const MusicTrack& track, const Timeline& timeline)
        : _track(track),
          _timeline(timeline),
          _random(track.Seed),
          _mix(static_cast<size_t>(timeline.Length()), 0.0f) {}

    std::vector<float> Arrange() {
        // The plan comes first because the parts read it, and the space last because it works on
        // the finished mix. Pads, bass and pulse draw nothing from the random stream, but the
        // arpeggio and the melody do, so swapping those two would change the music.
        const std::vector<Chord> chords = PlanChords();
        PlayPads(chords);
        PlayBass(chords);
        PlayArpeggio(chords);
        PlayMelody(chords);
        PlayPulse(chords);
        AddSpace();
        return std::move(_mix);
    }

private:
    bool Calm() const { return _track.Mood == MusicMood::Calm; }
    float Chance() { return _random.Value(); }

    // Notes near the end can outlast the mix, so they go in through AddWrapped.
    void Add(std::span<const float> note, double beat, float gain) {
        AddWrapped(_mix, note, _timeline.At(beat), gain);
    }

    // Notes repeat a lot (the same chords come round every section), so each distinct one is
    // rendered once and mixed in as often as it is played.
    enum class Voice { Pad, Bass, Pluck, Bell };
    template <typename Render>
    const std::vector<float>& Rendered(Voice voice, int pitch, float seconds, Render&& render) {
        // Whatever shapes a note must either be in this key or stay fixed for the whole track, as
        // decay and brightness do; otherwise a note rendered with other settings would be reused.
        const auto key = std::make_tuple(static_cast<int>(voice), pitch, SecondsToSamples(seconds, kRate));
        auto found = _notes.find(key);
        if (found == _notes.end()) {
            // Inserting into a std::map leaves references to its other entries valid, so a
            // returned note survives later renders.
            found = _notes.emplace(key, render()).first;
        }
        return found->second;
    }

    std::vector<Chord> PlanChords() {
        const auto& progressions = ProgressionsFor(_track.Mode);
        const int main = _random.Range(0, static_cast<int>(progressions.size()));
        // Drawn from one fewer value, then shifted past main, so the two never match and the rest
        // stay equally likely. With main 2, draws 0 to 4 become 0, 1, 3, 4, 5.
        int bridge = _random.Range(0, static_cast<int>(progressions.size()) - 1);
        if (bridge >= main) {
            ++bridge;  // the fullest section gets a progression of its own
        }
        const std::vector<Intensity> plan = PlanIntensity(_timeline.Cycles);
        bool bridgeUsed = false;
        std::vector<Chord> chords;
        for (int cycle = 0; cycle < _timeline.Cycles; ++cycle) {
            const Intensity level = plan[static_cast<size_t>(cycle)];
            // Just the first level 2 cycle takes the bridge; a second one, as in a five-cycle
            // plan, returns to the main progression.
            const bool useBridge = level == 2 && !bridgeUsed && _timeline.Cycles >= 3;
            bridgeUsed = bridgeUsed || useBridge;
            const auto& progression = progressions[static_cast<size_t>(useBridge ? bridge : main)];
            for (int k = 0; k < kChordsPerCycle; ++k) {
                Chord chord;
                chord.Degree = progression[static_cast<size_t>(k)];
                // Sevenths now and then colour the chords without making them restless.
                chord.Tones = ChordTones(_track, chord.Degree, Chance() < 0.4f);
                // Counted from the start of the track: cycle 2, chord 1 starts at 2 * 32 + 8 =
                // beat 72.
                chord.StartBeat = static_cast<double>(cycle * kBeatsPerCycle + k * kBeatsPerChord);
                chord.Level = level;
                chords.push_back(chord);
            }
        }
        return chords;
    }

    void PlayPads(const std::vector<Chord>& chords) {
        std::vector<int> voicing;
        // Held a little past the chord's eight beats so neighbouring chords overlap instead of
        // leaving a gap.
        const float hold = _timeline.Seconds(kBeatsPerChord) + 0.35f;
        for (const Chord& chord : chords) {
            voicing = VoiceLead(chord.Tones, voicing, _track.RootNote - 5, _track.RootNote + 16);
            const float cutoff = (Calm() ? 1500.0f : 1050.0f) + 250.0f * static_cast<float>(chord.Level);
            // Shared among the notes so a seventh chord is no louder by count: 0.24 each for three
            // notes, 0.18 for four.
            const float gain = 0.72f / static_cast<float>(voicing.size());
            for (int pitch : voicing) {
                // The filter follows the section, so a pad note is one voice per pitch and intensity.
                const int key = pitch * 4 + chord.Level;
                // Taken from the key rather than the random stream, so a cached pad gets the same
                // seed whichever chord asks for it first.
                const uint64_t seed = _track.Seed * 1000 + static_cast<uint64_t>(key);
                Add(Rendered(Voice::Pad, key, hold,
                             [&] { return Voices::Pad(kRate, Hz(pitch), hold, 0.9f, 2.2f, cutoff, seed); }),
                    chord.StartBeat, gain);
            }
        }
    }

    void PlayBass(const std::vector<Chord>& chords) {
        struct Hit {
            double Beat, Length;
            float Gain;
        };
        static const std::vector<Hit> kLong = {{0.0, 7.5, 0.9f}};
        static const std::vector<Hit> kWalking = {
            {0.0, 2.5, 1.0f}, {3.0, 0.9, 0.7f}, {4.0, 2.5, 0.95f}, {7.0, 0.9, 0.7f}};
        static const std::vector<Hit> kMoving = {{0.0, 1.5, 1.0f},  {2.0, 1.5, 0.8f}, {3.5, 0.4, 0.6f},
                                                 {4.0, 1.5, 0.95f}, {6.0, 1.5, 0.8f}, {7.5, 0.4, 0.6f}};
        for (const Chord& chord : chords) {
            int pitch = chord.Tones.front();
            // Octaves come off until the pitch is more than an octave below the tonic, leaving it
            // between RootNote - 24 and RootNote - 13. With root 60, a chord root of 67 goes to 55
            // and then 43.
            while (pitch >= _track.RootNote - 12) {
                pitch -= 12;
            }
            while (pitch < _track.RootNote - 24) {
                pitch += 12;
            }
            // Dusk tracks keep the single long note at all levels; Calm ones move more as the
            // section fills up.
            const std::vector<Hit>& pattern =
                chord.Level == 0 || !Calm() ? kLong : (chord.Level == 1 ? kWalking : kMoving);
            const float level = chord.Level == 0 ? 0.28f : 0.42f;
            for (const Hit& hit : pattern) {
                const float hold = _timeline.Seconds(hit.Length);
                Add(Rendered(Voice::Bass, pitch, hold, [&] { return Voices::Bass(kRate, Hz(pitch), hold); }),
                    chord.StartBeat + hit.Beat, level * hit.Gain);
            }
        }
    }

    void PlayArpeggio(const std::vector<Chord>& chords) {
        // Indices into the chord's tones from low to high, one per eighth note (an index past the
        // last tone goes an octave up).
        static const std::vector<std::array<int, 8>> kPatterns = {{0, 2, 1, 3, 2, 4, 3, 2},
                                                                  {0, 1, 2, 4, 2, 1, 3, 1},
                                                                  {0, 2, 4, 2, 3, 2, 1, 2},
                                                                  {4, 2, 3, 1, 2, 0, 1, 2}};
        const auto& pattern =
            kPatterns[static_cast<size_t>(_random.Range(0, static_cast<int>(kPatterns.size())))];
        const float decay = Calm() ? 0.45f : 0.75f;
        const float brightness = Calm() ? 1.3f : 0.8f;
        for (const Chord& chord : chords) {
            // With no previous voicing, each chord is placed near the middle of the range on its
            // own, above the pads' centre.
            const std::vector<int> tones =
                VoiceLead(chord.Tones, {}, _track.RootNote + 11, _track.RootNote + 26);
            for (int bar = 0; bar < kBarsPerChord; ++bar) {
                for (int eighth = 0; eighth < 8; ++eighth) {
                    if (!PlaysEighth(chord.Level, eighth)) {
                        continue;
                    }
                    const int index = pattern[static_cast<size_t>(eighth)];
                    const int count = static_cast<int>(tones.size());
                    // With three tones, index 4 is tone 1 an octave up; with a seventh chord it is
                    // tone 0 an octave up.
                    const int pitch = tones[static_cast<size_t>(index % count)] + 12 * (index / count);
                    const float accent = eighth % 4 == 0 ? 1.0f : 0.75f;
                    const float gain = 0.16f * accent * (0.85f + 0.15f * Chance());
                    // Eighth 3 of the second bar falls at 4 + 1.5 = 5.5 beats into the chord.
                    const double beat = chord.StartBeat + bar * kBeatsPerBar + 0.5 * eighth;
                    Add(Rendered(Voice::Pluck, pitch, 1.8f,
                                 [&] { return Voices::Pluck(kRate, Hz(pitch), 1.8f, decay, brightness); }),
                        beat, gain);
                }
            }
        }
    }

    bool PlaysEighth(Intensity level, int eighth) {
        const bool onBeat = eighth % 2 == 0;
        // Drawn before the cases so each eighth uses one value whatever its level. An eighth that
        // plays then draws a second one for its gain.
        const float chance = Chance();
        // Dusk never goes beyond the level 1 density, even in its fullest section.
        const Intensity effective = Calm() ? level : std::min(level, 1);
        switch (effective) {
            case 0:
                return (eighth == 0 || eighth == 4) && chance < 0.75f;
            case 1:
                return onBeat ? chance < 0.9f : chance < 0.2f;
            default:
                return chance < 0.85f;
        }
    }

    void PlayMelody(const std::vector<Chord>& chords) {
        struct Note {
            double Beat, Length;
        };
        // One rhythm for the whole track: a motif the ear can follow from chord to chord.
        static const std::vector<std::vector<Note>> kRhythms = {
            {{0.0, 1.5}, {1.5, 0.5}, {2.0, 1.0}, {3.0, 1.0}, {4.0, 2.0}, {6.0, 2.0}},
            {{0.0, 2.0}, {2.0, 1.0}, {3.0, 0.5}, {3.5, 0.5}, {4.0, 3.0}, {7.0, 1.0}},
            {{0.5, 0.5}, {1.0, 1.0}, {2.0, 2.0}, {4.0, 1.0}, {5.0, 0.5}, {5.5, 2.5}},
        };
        const auto& rhythm =
            kRhythms[static_cast<size_t>(_random.Range(0, static_cast<int>(kRhythms.size())))];
        // The pentatonic notes of the key: no note of it clashes with any chord of the progressions.
        const std::array<int, 5> penta =
            IsMinor(_track.Mode) ? std::array<int, 5>{0, 2, 3, 4, 6} : std::array<int, 5>{0, 1, 2, 4, 5};
        // Filled octave by octave, so the list rises and one index step is one melodic step. The
        // bounds leave eight pitches in each mode, and the middle index starts the line two
        // octaves above the tonic.
        std::vector<int> pitches;
        for (int octave = 1; octave <= 3; ++octave) {
            for (int degree : penta) {
                const int pitch = PitchOf(_track, degree + 7 * octave);
                if (pitch >= _track.RootNote + 14 && pitch <= _track.RootNote + 31) {
                    pitches.push_back(pitch);
                }
            }
        }
        int index = static_cast<int>(pitches.size()) / 2;
        for (const Chord& chord : chords) {
            if (chord.Level < 2) {
                continue;
            }
            for (size_t n = 0; n < rhythm.size(); ++n) {
                if (n == 0) {
                    // The motif's first note is pulled onto the chord, so each chord change is
                    // heard in the melody; the notes after it wander in small steps.
                    index = NearestChordTone(pitches, index, chord.Tones);
                } else {
                    // Single steps are twice as likely as a repeat or a given leap, and up
                    // balances down. The clamp holds the line at the end of the range.
                    static constexpr int kSteps[] = {-2, -1, -1, 0, 1, 1, 2};
                    index = std::clamp(index + kSteps[_random.Range(0, 7)], 0,
                                       static_cast<int>(pitches.size()) - 1);
                }
                // The extra 1.8 s lets the bell ring on over the following notes.
                const float seconds = _timeline.Seconds(rhythm[n].Length) + 1.8f;
                const int pitch = pitches[static_cast<size_t>(index)];
                const float decay = Calm() ? 0.9f : 1.3f;
                Add(Rendered(Voice::Bell, pitch, seconds,
                             [&] { return Voices::Bell(kRate, Hz(pitch), seconds, decay); }),
                    chord.StartBeat + rhythm[n].Beat, 0.13f * (n == 0 ? 1.0f : 0.85f));
            }
        }
    }

    // Distance is counted in list steps, not semitones, and octaves are ignored when matching. A
    // tie goes to the lower pitch, and with no match the line stays where it was.
    static int NearestChordTone(const std::vector<int>& pitches, int from, const std::vector<int>& tones) {
        int best = from;
        int bestDistance = 1000;
        for (int i = 0; i < static_cast<int>(pitches.size()); ++i) {
            const bool inChord = std::any_of(tones.begin(), tones.end(), [&](int tone) {
                return PitchClass(tone) == PitchClass(pitches[static_cast<size_t>(i)]);
            });
            if (inChord && std::abs(i - from) < bestDistance) {
                bestDistance = std::abs(i - from);
                best = i;
            }
        }
        return best;
    }

    void PlayPulse(const std::vector<Chord>& chords) {
        const std::vector<float> kick = Voices::SoftKick(kRate);
        // A separate seed, raised before each hit, gives the shaker hits different seeds without
        // touching the stream that drives the other parts.
        uint64_t shakerSeed = _track.Seed * 7919;
        for (const Chord& chord : chords) {
            // Calm gets a pulse from level 1 on, Dusk just at level 2, and there without a kick.
            if (chord.Level == 0 || (!Calm() && chord.Level < 2)) {
                continue;
            }
            for (int beat = 0; beat < kBeatsPerChord; ++beat) {
                const double at = chord.StartBeat + beat;
                if (Calm()) {
                    // Shaker on the off-beats; at full intensity a soft kick on one and three.
                    Add(Voices::Shaker(kRate, ++shakerSeed), at + 0.5, chord.Level == 2 ? 0.07f : 0.045f);
                    if (chord.Level == 2 && beat % 2 == 0) {
                        Add(kick, at, beat % 4 == 0 ? 0.3f : 0.2f);
                    }
                } else if (beat % 2 == 1) {
                    // Odd counts from zero are the second and fourth beats of the bar.
                    Add(Voices::Shaker(kRate, ++shakerSeed), at, 0.04f);
                }
            }
        }
    }

    void AddSpace() {
        // Remove the little DC the saws and the sub leave, then a generous hall.
        BiquadFilter lowCut(FilterType::HighPass, kRate, 35.0f, 0.7f);
        Reverb hall(kRate, {.RoomSize = Calm() ? 0.82f : 0.88f,
                            .Damping = 0.5f,
                            .Wet = Calm() ? 0.28f : 0.36f,
                            .Dry = 1.0f,
                            .PreDelaySeconds = 0.03f});
        // The filter and the hall both carry state from sample to sample, so the order matters:
        // the low cut comes first and keeps the rumble out of the reverb.
        ProcessLooped(_mix, SecondsToSamples(6.0f, kRate),
                      [&](float x) { return hall.Process(lowCut.Process(x)); });
    }

    const MusicTrack& _track;
    Timeline _timeline;
    Engine::Random _random;  // the track's own stream: composing never touches the game's randomness
    std::vector<float> _mix;
    std::map<std::tuple<int, int, int>, std::vector<float>> _notes;
};

}  // namespace

AudioClipData MusicComposer::Compose(const MusicTrack& track) {
    std::vector<float> samples = Arranger(track, PlanTimeline(track.Bpm)).Arrange();
    // Scaling comes last, so the gains in the parts set their balance against each other and not
    // the final loudness.
    NormalizePeak(samples, kPeakDb);
    return AudioClipData::FromFloat(track.Name, kRate, samples, true);
}

}  // namespace Content
