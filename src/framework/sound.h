// Sound effects and music.
#pragma once

namespace SoundId {
constexpr int Refused = 14;
}

extern int PendingMusicRequest;

int LoadSoundEffects();
int PlaySoundEffect(int soundId, int x, int y, int w, int h);
int PlayMusicTrack(int musicId, int once);
int UpdateVolumeOverlay();
int UpdateMusicFade();
