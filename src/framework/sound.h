// Sound effects and music.
#pragma once

namespace SoundId {
constexpr int Refused = 14;
}

constexpr int MusicIdCount = 30;

extern int PendingMusicRequest;
extern int MusicLoopPoints[MusicIdCount];   // ms, per MusicId
extern int MusicUnlocked[MusicIdCount];     // 1 = heard
extern int MusicFadeLevel;
extern int MusicFadeTarget;

int ApplyMusicVolume(int volume);
int ApplySoundEffectVolume();

int LoadSoundEffects();
int PlaySoundEffect(int soundId, int x, int y, int w, int h);
int PlayMusicTrack(int musicId, int once);
int UpdateVolumeOverlay();
int UpdateMusicFade();
