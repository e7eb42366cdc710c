#include "assetgen/music_sequencer.h"

#include <algorithm>
#include <cmath>

#include "framework/settings.h"
#include "framework/sound.h"
#include "stages/stage_music.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

const int ModeSteps[5][7] = {
    {0, 2, 4, 5, 7, 9, 11},   // major
    {0, 2, 3, 5, 7, 8, 10},   // natural minor
    {0, 2, 3, 5, 7, 9, 10},   // dorian
    {0, 1, 3, 5, 7, 8, 10},   // phrygian
    {0, 2, 3, 5, 7, 8, 11},   // harmonic minor
};

const int Progressions[8][4] = {
    {0, 5, 3, 4}, {0, 3, 4, 0}, {5, 3, 0, 4}, {0, 6, 5, 4},
    {0, 4, 5, 3}, {3, 4, 0, 5}, {0, 2, 3, 4}, {5, 6, 0, 0},
};

struct Rng {
    uint32_t state;
    explicit Rng(uint32_t seed) : state(seed * 747796405u + 2891336453u) {}
    uint32_t Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

int ScaleNote(const TrackPlan& plan, int degree, int transpose)
{
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int step = degree - octave * 7;
    return plan.rootNote + transpose + octave * 12 + ModeSteps[static_cast<int>(plan.mode)][step];
}

// A note added into the buffer with a short attack and release.
void AddNote(Signal& out, int64_t start, int64_t length, double hz, Wave wave, float gain, double vibrato = 0.0)
{
    if (start < 0 || length <= 0) {
        return;
    }
    int64_t end = std::min<int64_t>(start + length, static_cast<int64_t>(out.size()));
    const int64_t attack = SynthRate / 200;
    const int64_t release = std::min<int64_t>(SynthRate / 25, length / 2);
    double phase = 0.0;
    double step = hz / SynthRate;
    SynthNoise noise(1);
    for (int64_t i = start; i < end; i++) {
        int64_t t = i - start;
        float env = 1.0f;
        if (t < attack) {
            env = static_cast<float>(t) / attack;
        } else if (length - t < release) {
            env = static_cast<float>(length - t) / release;
        }
        double f = step;
        if (vibrato > 0.0 && t > SynthRate / 5) {
            f *= 1.0 + vibrato * std::sin(2.0 * Pi * 5.5 * t / SynthRate);
        }
        phase += f;
        out[i] += gain * env * WaveSample(wave, phase, noise);
    }
}

// A drum cut off by end fades out over its last few milliseconds there.
void AddSample(Signal& out, int64_t start, const Signal& sample, float gain, int64_t end)
{
    end = std::min<int64_t>(end, static_cast<int64_t>(out.size()));
    const int64_t length = std::min<int64_t>(static_cast<int64_t>(sample.size()), end - start);
    const int64_t fade = length < static_cast<int64_t>(sample.size()) ? std::min<int64_t>(length, SynthRate / 200) : 0;
    for (int64_t i = 0; i < length; i++) {
        float env = i >= length - fade ? static_cast<float>(length - i) / (fade + 1) : 1.0f;
        out[start + i] += gain * env * sample[i];
    }
}

struct DrumKit {
    Signal kick, snare, hat;
};

const DrumKit& Drums()
{
    static const DrumKit kit = [] {
        DrumKit k;
        k.kick.assign(SynthRate / 5, 0.0f);
        double phase = 0.0;
        for (std::size_t i = 0; i < k.kick.size(); i++) {
            double t = static_cast<double>(i) / SynthRate;
            phase += (45.0 + 110.0 * std::exp(-t * 30.0)) / SynthRate;
            k.kick[i] = static_cast<float>(std::sin(2 * Pi * phase) * std::exp(-t * 14.0));
        }
        SynthNoise noise(7);
        k.snare.assign(SynthRate / 6, 0.0f);
        for (std::size_t i = 0; i < k.snare.size(); i++) {
            double t = static_cast<double>(i) / SynthRate;
            k.snare[i] = static_cast<float>((0.7 * noise.Next() + 0.4 * std::sin(2 * Pi * 190 * t)) * std::exp(-t * 22.0));
        }
        k.hat.assign(SynthRate / 25, 0.0f);
        for (std::size_t i = 0; i < k.hat.size(); i++) {
            double t = static_cast<double>(i) / SynthRate;
            k.hat[i] = static_cast<float>(noise.Next() * std::exp(-t * 90.0));
        }
        HighPass(k.hat, 6000.0);
        return k;
    }();
    return kit;
}

void ComposePart(const TrackPlan& plan, const TrackPart& part, Signal& melody, Signal& backing)
{
    Rng rng(part.seed);
    const int64_t sixteenth = plan.sixteenth;
    const int64_t bar = sixteenth * 16;
    const int* progression = Progressions[rng.Below(8)];
    const Wave leadWave = rng.Below(2) == 0 ? Wave::Square : Wave::Triangle;
    const DrumKit& kit = Drums();
    // Nothing rings past the part's end, so every start position and the
    // loop point begin clean.
    auto fit = [&part](int64_t start, int64_t length) { return std::min(length, part.end - start); };

    // A two-bar motif of (sixteenths, scale step) pairs, varied on repeats.
    int motifLength[16];
    int motifStep[16];
    int motifCount = 0;
    for (int used = 0; used < 32 && motifCount < 16;) {
        static const int lengths[5] = {2, 2, 4, 1, 6};
        int length = std::min(lengths[rng.Below(part.energy >= 2 ? 4 : 5)] + (part.energy == 0 ? 2 : 0), 32 - used);
        motifLength[motifCount] = length;
        motifStep[motifCount] = rng.Below(5) - 2;
        motifCount++;
        used += length;
    }

    int barIndex = part.firstBar;
    int degree = 7;
    for (int64_t barStart = part.start; barStart < part.end; barStart += bar, barIndex++) {
        int chord = progression[barIndex % 4];
        // Bass.
        int bassNote = ScaleNote(plan, chord, part.transpose);
        int bassPattern = part.energy >= 2 ? 2 : (part.energy == 1 ? 4 : 8);
        for (int s = 0; s < 16; s += bassPattern) {
            int note = bassNote + ((s / bassPattern) % 4 == 3 && part.energy >= 2 ? 12 : 0);
            AddNote(backing, barStart + s * sixteenth, fit(barStart + s * sixteenth, sixteenth * bassPattern - sixteenth / 4), MidiToHz(note),
                    Wave::Saw, 0.22f);
        }
        // Chords: a pad when calm, a sixteenth arpeggio otherwise.
        int triad[3] = {ScaleNote(plan, chord, part.transpose + 12), ScaleNote(plan, chord + 2, part.transpose + 12),
                        ScaleNote(plan, chord + 4, part.transpose + 12)};
        if (part.energy == 0) {
            for (int n : triad) {
                AddNote(backing, barStart, fit(barStart, bar), MidiToHz(n), Wave::Triangle, 0.08f);
            }
        } else {
            for (int s = 0; s < 16; s++) {
                int n = triad[(s + barIndex) % 3] + (s % 8 >= 6 ? 12 : 0);
                AddNote(backing, barStart + s * sixteenth, fit(barStart + s * sixteenth, sixteenth * 3 / 4), MidiToHz(n),
                        Wave::Square, 0.045f);
            }
        }
        // Drums.
        if (part.energy >= 1) {
            for (int s = 0; s < 16; s++) {
                bool kick = s % 8 == 0 || (part.energy >= 2 && s % 4 == 0) || (part.energy == 3 && s == 14);
                bool snare = s % 8 == 4 || (part.energy == 3 && s == 15);
                bool hat = part.energy >= 2 ? s % 2 == 0 : s % 4 == 2;
                int64_t at = barStart + s * sixteenth;
                if (kick) AddSample(backing, at, kit.kick, 0.5f, part.end);
                if (snare) AddSample(backing, at, kit.snare, 0.3f, part.end);
                if (hat) AddSample(backing, at, kit.hat, 0.12f, part.end);
            }
        }
        // Melody: the motif over two bars, moved to the chord on its first note.
        if (barIndex % 2 == 0) {
            int64_t at = barStart;
            bool vary = (barIndex / 2) % 2 == 1;
            degree = chord + 7 + (vary ? 2 : 0);
            for (int m = 0; m < motifCount && at < part.end; m++) {
                int step = motifStep[m] + (vary && m == motifCount - 1 ? 1 : 0);
                degree = std::clamp(degree + step, 3, 14);
                int64_t length = motifLength[m] * sixteenth;
                if (!(part.energy == 0 && m % 3 == 2)) {
                    AddNote(melody, at, fit(at, length - sixteenth / 8), MidiToHz(ScaleNote(plan, degree, part.transpose + 12)),
                            leadWave, 0.16f, 0.006);
                }
                at += length;
            }
        }
    }
}

constexpr int PhraseBars = 8;
// Bars before the loop point that a looped track repeats at its end.
constexpr int LeadBars = 4;

struct TrackStyle {
    int root;
    Mode mode;
    double bpm;
    int energy;
};

// Parts of one seed follow each other in pairs, so a track has a returning
// main part; every fourth is calmer.
TrackPart PhrasePart(uint32_t seed, int index, int energy)
{
    TrackPart part;
    part.seed = seed + static_cast<uint32_t>(index % 4 < 2 ? 0 : 1) * 101u;
    part.energy = index % 4 == 3 ? std::max(0, energy - 1) : energy;
    return part;
}

TrackPart Placed(TrackPart part, int64_t start, int64_t end, int firstBar)
{
    part.start = start;
    part.end = end;
    part.firstBar = firstBar;
    return part;
}

// Eight-bar phrases from 0, for a track played once.
void PlanOnce(TrackPlan& plan, double bpm, int energy, int64_t frames)
{
    plan.sixteenth = static_cast<int64_t>(SynthRate * 60.0 / bpm / 4.0);
    plan.frames = frames;
    const int64_t phrase = plan.sixteenth * 16 * PhraseBars;
    for (int i = 0; i * phrase < frames; i++) {
        plan.parts.push_back(
            Placed(PhrasePart(plan.seed, i, energy), i * phrase, std::min(frames, (i + 1) * phrase), 0));
    }
}

// The bars of a looped track up to its loop point: how many fit, their
// length, and the lead part of the last of them that comes again at the end.
struct LoopBars {
    int64_t bars;
    int64_t bar;
    int lead;
    int64_t leadStart;
};

// The sixteenth nearest the tempo's that fits a whole number of bars into
// span, which ends at loopFrame; the few frames left over lead in.
LoopBars FitBars(TrackPlan& plan, int64_t span, int64_t loopFrame, double bpm)
{
    const double barLength = SynthRate * 240.0 / bpm;
    const int64_t bars = std::max<int64_t>(1, std::llround(static_cast<double>(span) / barLength));
    plan.sixteenth = span / (16 * bars);
    const int64_t bar = plan.sixteenth * 16;
    const int lead = static_cast<int>(std::min<int64_t>(LeadBars, bars));
    return {bars, bar, lead, loopFrame - lead * bar};
}

// The lead part once more from tail, so that the end runs into the loop point
// as the first pass did; the track ends with it.
void RepeatLeadAtEnd(TrackPlan& plan, const TrackPart& leadPart, int64_t tail)
{
    const int64_t length = leadPart.end - leadPart.start;
    plan.parts.push_back(Placed(leadPart, tail, tail + length, leadPart.firstBar));
    plan.frames = tail + length;
}

// Boss and bonus themes: phrases up to the loop point, which falls on a bar
// line with the last bars before it a lead part of their own; phrases after
// it to at least minFrames; then the lead part again.
void PlanLooped(TrackPlan& plan, double bpm, int energy, int64_t loopFrame, int64_t minFrames)
{
    const LoopBars fit = FitBars(plan, loopFrame, loopFrame, bpm);
    const int64_t bar = fit.bar;
    int64_t at = loopFrame - fit.bars * bar;
    for (int i = 0; at < fit.leadStart; i++) {
        // The first phrase is cut short at its start, so the others end on the lead part.
        int length = static_cast<int>((fit.leadStart - at) / bar) % PhraseBars;
        length = length == 0 ? PhraseBars : length;
        plan.parts.push_back(Placed(PhrasePart(plan.seed, i, energy), at, at + length * bar, PhraseBars - length));
        at += length * bar;
    }
    TrackPart lead;
    lead.seed = plan.seed + 2 * 101u;
    lead.energy = energy;
    const TrackPart leadPart = Placed(lead, fit.leadStart, loopFrame, PhraseBars - fit.lead);
    plan.parts.push_back(leadPart);
    const int64_t phrase = PhraseBars * bar;
    const int64_t phrases = std::max<int64_t>(1, (minFrames - loopFrame - fit.lead * bar + phrase - 1) / phrase);
    for (int i = 0; i < phrases; i++) {
        plan.parts.push_back(
            Placed(PhrasePart(plan.seed, i, energy), loopFrame + i * phrase, loopFrame + (i + 1) * phrase, 0));
    }
    RepeatLeadAtEnd(plan, leadPart, loopFrame + phrases * phrase);
}

// The stage theme: a section from each stage's start position, each with its
// own energy and key, bars counted from its start. The loop point falls on a
// bar line of the first section, which also gives the tempo; its last bars
// before the loop point come again at the end, after at least ten seconds of
// the last section.
void PlanStageTheme(TrackPlan& plan, double bpm, int64_t loopFrame)
{
    static const int energies[MainThemeStartCount] = {2, 1, 3, 0, 2};
    static const int shifts[MainThemeStartCount] = {0, 5, -2, 3, 7};
    const int* starts = MainThemeStartPositions;
    const LoopBars fit = FitBars(plan, loopFrame - starts[0], loopFrame, bpm);
    const int64_t bar = fit.bar;
    const int64_t first = loopFrame - fit.bars * bar;
    // Bar numbers of the first section put the loop point at the start of a phrase.
    const int firstBar = static_cast<int>((PhraseBars - fit.bars % PhraseBars) % PhraseBars);
    auto section = [&](int i) {
        TrackPart part;
        part.seed = plan.seed + static_cast<uint32_t>(i) * 101u;
        part.energy = energies[i];
        part.transpose = shifts[i];
        return part;
    };
    const TrackPart leadPart =
        Placed(section(0), fit.leadStart, loopFrame, static_cast<int>((firstBar + fit.bars - fit.lead) % PhraseBars));
    if (fit.leadStart > first) {
        plan.parts.push_back(Placed(section(0), first, fit.leadStart, firstBar));
    }
    plan.parts.push_back(leadPart);
    plan.parts.push_back(Placed(section(0), loopFrame, starts[1], 0));
    const int64_t lastStart = starts[MainThemeStartCount - 1];
    const int64_t tail = loopFrame + (lastStart + int64_t{SynthRate} * 10 - loopFrame + bar - 1) / bar * bar;
    for (int i = 1; i < MainThemeStartCount; i++) {
        plan.parts.push_back(Placed(section(i), starts[i], i + 1 < MainThemeStartCount ? starts[i + 1] : tail, 0));
    }
    RepeatLeadAtEnd(plan, leadPart, tail);
}

}  // namespace

