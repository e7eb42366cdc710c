// STAND-IN (front end): the title screen and its menu entries do nothing yet.
#include "flow/scene_updates.h"

int UpdateTitleScreen(int) { return 0; }
int UpdateTitleMenuEntry(int) { return 0; }
