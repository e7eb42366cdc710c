/*
 * Builds short mono float signals and writes them out: WaveSample gives one oscillator sample per
 * phase, DecayEnvelope shapes loudness over time, LowPass and HighPass filter a signal in place,
 * Normalise rescales it, and WriteWavFile stores it as 16-bit PCM. Noise comes from a caller-owned
 * SynthNoise, so one seed repeats the same sequence.
 */
#include "assetgen/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double Pi = 3.14159265358979323846;

// Appends least significant byte first; bytes 2 keeps only the low 16 bits.
void PutLe(std::vector<unsigned char>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; i++) {
        out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
    }
}

}  // namespace

float WaveSample(Wave wave, double phase, SynthNoise& noise)
{
    // Wraps any running phase into [0,1): 2.25 gives 0.25, -0.25 gives 0.75.
    phase -= std::floor(phase);
    switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(2.0 * Pi * phase));
    case Wave::Square: return phase < 0.5 ? 1.0f : -1.0f;
    case Wave::Saw: return static_cast<float>(2.0 * phase - 1.0);
    // Rises from -1 at phase 0 to 1 at 0.5, then falls back; phase 0.25 gives 0.
    case Wave::Triangle: return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Wave::Noise: return noise.Next();
    }
    return 0.0f;
}

double MidiToHz(double note)
{
    // Note 69 is 440 Hz and twelve notes double it: 81 gives 880.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

float DecayEnvelope(double t, double attack, double length, double curve)
{
    if (t < 0.0 || t >= length) {
        return 0.0f;
    }
    // With attack 0 this ramp is skipped, so there is no division by zero.
    if (t < attack) {
        return static_cast<float>(t / attack);
    }
    // rest runs 0 to 1 over the release; attack 0, length 1, t 0.5, curve 2 gives 0.25.
    double rest = (t - attack) / std::max(length - attack, 1e-6);
    return static_cast<float>(std::pow(1.0 - rest, curve));
}

void LowPass(Signal& signal, double cutoff)
{
    double a = 1.0 - std::exp(-2.0 * Pi * cutoff / SynthRate);
    // State starts at zero, so the output ramps up from silence.
    double y = 0.0;
    for (float& s : signal) {
        y += a * (s - y);
        s = static_cast<float>(y);
    }
}

void HighPass(Signal& signal, double cutoff)
{
    double a = 1.0 - std::exp(-2.0 * Pi * cutoff / SynthRate);
    double low = 0.0;
    for (float& s : signal) {
        low += a * (s - low);
        // The high band is the input minus its own low-pass.
        s = static_cast<float>(s - low);
    }
}

void Normalise(Signal& signal, float peak)
{
    float loudest = 0.0f;
    for (float s : signal) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // A silent signal is left as it is.
    if (loudest > 0.0f) {
        float gain = peak / loudest;
        for (float& s : signal) {
            s *= gain;
        }
    }
}

bool WriteWavFile(const std::string& path, const Signal& samples, int channels, int rate)
{
    std::vector<unsigned char> out;
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // Counts everything after this field: 36 header bytes plus the data.
    PutLe(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<uint32_t>(channels), 2);
    PutLe(out, static_cast<uint32_t>(rate), 4);
    PutLe(out, static_cast<uint32_t>(rate * channels * 2), 4);
    PutLe(out, static_cast<uint32_t>(channels * 2), 2);
    PutLe(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe(out, dataBytes, 4);
    for (float s : samples) {
        float clamped = std::clamp(s, -1.0f, 1.0f);
        // The signed value is written as its 16-bit pattern.
        PutLe(out, static_cast<uint16_t>(static_cast<int16_t>(clamped * 32767.0f)), 2);
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // Closing flushes buffered writes, so its failure also counts.
    return std::fclose(file) == 0 && ok;
}
