// STAND-IN (sound issue): silent; music requests are accepted at once.
#include "framework/sound.h"

int PendingMusicRequest = -1;
int MusicLoopPoints[MusicIdCount];
int MusicUnlocked[MusicIdCount];
int MusicFadeLevel = 100;
int MusicFadeTarget = 100;

int ApplyMusicVolume(int)
{
    return 0;
}

int ApplySoundEffectVolume()
{
    return 0;
}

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
