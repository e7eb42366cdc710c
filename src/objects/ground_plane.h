// The scrolling ground raster.
#pragma once

int DrawGroundPlane(int x, int y, int z, int offsetX, int offsetY);