std::vector<TrackPlan> MusicTrackPlans()
{
    std::vector<TrackPlan> plans;
    // id -1: a boss theme no MusicId requests (stages 6 and 13 are bonus stages).
    auto addFile = [&plans](int id, const std::string& file, const TrackStyle& style, double seconds) {
        TrackPlan plan;
        plan.file = file;
        plan.rootNote = style.root;
        plan.mode = style.mode;
        plan.seed = static_cast<uint32_t>((id >= 0 ? id : 40 + style.root) * 7919 + 17);
        const int loopMs = id >= 0 ? DefaultMusicLoopPoints[id] : 0;
        const int64_t loopFrame = int64_t{loopMs} * SynthRate / 1000;
        if (id == MusicId::StageTheme) {
            PlanStageTheme(plan, style.bpm, loopFrame);
        } else if (loopMs > 0) {
            // Every looped track runs well past its loop point.
            const int64_t minimum = std::max(static_cast<int64_t>(seconds * SynthRate), loopFrame + int64_t{SynthRate} * 12);
            PlanLooped(plan, style.bpm, style.energy, loopFrame, minimum);
        } else {
            PlanOnce(plan, style.bpm, style.energy, static_cast<int64_t>(seconds * SynthRate));
        }
        plans.push_back(plan);
    };
    auto add = [&addFile](int id, const TrackStyle& style, double seconds) {
        std::string name = MusicFiles[id];
        addFile(id, name.substr(name.find('\\') + 1), style, seconds);
    };
    add(MusicId::StageTheme, {45, Mode::Dorian, 150, 2}, 0.0);
    add(MusicId::BonusTheme, {48, Mode::Major, 132, 1}, 28.0);
    add(MusicId::RankingTheme, {50, Mode::Major, 100, 0}, 30.0);
    add(MusicId::EpilogueTheme, {43, Mode::Major, 84, 0}, 40.0);
    const TrackStyle bosses[18] = {
        {40, Mode::Minor, 160, 3},         {42, Mode::Phrygian, 150, 2}, {45, Mode::HarmonicMinor, 168, 3},
        {47, Mode::Dorian, 144, 2},        {38, Mode::Minor, 172, 3},    {41, Mode::Phrygian, 138, 2},
        {43, Mode::HarmonicMinor, 156, 3}, {44, Mode::Minor, 148, 2},    {46, Mode::Dorian, 164, 3},
        {39, Mode::Phrygian, 176, 3},      {42, Mode::Minor, 140, 2},    {40, Mode::HarmonicMinor, 152, 3},
        {45, Mode::Phrygian, 158, 3},      {43, Mode::Dorian, 166, 2},   {38, Mode::HarmonicMinor, 180, 3},
        {47, Mode::Minor, 146, 2},         {41, Mode::Dorian, 170, 3},   {44, Mode::HarmonicMinor, 162, 3},
    };
    for (int id = MusicId::Stage1BossTheme; id <= MusicId::Stage17SecondBossTheme; id++) {
        add(id, bosses[id - MusicId::Stage1BossTheme], 30.0);
    }
    addFile(-1, "ZV_BOSS06.ogg", {46, Mode::Minor, 154, 3}, 30.0);
    addFile(-1, "ZV_BOSS13.ogg", {39, Mode::Dorian, 162, 2}, 30.0);
    std::stable_sort(plans.begin(), plans.end(),
                     [](const TrackPlan& a, const TrackPlan& b) { return a.frames > b.frames; });
    return plans;
}

Signal ComposeTrack(const TrackPlan& plan)
{
    Signal melody(static_cast<std::size_t>(plan.frames), 0.0f);
    Signal backing(static_cast<std::size_t>(plan.frames), 0.0f);
    for (const TrackPart& part : plan.parts) {
        ComposePart(plan, part, melody, backing);
    }
    LowPass(melody, 5000.0);
    LowPass(backing, 6000.0);
    Signal mix(melody.size());
    for (std::size_t i = 0; i < mix.size(); i++) {
        mix[i] = melody[i] + backing[i];
    }
    Normalise(mix, 0.85f);
    return mix;
}

