// STAND-IN (settings and files issue): nothing is read or written yet; the
// settings keep their start values.
#include "framework/settings.h"

int LoadConfig()
{
    return 0;
}

int SaveConfig()
{
    return 0;
}
