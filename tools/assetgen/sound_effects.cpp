/*
 * Builds the game's sound effects in code and writes them as WAV files under a root directory.
 * Small helpers in the anonymous namespace each mix one layer into a Signal: gliding tones,
 * low-passed noise, metallic partials or arpeggios, all in a buffer sized from seconds at
 * SynthRate. SynthesizeEffect picks a recipe for each SoundId, then FinishEffect normalises the
 * result to a per-effect peak and fades its tail. WriteSoundEffects walks the ids that have a file
 * name. For ids in the VoicePlayerHit..VoiceWelcome range it first tries espeak-ng and otherwise
 * falls back to the synthesized vowel glide; it stops at the first file it cannot produce.
 */
#include "assetgen/sound_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/sound.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

Signal Blank(double seconds)
{
    // The sample count is truncated, so a length shorter than one sample period gives an empty
    // buffer that every Add helper then leaves untouched.
    return Signal(static_cast<std::size_t>(seconds * SynthRate), 0.0f);
}

// A tone gliding exponentially from f0 to f1.
void AddTone(Signal& out, Wave wave, double f0, double f1, double start, double length, float gain,
             double curve = 1.5, double vibratoHz = 0.0, double vibratoDepth = 0.0)
{
    // The seed comes from the tone's own parameters, so identical calls give identical noise; for
    // f0 = 1400 and length = 0.09 the seed is 9800 + 90 = 9890.
    SynthNoise noise(static_cast<uint32_t>(f0 * 7 + length * 1000));
    std::size_t first = static_cast<std::size_t>(start * SynthRate);
    std::size_t count = static_cast<std::size_t>(length * SynthRate);
    double phase = 0.0;
    // Samples past the end of out are dropped, so a tone that starts late or runs past the buffer
    // is cut short instead of growing it.
    for (std::size_t i = 0; i < count && first + i < out.size(); i++) {
        double t = static_cast<double>(i) / SynthRate;
        // Exponential glide: with f0 = 1400 and f1 = 500, halfway through f = 1400 *
        // sqrt(500/1400) ≈ 837 Hz. f0 must be nonzero and f1/f0 positive for pow to give a real
        // frequency.
        double f = f0 * std::pow(f1 / f0, t / length);
        if (vibratoHz > 0.0) {
            f *= 1.0 + vibratoDepth * std::sin(2.0 * Pi * vibratoHz * t);
        }
        // Phase is accumulated in cycles from the running frequency rather than computed as f*t,
        // so the waveform stays continuous while the pitch and vibrato change.
        phase += f / SynthRate;
        // A 3 ms linear ramp at the start of the tone avoids a click at its onset.
        float attack = std::min(1.0f, static_cast<float>(t / 0.003));
        out[first + i] += gain * attack * DecayEnvelope(t, 0.0, length, curve) * WaveSample(wave, phase, noise);
    }
}

// Noise through a low-pass whose cutoff glides from c0 to c1.
void AddNoise(Signal& out, double start, double length, float gain, double c0, double c1,
              double curve = 2.0, uint32_t seed = 1)
{
    // Every layer that uses the same seed repeats the same noise, which is why callers pass a
    // different seed to each layer.
    SynthNoise noise(seed);
    std::size_t first = static_cast<std::size_t>(start * SynthRate);
    std::size_t count = static_cast<std::size_t>(length * SynthRate);
    double low = 0.0;
    double lower = 0.0;
    for (std::size_t i = 0; i < count && first + i < out.size(); i++) {
        double t = static_cast<double>(i) / SynthRate;
        double cutoff = c0 * std::pow(c1 / c0, t / length);
        // One-pole coefficient for the current cutoff; applying it twice (low, then lower) gives a
        // steeper roll-off than a single stage.
        double a = 1.0 - std::exp(-2.0 * Pi * cutoff / SynthRate);
        low += a * (noise.Next() - low);
        lower += a * (low - lower);
        float attack = std::min(1.0f, static_cast<float>(t / 0.004));
        out[first + i] += gain * attack * DecayEnvelope(t, 0.0, length, curve) * static_cast<float>(lower) * 3.0f;
    }
}

