// STAND-IN (object world issue): the ground raster is not drawn yet.
#include "objects/ground_plane.h"

int DrawGroundPlane(int, int, int, int, int) { return 0; }
