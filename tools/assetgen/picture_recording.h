// Runs the game's own graphics-set loaders against a recording image store
// and reports every picture they load and every rectangle they cut, with the
// table entry each cut ends in. The generator paints from this, so the art
// always lies where the loaders look.
#pragma once

#include <string>
#include <vector>

namespace CutRole {
constexpr int Unclaimed = 0;
constexpr int Glyph = 1;        // a: font, b: glyph
constexpr int Frame = 2;        // a: sprite set, b: frame
constexpr int Shadow = 3;       // a: sprite set
constexpr int ShotFrame = 4;    // a: shot set, b: frame
constexpr int ShotShadow = 5;   // a: shot set
constexpr int GroundStrip = 6;  // a: strip set, b: row
constexpr int Banner = 7;       // a: row, b: column
}

struct PictureCut {
    int role = CutRole::Unclaimed;
    int a = 0;
    int b = 0;
    int x = 0, y = 0, w = 0, h = 0;
    // Cut by the staff roll's roll call rather than by a loader: the
    // loaders' frames keep their figures, and the figures this rectangle
    // holds lie wholly inside it.
    bool rollCall = false;
};

struct RecordedPicture {
    std::string path;          // as the loader wrote it
    bool loadedWhole = false;  // stored in a table as a frame of its own
    int wholeSet = -1;         // the set and frame it was stored as
    int wholeFrame = -1;
    std::vector<PictureCut> cuts;
};

// The rectangles the staff roll cuts again out of the stage pictures, each
// with the set and frame it fills (frame -1: the set's shadow).
struct RollCallCut {
    const char* path;
    int set;
    int frame;
    int x, y, w, h;
};
extern const RollCallCut RollCallCuts[];
extern const int RollCallCutCount;

// The graphics sets the generator records.
std::vector<int> RecordedGraphicsSets();
std::vector<RecordedPicture> RecordLoaderPictures();