// Inharmonic partials of a struck plate.
void AddMetal(Signal& out, double f, double start, double length, float gain)
{
    // The ratios are not whole multiples, which makes the partials inharmonic. Each partial drops
    // 0.5% in pitch and lasts length/(1 + 0.4k), so the top partial fades after length/2.6.
    const double ratios[5] = {1.0, 2.76, 5.40, 8.93, 13.34};
    const float weights[5] = {1.0f, 0.7f, 0.5f, 0.35f, 0.2f};
    for (int k = 0; k < 5; k++) {
        AddTone(out, Wave::Sine, f * ratios[k], f * ratios[k] * 0.995, start, length / (1.0 + 0.4 * k),
                gain * weights[k], 3.0);
    }
}

// notes are MIDI numbers, and note i starts at i*step. With getNotes, step 0.06 and noteLength
// 0.15, the notes start at 0, 0.06 and 0.12 s, and the last one ends at 0.27 s, inside the 0.35 s
// buffer.
void AddArpeggio(Signal& out, Wave wave, const double* notes, int count, double step, double noteLength,
                 float gain)
{
    for (int i = 0; i < count; i++) {
        double f = MidiToHz(notes[i]);
        AddTone(out, wave, f, f, i * step, noteLength, gain, 1.2);
    }
}

// Three layers: noise whose cutoff falls from cutoff to 80 Hz over the whole length, a sine
// falling from 2x to 0.5x rumbleHz over 80% of it, and a 60 ms bright crack seeded seed + 7.
Signal Blast(double length, double cutoff, uint32_t seed, double rumbleHz)
{
    Signal out = Blank(length);
    AddNoise(out, 0.0, length, 1.0f, cutoff, 80.0, 2.2, seed);
    AddTone(out, Wave::Sine, rumbleHz * 2.0, rumbleHz * 0.5, 0.0, length * 0.8, 0.8f, 2.0);
    AddNoise(out, 0.0, 0.06, 0.6f, 8000.0, 2000.0, 1.0, seed + 7);
    return out;
}

// The noise layer is optional, covers 70% of the length and is seeded from the truncated f0, so
// shots with different start pitches get different noise.
Signal Shot(double f0, double f1, double length, Wave wave, float noiseGain)
{
    Signal out = Blank(length);
    AddTone(out, wave, f0, f1, 0.0, length, 0.7f, 1.6);
    if (noiseGain > 0.0f) {
        AddNoise(out, 0.0, length * 0.7, noiseGain, 6000.0, 1500.0, 2.0, static_cast<uint32_t>(f0));
    }
    return out;
}

// A single steady tone with a gentle decay.
Signal Blip(double f, double length, Wave wave)
{
    Signal out = Blank(length);
    AddTone(out, wave, f, f, 0.0, length, 0.6f, 0.8);
    return out;
}

// A triangle plus a quieter square an octave up, both swinging ±25% in pitch at rate Hz.
Signal Warble(double f0, double f1, double length, double rate)
{
    Signal out = Blank(length);
    AddTone(out, Wave::Triangle, f0, f1, 0.0, length, 0.7f, 1.0, rate, 0.25);
    AddTone(out, Wave::Square, f0 * 2.0, f1 * 2.0, 0.0, length, 0.15f, 1.0, rate, 0.25);
    return out;
}

// Writes straight into the buffer instead of adding. The sine swell is zero at both ends and peaks
// mid-way, so the sound needs no separate attack or decay envelope.
Signal Whoosh(double length, double c0, double c1, uint32_t seed)
{
    Signal out = Blank(length);
    SynthNoise noise(seed);
    double low = 0.0;
    for (std::size_t i = 0; i < out.size(); i++) {
        double t = static_cast<double>(i) / SynthRate;
        double cutoff = c0 * std::pow(c1 / c0, t / length);
        double a = 1.0 - std::exp(-2.0 * Pi * cutoff / SynthRate);
        low += a * (noise.Next() - low);
        double swell = std::sin(Pi * t / length);
        out[i] = static_cast<float>(low * swell * 2.5);
    }
    return out;
}

// A saw and a square an octave below, both with 9 Hz vibrato, plus a narrow noise band near 1 kHz,
// all low-passed at 1800 Hz.
Signal Engine(double length, double f)
{
    Signal out = Blank(length);
    AddTone(out, Wave::Saw, f, f * 1.1, 0.0, length, 0.6f, 0.3, 9.0, 0.08);
    AddTone(out, Wave::Square, f * 0.5, f * 0.55, 0.0, length, 0.3f, 0.3, 9.0, 0.08);
    AddNoise(out, 0.0, length, 0.3f, 900.0, 1100.0, 0.3, 99);
    LowPass(out, 1800.0);
    return out;
}

