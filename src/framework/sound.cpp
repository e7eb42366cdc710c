// STAND-IN (sound issue): silent; music requests are accepted at once.
#include "framework/sound.h"

int PendingMusicRequest = -1;

int LoadSoundEffects()
{
    return 0;
}

int PlaySoundEffect(int, int, int, int, int)
{
    return 0;
}

int PlayMusicTrack(int, int)
{
    PendingMusicRequest = -1;
    return 0;
}

int UpdateVolumeOverlay()
{
    return 0;
}

int UpdateMusicFade()
{
    return 0;
}
