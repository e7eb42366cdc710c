/*
 * Defines DeveloperBuildFlag as 0, the value linked when developer features stay off.
 */
#include "flow/developer_build.h"
const int DeveloperBuildFlag = 0;
