// Instrument voices: one note of a given pitch and length, rendered to samples. The interface sounds
// and the music are played on these.
#pragma once

#include <cstdint>
#include <vector>

namespace Content::Voices {

// A soft mallet or plucked tone (two-operator FM): `brightness` 0 is a pure sine, 2 a bright pluck.
// Rings out over `decay` seconds; the buffer lasts `seconds`.
std::vector<float> Pluck(int sampleRate, float hz, float seconds, float decay, float brightness);

// A bell or celesta tone: inharmonic partials that fade faster the higher they are.
std::vector<float> Bell(int sampleRate, float hz, float seconds, float decay);

// A warm sustained tone (detuned saws through a low pass): fades in over `attack`, holds until
// `hold`, fades out over `release`. `phaseSeed` makes every note's detune beat differently.
std::vector<float> Pad(int sampleRate, float hz, float hold, float attack, float release, float cutoff,
                       uint64_t phaseSeed);

// A round bass note that holds for `hold` seconds and stops softly.
std::vector<float> Bass(int sampleRate, float hz, float hold);

// A soft, low thump for the first beat.
std::vector<float> SoftKick(int sampleRate);

// A short bright shaker tick for off-beats.
std::vector<float> Shaker(int sampleRate, uint64_t seed);

// A tiny interface click: a damped tone at `hz` with a touch of noise.
std::vector<float> Click(int sampleRate, float hz, float decay, float noise, uint64_t seed);

}  // namespace Content::Voices
