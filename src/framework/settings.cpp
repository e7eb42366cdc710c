// STAND-IN (settings and files issue): nothing is read or written yet; the
// settings keep their start values.
#include "framework/settings.h"

int ConfigImage[ConfigWordCount] = {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000};
int PlayDataImage[PlayDataRowCount][PlayDataRowWords];

int LoadConfig()
{
    return 0;
}

int SaveConfig()
{
    return 0;
}

int LoadPlayData()
{
    return 0;
}

int SavePlayData()
{
    return 0;
}
