// The floor and ceiling of the world: their tints and the ground raster.
#pragma once

struct GroundTintRecord {
    int floorCurrent[3];
    int floorTarget[3];
    double floorStep[3];
    int ceilingCurrent[3];
    int ceilingTarget[3];
    double ceilingStep[3];
};
extern GroundTintRecord GroundTints;
extern int CeilingOn;   // 1: the scene wants a ceiling
extern int CeilingY;    // lower edge of the ceiling band in pixels; below 0 none

// Painter of the ground scroller: queues the ground plane's draw request.
int QueueGroundPlaneRequest(int slot);
int DrawGroundPlane(int x, int y, int z, int offsetX, int offsetY);
