// STAND-IN (sound issue): no sounds or music are generated yet.
#include "assetgen/sounds.h"

bool WriteSoundsAndMusic(const std::string&)
{
    return true;
}
