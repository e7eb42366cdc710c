// The art of the stage pictures: every cut of a stage sheet painted as what
// its sprite set is in the game, in the look of its stage.
#pragma once

#include <string>

#include "assetgen/picture_canvas.h"
#include "assetgen/picture_recording.h"

// The stage whose sheet the path names: 1 to 18 and 99, and BossSixteenSheet
// for boss 16's own sheet; 0 for any other picture.
constexpr int BossSixteenSheet = 116;
int StageOfPicture(const std::string& path);

// Whether the cut keeps the black margin of every frame (the horizon
// pictures do not: they fill the screen edge to edge and tile sideways).
bool CutKeepsMargin(const PictureCut& cut, int stage);

// Paints one cut of a stage sheet inside its one-pixel margin.
void PaintStageCut(Canvas& canvas, const PictureCut& cut, int stage);
