#include "objects/ground_plane.h"

#include "objects/effects.h"

GroundTintRecord GroundTints = {};
int CeilingOn = 0;
int CeilingY = -1;

// STAND-IN (effects issue): the ground raster is not queued or drawn yet.
int QueueGroundPlaneRequest(int) { return 0; }
int UpdateGroundScroller(int) { return 0; }
int DrawGroundPlane(int, int, int, int, int) { return 0; }