// Loops from 1.0 s: after the first second the storm is steady and its
// swell repeats every 0.5 s, so the loop joins cleanly.
Signal StormLoop()
{
    const double length = 2.5;
    Signal out = Blank(length);
    SynthNoise noise(64);
    double low = 0.0;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); i++) {
        double t = static_cast<double>(i) / SynthRate;
        // Fades the storm in linearly over the first second; from then on build stays at 1.
        double build = std::min(1.0, t);
        // A 2 Hz swell has a 0.5 s period, which matches the repeat the loop point needs.
        double swell = 0.75 + 0.25 * std::sin(2.0 * Pi * 2.0 * t);
        double a = 1.0 - std::exp(-2.0 * Pi * (400.0 + 1200.0 * swell) / SynthRate);
        low += a * (noise.Next() - low);
        phase += 110.0 / SynthRate;
        // A 110 Hz hum gated at 4 Hz. Both complete whole cycles in 0.5 s (55 and 2), so the hum
        // also repeats every 0.5 s after the build-up.
        double hum = 0.25 * std::sin(2.0 * Pi * phase) * std::sin(2.0 * Pi * 4.0 * t);
        out[i] = static_cast<float>((low * 2.2 * swell + hum) * build);
    }
    return out;
}

Signal Alarm()
{
    // Six 0.24 s square tones alternating 988/740 Hz every 0.25 s. The last one ends at 1.49 s,
    // just inside the 1.5 s buffer.
    Signal out = Blank(1.5);
    for (int i = 0; i < 6; i++) {
        double f = i % 2 == 0 ? 988.0 : 740.0;
        AddTone(out, Wave::Square, f, f, i * 0.25, 0.24, 0.5f, 0.2);
    }
    LowPass(out, 5000.0);
    return out;
}

Signal Meow()
{
    Signal out = Blank(0.6);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); i++) {
        double t = static_cast<double>(i) / SynthRate;
        // Pitch rises from 500 Hz to 850 Hz at 0.3 s and falls back to 500 Hz at 0.6 s. The same
        // half-sine scales the 2nd and 3rd harmonics, so the sound is brightest at the top of the
        // pitch curve.
        double f = 500.0 + 350.0 * std::sin(Pi * t / 0.6);
        phase += f / SynthRate;
        double brightness = std::sin(Pi * t / 0.6);
        double v = std::sin(2 * Pi * phase) + 0.6 * brightness * std::sin(4 * Pi * phase) +
                   0.3 * brightness * std::sin(6 * Pi * phase);
        out[i] = static_cast<float>(v * DecayEnvelope(t, 0.05, 0.6, 0.7));
    }
    return out;
}

// Vowel formants (F1, F2) of the stand-in voices.
struct Vowel {
    // First and second formant centres in Hz.
    double f1, f2;
};

// Additive voice: pitch and both formants move linearly over the length. Each harmonic below 4 kHz
// is weighted by Gaussian bumps around f1 (width 120 Hz) and f2 (width 160 Hz, weight 0.6), plus a
// 0.05/h floor. At pitch 280 with vowel e, harmonic 2 at 560 Hz gets a weight of about 0.99 from
// F1.
Signal VowelGlide(Vowel from, Vowel to, double length, double pitch0, double pitch1, double consonant)
{
    Signal out = Blank(length);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); i++) {
        double t = static_cast<double>(i) / SynthRate;
        double u = t / length;
        double pitch = pitch0 + (pitch1 - pitch0) * u;
        double f1 = from.f1 + (to.f1 - from.f1) * u;
        double f2 = from.f2 + (to.f2 - from.f2) * u;
        phase += pitch / SynthRate;
        double v = 0.0;
        // The harmonic count is recomputed every sample as the pitch moves; the pitch must stay
        // positive for this loop to end.
        for (int h = 1; h * pitch < 4000.0; h++) {
            double f = h * pitch;
            double w = std::exp(-std::pow((f - f1) / 120.0, 2)) + 0.6 * std::exp(-std::pow((f - f2) / 160.0, 2)) +
                       0.05 / h;
            v += w * std::sin(2 * Pi * h * phase);
        }
        out[i] = static_cast<float>(v * DecayEnvelope(t, 0.03, length, 0.6));
    }
    // An optional hiss of consonant seconds at the start (seed 3) suggests an opening consonant.
    if (consonant > 0.0) {
        AddNoise(out, 0.0, consonant, 0.5f, 5000.0, 3000.0, 1.0, 3);
    }
    return out;
}

