// The art of the stage pictures: every cut of a stage sheet painted as what
// its sprite set is in the game, in the look of its stage.
#pragma once

#include <string>
#include <vector>

#include "assetgen/picture_canvas.h"
#include "assetgen/picture_recording.h"

// The stage whose sheet the path names: 1 to 18 and 99, and BossSixteenSheet
// for boss 16's own sheet; 0 for any other picture.
constexpr int BossSixteenSheet = 116;
int StageOfPicture(const std::string& path);

// Whether the cut keeps the black margin of every frame (the horizon
// pictures do not: they fill the screen edge to edge and tile sideways).
bool CutKeepsMargin(const PictureCut& cut, int stage);

// Paints a stage sheet's cuts. Rectangles of different sets overlap on some
// sheets; the layout keeps every figure whole and out of the other
// rectangles it overlaps:
// - a cut that overlaps another in part keeps its figure out of the other's
//   rectangle, and so does a cut that holds a smaller one inside it;
// - a cut left without room for a figure of its own shows what the cuts
//   inside it show, with its own picture only around them;
// - the staff roll's rectangles hold whole figures: a loader's figure they
//   overlap moves wholly out of them or wholly into them;
// - cuts of one pixel's width or height are size records and stay black;
// - the horizon pictures are painted first, edge to edge, under the rest.
void PaintStageSheet(Canvas& canvas, const std::vector<PictureCut>& cuts, int stage);
