#include "assetgen/music_sequencer.h"

#include <algorithm>
#include <cmath>

#include "framework/sound.h"
#include "stages/stage_music.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// Loop points a fresh settings file gives each MusicId (ms).
constexpr int DefaultLoopPoints[MusicIdCount] = {0,     23776, 3280,  0,     0,     13032, 12949, 18287,
                                                 10020, 29394, 49555, 18978, 34591, 9945,  21194, 25628,
                                                 52306, 9753,  11637, 29368, 6671,  6571,  9669};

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

void AddSample(Signal& out, int64_t start, const Signal& sample, float gain, int64_t end)
{
    end = std::min<int64_t>(end, static_cast<int64_t>(out.size()));
    for (std::size_t i = 0; i < sample.size() && start + static_cast<int64_t>(i) < end; i++) {
        out[start + i] += gain * sample[i];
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

struct Section {
    int64_t start;
    int64_t end;
    uint32_t seed;
    int energy;
    int transpose;
};

void ComposeSection(const TrackPlan& plan, const Section& section, Signal& melody, Signal& backing)
{
    Rng rng(section.seed);
    const int64_t sixteenth = static_cast<int64_t>(SynthRate * 60.0 / plan.bpm / 4.0);
    const int64_t bar = sixteenth * 16;
    const int* progression = Progressions[rng.Below(8)];
    const Wave leadWave = rng.Below(2) == 0 ? Wave::Square : Wave::Triangle;
    const DrumKit& kit = Drums();
    // Nothing rings past the section's end, so every start position begins clean.
    auto fit = [&section](int64_t start, int64_t length) { return std::min(length, section.end - start); };

    // A two-bar motif of (sixteenths, scale step) pairs, varied on repeats.
    int motifLength[16];
    int motifStep[16];
    int motifCount = 0;
    for (int used = 0; used < 32 && motifCount < 16;) {
        static const int lengths[5] = {2, 2, 4, 1, 6};
        int length = std::min(lengths[rng.Below(section.energy >= 2 ? 4 : 5)] + (section.energy == 0 ? 2 : 0), 32 - used);
        motifLength[motifCount] = length;
        motifStep[motifCount] = rng.Below(5) - 2;
        motifCount++;
        used += length;
    }

    int barIndex = 0;
    int degree = 7;
    for (int64_t barStart = section.start; barStart < section.end; barStart += bar, barIndex++) {
        int chord = progression[barIndex % 4];
        // Bass.
        int bassNote = ScaleNote(plan, chord, section.transpose);
        int bassPattern = section.energy >= 2 ? 2 : (section.energy == 1 ? 4 : 8);
        for (int s = 0; s < 16; s += bassPattern) {
            int note = bassNote + ((s / bassPattern) % 4 == 3 && section.energy >= 2 ? 12 : 0);
            AddNote(backing, barStart + s * sixteenth, fit(barStart + s * sixteenth, sixteenth * bassPattern - sixteenth / 4), MidiToHz(note),
                    Wave::Saw, 0.22f);
        }
        // Chords: a pad when calm, a sixteenth arpeggio otherwise.
        int triad[3] = {ScaleNote(plan, chord, section.transpose + 12), ScaleNote(plan, chord + 2, section.transpose + 12),
                        ScaleNote(plan, chord + 4, section.transpose + 12)};
        if (section.energy == 0) {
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
        if (section.energy >= 1) {
            for (int s = 0; s < 16; s++) {
                bool kick = s % 8 == 0 || (section.energy >= 2 && s % 4 == 0) || (section.energy == 3 && s == 14);
                bool snare = s % 8 == 4 || (section.energy == 3 && s == 15);
                bool hat = section.energy >= 2 ? s % 2 == 0 : s % 4 == 2;
                int64_t at = barStart + s * sixteenth;
                if (kick) AddSample(backing, at, kit.kick, 0.5f, section.end);
                if (snare) AddSample(backing, at, kit.snare, 0.3f, section.end);
                if (hat) AddSample(backing, at, kit.hat, 0.12f, section.end);
            }
        }
        // Melody: the motif over two bars, moved to the chord on its first note.
        if (barIndex % 2 == 0) {
            int64_t at = barStart;
            bool vary = (barIndex / 2) % 2 == 1;
            degree = chord + 7 + (vary ? 2 : 0);
            for (int m = 0; m < motifCount && at < section.end; m++) {
                int step = motifStep[m] + (vary && m == motifCount - 1 ? 1 : 0);
                degree = std::clamp(degree + step, 3, 14);
                int64_t length = motifLength[m] * sixteenth;
                if (!(section.energy == 0 && m % 3 == 2)) {
                    AddNote(melody, at, fit(at, length - sixteenth / 8), MidiToHz(ScaleNote(plan, degree, section.transpose + 12)),
                            leadWave, 0.16f, 0.006);
                }
                at += length;
            }
        }
    }
}

}  // namespace

std::vector<TrackPlan> MusicTrackPlans()
{
    std::vector<TrackPlan> plans;
    // id -1: a boss theme no MusicId requests (stages 6 and 13 are bonus stages).
    auto addFile = [&plans](int id, const std::string& file, int root, Mode mode, double bpm, int energy,
                            double seconds) {
        TrackPlan plan;
        plan.file = file;
        plan.rootNote = root;
        plan.mode = mode;
        plan.bpm = bpm;
        plan.energy = energy;
        // Every track runs well past its default loop point.
        double minimum = id >= 0 ? DefaultLoopPoints[id] / 1000.0 + 12.0 : 0.0;
        plan.frames = static_cast<int64_t>(std::max(seconds, minimum) * SynthRate);
        plan.seed = static_cast<uint32_t>((id >= 0 ? id : 40 + root) * 7919 + 17);
        plans.push_back(plan);
    };
    auto add = [&addFile](int id, int root, Mode mode, double bpm, int energy, double seconds) {
        std::string name = MusicFiles[id];
        addFile(id, name.substr(name.find('\\') + 1), root, mode, bpm, energy, seconds);
    };
    add(MusicId::StageTheme, 45, Mode::Dorian, 150, 2, 0.0);
    add(MusicId::BonusTheme, 48, Mode::Major, 132, 1, 28.0);
    add(MusicId::RankingTheme, 50, Mode::Major, 100, 0, 30.0);
    add(MusicId::EpilogueTheme, 43, Mode::Major, 84, 0, 40.0);
    const struct {
        int root;
        Mode mode;
        double bpm;
        int energy;
    } bosses[18] = {
        {40, Mode::Minor, 160, 3},         {42, Mode::Phrygian, 150, 2}, {45, Mode::HarmonicMinor, 168, 3},
        {47, Mode::Dorian, 144, 2},        {38, Mode::Minor, 172, 3},    {41, Mode::Phrygian, 138, 2},
        {43, Mode::HarmonicMinor, 156, 3}, {44, Mode::Minor, 148, 2},    {46, Mode::Dorian, 164, 3},
        {39, Mode::Phrygian, 176, 3},      {42, Mode::Minor, 140, 2},    {40, Mode::HarmonicMinor, 152, 3},
        {45, Mode::Phrygian, 158, 3},      {43, Mode::Dorian, 166, 2},   {38, Mode::HarmonicMinor, 180, 3},
        {47, Mode::Minor, 146, 2},         {41, Mode::Dorian, 170, 3},   {44, Mode::HarmonicMinor, 162, 3},
    };
    for (int id = MusicId::Stage1BossTheme; id <= MusicId::Stage17SecondBossTheme; id++) {
        const auto& b = bosses[id - MusicId::Stage1BossTheme];
        add(id, b.root, b.mode, b.bpm, b.energy, 30.0);
    }
    addFile(-1, "ZV_BOSS06.ogg", 46, Mode::Minor, 154, 3, 30.0);
    addFile(-1, "ZV_BOSS13.ogg", 39, Mode::Dorian, 162, 2, 30.0);
    // The stage theme: one section from each start position, the last one
    // running ten seconds.
    TrackPlan& main = plans[0];
    main.sectionStarts.assign(MainThemeStartPositions + 1, MainThemeStartPositions + MainThemeStartCount);
    main.frames = MainThemeStartPositions[MainThemeStartCount - 1] + int64_t{SynthRate} * 10;
    std::stable_sort(plans.begin(), plans.end(),
                     [](const TrackPlan& a, const TrackPlan& b) { return a.frames > b.frames; });
    return plans;
}

Signal ComposeTrack(const TrackPlan& plan)
{
    Signal melody(static_cast<std::size_t>(plan.frames), 0.0f);
    Signal backing(static_cast<std::size_t>(plan.frames), 0.0f);
    const int64_t bar = static_cast<int64_t>(SynthRate * 60.0 / plan.bpm / 4.0) * 16;
    std::vector<int64_t> starts{0};
    if (plan.sectionStarts.empty()) {
        for (int64_t at = 8 * bar; at < plan.frames; at += 8 * bar) {
            starts.push_back(at);
        }
    } else {
        starts.insert(starts.end(), plan.sectionStarts.begin(), plan.sectionStarts.end());
    }
    static const int shifts[6] = {0, 5, -2, 3, 7, 0};
    for (std::size_t i = 0; i < starts.size(); i++) {
        Section section;
        section.start = starts[i];
        section.end = i + 1 < starts.size() ? starts[i + 1] : plan.frames;
        // Sections alternate in pairs so a track has a returning main part.
        section.seed = plan.seed + static_cast<uint32_t>(plan.sectionStarts.empty() ? (i % 4 < 2 ? 0 : 1) : i) * 101u;
        section.energy = plan.energy;
        if (!plan.sectionStarts.empty()) {
            static const int energies[5] = {2, 1, 3, 0, 2};
            section.energy = energies[i % 5];
        } else if (i % 4 == 3) {
            section.energy = std::max(0, plan.energy - 1);
        }
        section.transpose = plan.sectionStarts.empty() ? 0 : shifts[i % 6];
        ComposeSection(plan, section, melody, backing);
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
