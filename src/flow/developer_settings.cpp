// The switch that only a developer build changes; the game as shipped keeps
// it off.
#include "flow/developer_build.h"

int DeveloperInvincibility = 0;
