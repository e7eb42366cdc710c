// The music of the default asset set: a small sequencer (melody, bass,
// chords and drums) that writes each track from a plan of key, tempo, mood
// and sections.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/synth.h"

enum class Mode { Major, Minor, Dorian, Phrygian, HarmonicMinor };

struct TrackPlan {
    std::string file;                  // name inside music/
    int rootNote = 45;                 // MIDI note of the key's tonic (bass octave)
    Mode mode = Mode::Minor;
    double bpm = 140.0;
    int energy = 2;                    // 0 calm .. 3 driving
    int64_t frames = 0;                // length in sample frames at 44100 Hz
    uint32_t seed = 1;
    // Sample frames where a new section begins (beyond the first at 0); the
    // other sections follow every eight bars.
    std::vector<int64_t> sectionStarts;
};

// Every track of the set, longest first.
std::vector<TrackPlan> MusicTrackPlans();
Signal ComposeTrack(const TrackPlan& plan);
