// The music of the default asset set: a small sequencer (melody, bass,
// chords and drums) that writes each track from a plan of key, tempo, mood
// and sections.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/synth.h"

enum class Mode { Major, Minor, Dorian, Phrygian, HarmonicMinor };

// A stretch of a track composed from one seed. Bars run from start at the
// track's bar length; the last may be cut short. Nothing rings past end, so
// two parts of the same seed, first bar and length sound the same wherever
// they stand.
struct TrackPart {
    int64_t start = 0;                 // sample frames
    int64_t end = 0;
    int firstBar = 0;                  // place of the first bar in the part's eight-bar phrase
    uint32_t seed = 1;
    int energy = 2;                    // 0 calm .. 3 driving
    int transpose = 0;                 // semitones
};

struct TrackPlan {
    std::string file;                  // name inside music/
    int rootNote = 45;                 // MIDI note of the key's tonic (bass octave)
    Mode mode = Mode::Minor;
    uint32_t seed = 1;                 // the track's; each part's is drawn from it
    int64_t sixteenth = 0;             // sample frames of a sixteenth note; a bar is sixteen
    int64_t frames = 0;                // length in sample frames at 44100 Hz
    std::vector<TrackPart> parts;
};

// Every track of the set, longest first.
std::vector<TrackPlan> MusicTrackPlans();
Signal ComposeTrack(const TrackPlan& plan);
