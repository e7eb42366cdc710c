// Small synthesis kit of the asset generator: oscillators, noise, filters,
// envelopes and a WAV writer. Mono float signals at 44100 Hz.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int SynthRate = 44100;

using Signal = std::vector<float>;

// Deterministic noise: the same seed gives the same sounds on every machine.
struct SynthNoise {
    uint32_t state;
    explicit SynthNoise(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float Next()   // -1..1
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(static_cast<int32_t>(state)) / 2147483648.0f;
    }
};

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// One sample of a waveform at phase 0..1.
float WaveSample(Wave wave, double phase, SynthNoise& noise);

double MidiToHz(double note);

// Linear attack, exponential-ish release over the rest.
float DecayEnvelope(double t, double attack, double length, double curve);

// One-pole low-pass in place; cutoff in Hz.
void LowPass(Signal& signal, double cutoff);
void HighPass(Signal& signal, double cutoff);
// Scales so that the loudest sample is peak.
void Normalise(Signal& signal, float peak);

// 16-bit PCM, mono or stereo (interleaved), at SynthRate or the rate given.
bool WriteWavFile(const std::string& path, const Signal& samples, int channels, int rate = SynthRate);
