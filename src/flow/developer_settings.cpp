// The switches and tuned constants of the developer build. They keep these
// values in the game as shipped, which never changes them.
#include "flow/developer_build.h"
#include "framework/geometry.h"

int DeveloperInvincibility = 0;
int SquaredPerspective = 0;

namespace Tuned {
int ViewDepth = 40;
int FarDepthLimit = 1000;
int SpawnDepth = 800;
int PlayerShotLaunchSpeed = 40;
int StartForwardSpeed = 6;
}

double TunedDepthScale(int z)
{
    if (z == 0) {
        return -1.0;
    }
    if (z < PerspectiveTableMinDepth || z > 899) {
        return 0.0;
    }
    const double scale = ComputePerspectiveScale(Tuned::ViewDepth, z);
    return SquaredPerspective != 0 ? scale * scale : scale;
}
