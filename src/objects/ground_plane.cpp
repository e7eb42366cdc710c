#include "objects/ground_plane.h"

GroundTintRecord GroundTints = {};
int CeilingOn = 0;
int CeilingY = -1;

// STAND-IN (effects issue): the ground raster is not drawn yet.
int DrawGroundPlane(int, int, int, int, int) { return 0; }