// Text given to espeak-ng; an empty string for ids other than the voice cues.
const char* VoiceWord(int soundId)
{
    switch (soundId) {
    case SoundId::VoicePlayerHit: return "ahh";
    case SoundId::VoiceStageStart: return "great";
    case SoundId::VoicePlayerTrip: return "ouch";
    case SoundId::VoiceReady: return "ready";
    case SoundId::VoiceWelcome: return "welcome";
    }
    return "";
}

bool EspeakAvailable()
{
    // -1 means not yet probed, so the shell check runs at most once per process and later calls
    // reuse the answer.
    static int known = -1;
    if (known == -1) {
        known = std::system("command -v espeak-ng >/dev/null 2>&1") == 0 ? 1 : 0;
    }
    return known == 1;
}

bool SpeakWithEspeak(int soundId, const std::string& path)
{
    if (!EspeakAvailable()) {
        return false;
    }
    // -w makes espeak-ng write its output to path as a WAV file instead of playing it.
    std::string command = "espeak-ng -v en+f3 -s 150 -p 60 -w '" + path + "' '" + VoiceWord(soundId) +
                          "' >/dev/null 2>&1";
    std::error_code error;
    // A canonical WAV header alone is 44 bytes, so the size test requires some audio data. The
    // error check is needed because file_size reports a failure through error, not through a small
    // size.
    return std::system(command.c_str()) == 0 && std::filesystem::file_size(path, error) > 44 && !error;
}

void FinishEffect(Signal& out, float peak)
{
    Normalise(out, peak);
    // The fade lasts SynthRate/200 samples (5 ms), capped at the buffer size. The last sample is
    // multiplied by 0, and the ramp rises linearly toward the start of the fade.
    std::size_t fade = std::min<std::size_t>(out.size(), SynthRate / 200);
    for (std::size_t i = 0; i < fade; i++) {
        out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
    }
}

}  // namespace

Signal SynthesizeVoiceStandIn(int soundId)
{
    // Formant pairs shared by the voice recipes below.
    const Vowel a{800, 1200}, e{550, 1850}, i{300, 2300}, o{500, 900}, u{330, 850};
    switch (soundId) {
    case SoundId::VoicePlayerHit: return VowelGlide(a, a, 0.5, 330, 240, 0.0);
    case SoundId::VoiceStageStart: return VowelGlide(e, i, 0.45, 280, 240, 0.05);
    case SoundId::VoicePlayerTrip: return VowelGlide(a, u, 0.4, 320, 260, 0.0);
    case SoundId::VoiceReady: return VowelGlide(e, i, 0.45, 260, 300, 0.0);
    case SoundId::VoiceWelcome: return VowelGlide(e, o, 0.6, 280, 230, 0.0);
    }
    // Ids other than the voice cues give an empty Signal.
    return Signal();
}

Signal SynthesizeEffect(int soundId)
{
    using namespace SoundId;
    // MIDI note tables for the arpeggio effects; pauseNotes steps downward from 84 to 79.
    static const double getNotes[3] = {79, 84, 91};
    static const double perfectNotes[6] = {72, 76, 79, 84, 88, 91};
    static const double extendNotes[5] = {76, 79, 84, 88, 96};
    static const double pauseNotes[2] = {84, 79};
    Signal out;
    // Normalisation target used unless a case below sets its own.
    float peak = 0.8f;
    switch (soundId) {
    case ShotFired: out = Shot(1400, 500, 0.09, Wave::Square, 0.2f); peak = 0.5f; break;
    case ReplaySaved: out = Blast(0.8, 3000, 2, 60); break;
    case Bosu11CBom: out = Blast(1.2, 2500, 3, 50); peak = 0.9f; break;
    case BossBlast: out = Blast(2.0, 4000, 4, 40); peak = 0.95f; break;
    case DestroyBlast: out = Blast(0.6, 3500, 5, 70); break;
    case ReplayError:
        out = Blast(0.7, 1200, 6, 55);
        AddTone(out, Wave::Saw, 110, 90, 0.0, 0.7, 0.4f, 1.0);
        break;
    case Bom35Short: out = Blast(0.3, 5000, 7, 90); peak = 0.7f; break;
    case Metal35Light: out = Blank(0.25); AddMetal(out, 1800, 0, 0.25, 0.6f); peak = 0.5f; break;
    case Hit09Damage:
        out = Blank(0.25);
        AddTone(out, Wave::Sine, 180, 60, 0, 0.25, 0.8f, 2.0);
        AddNoise(out, 0, 0.15, 0.6f, 4000, 800, 2.0, 9);
        break;
    // A 20 ms 3600 Hz sine is laid over the first half of the 40 ms blip.
    case LockOn: out = Blip(2400, 0.04, Wave::Square); AddTone(out, Wave::Sine, 3600, 3600, 0.0, 0.02, 0.4f); peak = 0.45f; break;
    case HitNoDamage: out = Blank(0.3); AddMetal(out, 1200, 0, 0.3, 0.7f); peak = 0.55f; break;
    case HitDamage:
        out = Blank(0.35);
        AddMetal(out, 700, 0, 0.35, 0.6f);
        AddNoise(out, 0, 0.12, 0.5f, 5000, 1500, 2.0, 12);
        peak = 0.6f;
        break;
    case ShotStream:
        out = Blank(0.3);
        AddTone(out, Wave::Saw, 600, 700, 0, 0.3, 0.5f, 0.8, 30.0, 0.1);
        LowPass(out, 3000);
        peak = 0.5f;
        break;
    case Refused:
        out = Blank(0.26);
        AddTone(out, Wave::Square, 220, 220, 0.0, 0.11, 0.5f, 0.3);
        AddTone(out, Wave::Square, 165, 165, 0.13, 0.13, 0.5f, 0.3);
        LowPass(out, 2500);
        peak = 0.5f;
        break;
    case Cursor: out = Blip(1760, 0.05, Wave::Square); LowPass(out, 6000); peak = 0.4f; break;
    case BossShot: out = Shot(400, 120, 0.25, Wave::Square, 0.5f); break;
    case TimedAttackStart:
        out = Blank(1.2);
        AddTone(out, Wave::Saw, 200, 1600, 0, 1.2, 0.4f, 1.0, 6.0, 0.02);
        AddNoise(out, 0.2, 1.0, 0.3f, 8000, 3000, 1.0, 17);
        AddMetal(out, 2200, 0.9, 0.3, 0.3f);
        break;
    case ItemCollect: out = Blank(0.35); AddArpeggio(out, Wave::Square, getNotes, 3, 0.06, 0.15, 0.4f); LowPass(out, 7000); peak = 0.5f; break;
    case EnemyAppearA: out = Warble(300, 900, 0.5, 14); peak = 0.5f; break;
    case EnemyShotA: out = Shot(1800, 900, 0.1, Wave::Triangle, 0.0f); peak = 0.4f; break;
    case EnemyAppearB: out = Blank(0.3); AddTone(out, Wave::Square, 600, 1200, 0, 0.3, 0.4f, 0.8); LowPass(out, 4000); peak = 0.45f; break;
    case EnemyShotB: out = Blank(0.15); AddMetal(out, 2600, 0, 0.15, 0.5f); AddTone(out, Wave::Square, 2000, 900, 0, 0.1, 0.3f); peak = 0.45f; break;
    case EnemyAppearC: out = Engine(0.6, 140); AddTone(out, Wave::Square, 200, 400, 0, 0.6, 0.2f, 1.0, 20.0, 0.05); peak = 0.5f; break;
    case EnemyShotC: out = Shot(1200, 300, 0.12, Wave::Square, 0.4f); peak = 0.45f; break;
    case EnemyAppearD: out = Whoosh(0.6, 300, 5000, 27); peak = 0.5f; break;
    case EnemyShotD: out = Blank(0.15); AddMetal(out, 1500, 0, 0.15, 0.5f); AddTone(out, Wave::Square, 1500, 600, 0, 0.1, 0.3f); peak = 0.45f; break;
    case EnemyAppearE:
        out = Blank(0.3);
        AddTone(out, Wave::Square, 880, 880, 0, 0.12, 0.4f, 0.3);
        AddTone(out, Wave::Square, 1320, 1320, 0.15, 0.12, 0.4f, 0.3);
        LowPass(out, 5000);
        peak = 0.45f;
        break;
    case EnemyShotE: out = Shot(2600, 1400, 0.08, Wave::Triangle, 0.0f); peak = 0.4f; break;
    case Cursor17App: out = Blank(0.12); AddTone(out, Wave::Triangle, 900, 1800, 0, 0.12, 0.6f, 0.8); peak = 0.45f; break;
    case EnemyAppearF: out = Engine(0.5, 90); AddNoise(out, 0, 0.5, 0.3f, 600, 3000, 1.0, 33); peak = 0.5f; break;
    case EnemyAppearG:
        out = Blank(0.3);
        AddTone(out, Wave::Sine, 90, 260, 0, 0.3, 0.8f, 1.5);
        AddNoise(out, 0, 0.1, 0.4f, 3000, 800, 2.0, 35);
        peak = 0.55f;
        break;
    case SatelliteDive:
        out = Blank(0.3);
        AddTone(out, Wave::Sine, 160, 50, 0, 0.3, 0.9f, 2.5);
        AddNoise(out, 0, 0.08, 0.7f, 6000, 1000, 2.0, 52);
        break;
    case TallyCount: out = Blip(2093, 0.05, Wave::Triangle); peak = 0.4f; break;
    case TallyPerfect: out = Blank(1.0); AddArpeggio(out, Wave::Square, perfectNotes, 6, 0.08, 0.5, 0.3f); LowPass(out, 6000); peak = 0.6f; break;
    case Don04Jet: out = Whoosh(1.0, 2000, 400, 55); AddTone(out, Wave::Saw, 300, 150, 0, 1.0, 0.2f, 0.8); break;
    case Gun10Wave:
        out = Blank(0.5);
        AddTone(out, Wave::Sine, 500, 250, 0, 0.5, 0.7f, 1.0, 12.0, 0.3);
        AddTone(out, Wave::Triangle, 1000, 500, 0, 0.5, 0.3f, 1.0, 12.0, 0.3);
        peak = 0.55f;
        break;
    case Boss7Swing: out = Whoosh(0.35, 600, 3500, 57); peak = 0.6f; break;
    case ShotWall:
        out = Blank(0.6);
        // Four sine partials at 1, 1.26, 1.52 and 1.78 times the base pitch, each with a slightly
        // different vibrato rate (18 to 21 Hz).
        for (int k = 0; k < 4; k++) {
            AddTone(out, Wave::Sine, 1100 * (1 + 0.26 * k), 1000 * (1 + 0.26 * k), 0, 0.6, 0.3f, 1.2, 18.0 + k, 0.02);
        }
        AddNoise(out, 0, 0.6, 0.2f, 9000, 4000, 1.0, 58);
        peak = 0.55f;
        break;
    case Boss8Break: out = Blast(1.4, 3000, 59, 45); AddMetal(out, 500, 0, 0.8, 0.4f); peak = 0.9f; break;
    case BossShotAlt: out = Warble(700, 350, 0.2, 25); peak = 0.5f; break;
    case RiderLaunch:
        out = Whoosh(0.8, 500, 4000, 61);
        AddTone(out, Wave::Saw, 150, 600, 0, 0.8, 0.3f, 1.0);
        LowPass(out, 4000);
        break;
    case BombHop: out = Blank(0.3); AddTone(out, Wave::Sine, 150, 700, 0, 0.3, 0.8f, 1.3); peak = 0.55f; break;
    case BarExtend: out = Blast(1.0, 1500, 63, 35); peak = 0.9f; break;
    case Boss13Loop: out = StormLoop(); peak = 0.7f; break;
    case Boss11Stream: out = Warble(900, 1100, 0.2, 40); peak = 0.45f; break;
    case GroundDive:
        out = Blank(0.5);
        AddTone(out, Wave::Saw, 800, 120, 0, 0.5, 0.4f, 1.0, 16.0, 0.05);
        AddNoise(out, 0, 0.5, 0.3f, 3000, 300, 1.0, 66);
        LowPass(out, 3000);
        break;
    case VehicleEngine: out = Engine(1.5, 70); peak = 0.6f; break;
    case VehicleSteerLimit:
        out = Blank(0.6);
        AddTone(out, Wave::Saw, 2400, 1900, 0, 0.6, 0.3f, 1.0, 35.0, 0.03);
        AddNoise(out, 0, 0.6, 0.4f, 6000, 2500, 1.0, 68);
        HighPass(out, 800);
        peak = 0.5f;
        break;
    case AttackCaution: out = Alarm(); peak = 0.55f; break;
    case Boss14Shot: out = Shot(2200, 1000, 0.08, Wave::Square, 0.1f); peak = 0.4f; break;
    case Don07Bom: out = Blast(0.9, 3200, 71, 55); break;
    case Burst: out = Blast(0.5, 6000, 72, 80); peak = 0.75f; break;
    case UnitRebound:
        out = Blank(0.35);
        AddTone(out, Wave::Sine, 120, 45, 0, 0.35, 1.0f, 2.0);
        AddNoise(out, 0, 0.1, 0.5f, 1500, 300, 2.0, 73);
        break;
    // The second noise layer uses seed 174, so it does not repeat the Whoosh noise seeded 74.
    case Boss14FormShot: out = Whoosh(0.4, 4000, 800, 74); AddNoise(out, 0, 0.4, 0.5f, 2500, 600, 1.5, 174); break;
    case Hit77Frame:
        out = Blank(0.2);
        AddNoise(out, 0, 0.2, 0.8f, 9000, 2000, 3.0, 75);
        AddMetal(out, 3000, 0, 0.1, 0.3f);
        peak = 0.6f;
        break;
    case Boss16Appear: out = Meow(); peak = 0.55f; break;
    case ObstacleLaunch:
        out = Blank(0.7);
        AddTone(out, Wave::Sine, 300, 900, 0, 0.7, 0.5f, 1.0, 7.0, 0.04);
        AddTone(out, Wave::Sine, 450, 1350, 0, 0.7, 0.3f, 1.0, 7.0, 0.04);
        AddNoise(out, 0, 0.4, 0.3f, 2000, 6000, 1.0, 77);
        break;
    case OrbCannon:
        out = Blank(1.2);
        AddTone(out, Wave::Saw, 90, 60, 0, 1.2, 0.6f, 1.2, 50.0, 0.02);
        AddTone(out, Wave::Sine, 1800, 300, 0, 1.2, 0.4f, 1.0);
        AddNoise(out, 0, 1.2, 0.5f, 5000, 500, 1.5, 78);
        peak = 0.9f;
        break;
    case DebrisRelease: out = Warble(1200, 400, 0.4, 20); peak = 0.5f; break;
    case Extend: out = Blank(1.0); AddArpeggio(out, Wave::Square, extendNotes, 5, 0.09, 0.45, 0.35f); LowPass(out, 6500); peak = 0.6f; break;
    case RewardBounce: out = Blank(0.3); AddMetal(out, 1650, 0, 0.3, 0.6f); peak = 0.5f; break;
    case Boss14Swing: out = Whoosh(0.4, 800, 4500, 82); peak = 0.65f; break;
    case PauseToggle: out = Blank(0.16); AddArpeggio(out, Wave::Square, pauseNotes, 2, 0.07, 0.07, 0.4f); LowPass(out, 6000); peak = 0.45f; break;
    case Boss13Volley: out = Warble(500, 800, 0.3, 30); peak = 0.5f; break;
    case VoicePlayerHit:
    case VoiceStageStart:
    case VoicePlayerTrip:
    case VoiceReady:
    case VoiceWelcome:
        out = SynthesizeVoiceStandIn(soundId);
        peak = 0.7f;
        break;
    // Unknown ids return an empty Signal before FinishEffect; WriteSoundEffects treats an empty
    // result as a failure.
    default:
        return Signal();
    }
    // Every recipe above ends up here, so every effect is normalised and has its tail faded.
    FinishEffect(out, peak);
    return out;
}

bool WriteSoundEffects(const std::string& root)
{
    // SoundEffectFiles is indexed by SoundId; a null entry means the id has no file and is
    // skipped.
    for (int id = 0; id < SoundIdCount; id++) {
        if (SoundEffectFiles[id] == nullptr) {
            continue;
        }
        std::string name = SoundEffectFiles[id];
        // Keeps only the text after the first backslash. When there is none, find returns npos and
        // npos + 1 wraps to 0, so the whole name is kept.
        std::string path = root + "/sound/" + name.substr(name.find('\\') + 1);
        if (id >= SoundId::VoicePlayerHit && id <= SoundId::VoiceWelcome && SpeakWithEspeak(id, path)) {
            continue;
        }
        Signal effect = SynthesizeEffect(id);
        // The first id that gives no samples or cannot be written stops the run with false,
        // leaving any files already written in place.
        if (effect.empty() || !WriteWavFile(path, effect, 1)) {
            std::fprintf(stderr, "zv_assetgen: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}
