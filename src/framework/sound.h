// Sound effects and music: the effect table, the one music slot with its
// requests, fades and loop points, and the F5-F8 volume overlay.
#pragma once

constexpr int SoundIdCount = 100;
constexpr int MusicIdCount = 30;
constexpr int MusicHandleCount = 9;
constexpr int FullMusicFade = 100;

namespace SoundId {
constexpr int ShotFired = 1;
constexpr int ReplaySaved = 2;
constexpr int Bosu11CBom = 3;
constexpr int BossBlast = 4;
constexpr int DestroyBlast = 5;
constexpr int ReplayError = 6;
constexpr int Bom35Short = 7;
constexpr int Metal35Light = 8;
constexpr int Hit09Damage = 9;
constexpr int LockOn = 10;
constexpr int HitNoDamage = 11;
constexpr int HitDamage = 12;
constexpr int ShotStream = 13;
constexpr int Refused = 14;
constexpr int Cursor = 15;
constexpr int BossShot = 16;
constexpr int TimedAttackStart = 17;
constexpr int ItemCollect = 18;
constexpr int EnemyAppearA = 21;
constexpr int EnemyShotA = 22;
constexpr int EnemyAppearB = 23;
constexpr int EnemyShotB = 24;
constexpr int EnemyAppearC = 25;
constexpr int EnemyShotC = 26;
constexpr int EnemyAppearD = 27;
constexpr int EnemyShotD = 28;
constexpr int EnemyAppearE = 29;
constexpr int EnemyShotE = 30;
constexpr int Cursor17App = 31;
constexpr int EnemyAppearF = 33;
constexpr int EnemyAppearG = 35;
constexpr int SatelliteDive = 52;
constexpr int TallyCount = 53;
constexpr int TallyPerfect = 54;
constexpr int Don04Jet = 55;
constexpr int Gun10Wave = 56;
constexpr int Boss7Swing = 57;
constexpr int ShotWall = 58;
constexpr int Boss8Break = 59;
constexpr int BossShotAlt = 60;
constexpr int RiderLaunch = 61;
constexpr int BombHop = 62;
constexpr int BarExtend = 63;
constexpr int Boss13Loop = 64;
constexpr int Boss11Stream = 65;
constexpr int GroundDive = 66;
constexpr int VehicleEngine = 67;
constexpr int VehicleSteerLimit = 68;
constexpr int AttackCaution = 69;
constexpr int Boss14Shot = 70;
constexpr int Don07Bom = 71;
constexpr int Burst = 72;
constexpr int UnitRebound = 73;
constexpr int Boss14FormShot = 74;
constexpr int Hit77Frame = 75;
constexpr int Boss16Appear = 76;
constexpr int ObstacleLaunch = 77;
constexpr int OrbCannon = 78;
constexpr int DebrisRelease = 79;
constexpr int Extend = 80;
constexpr int RewardBounce = 81;
constexpr int Boss14Swing = 82;
constexpr int PauseToggle = 83;
constexpr int Boss13Volley = 84;
constexpr int VoicePlayerHit = 90;
constexpr int VoiceStageStart = 91;
constexpr int VoicePlayerTrip = 92;
constexpr int VoiceReady = 93;
constexpr int VoiceWelcome = 94;
}

namespace MusicId {
constexpr int Stop = -1;
constexpr int Silence = 0;
constexpr int StageTheme = 1;
constexpr int BonusTheme = 2;
constexpr int RankingTheme = 3;
constexpr int EpilogueTheme = 4;
constexpr int Stage1BossTheme = 5;
constexpr int Stage2BossTheme = 6;
constexpr int Stage3BossTheme = 7;
constexpr int Stage4BossTheme = 8;
constexpr int Stage5BossTheme = 9;
constexpr int Stage7BossTheme = 10;
constexpr int Stage8BossTheme = 11;
constexpr int Stage9BossTheme = 12;
constexpr int Stage10BossTheme = 13;
constexpr int Stage11BossTheme = 14;
constexpr int Stage12BossTheme = 15;
constexpr int Stage14BossTheme = 16;
constexpr int Stage15BossTheme = 17;
constexpr int Stage16BossTheme = 18;
constexpr int Stage17BossTheme = 19;
constexpr int Stage18BossTheme = 20;
constexpr int Stage16SecondBossTheme = 21;
constexpr int Stage17SecondBossTheme = 22;
}

// Asset names by id; nullptr where an id has no file.
extern const char* const SoundEffectFiles[SoundIdCount];
extern const char* const MusicFiles[MusicIdCount];

extern int SoundEffectHandles[SoundIdCount];   // -1 = no sound
extern int MusicHandles[MusicHandleCount];     // only slot 0 is ever loaded
extern int PendingMusicRequest;                // a MusicId, -1 = none
extern int MusicLoopPoints[MusicIdCount];      // ms, per MusicId
extern int MusicUnlocked[MusicIdCount];        // 1 = heard
extern int MusicFadeLevel;                     // percent
extern int MusicFadeTarget;
extern int VolumeOverlayTimer;                 // frames left, 0 = hidden

int ApplyMusicVolume(int volume);
int ApplySoundEffectVolume();

int LoadSoundEffects();
// With w >= 0 heard only while the box (x, y, w, h) in fine units overlaps the
// camera window.
int PlaySoundEffect(int soundId, int x, int y, int w, int h);
int PlayPendingSoundEffect(int slot);
// once 0 loops. -1 when refused during a fade or when the track fails to load.
int PlayMusicTrack(int musicId, int once);
int StartMusicFadeOut();
int UpdateMusicFade();
int UpdateVolumeOverlay();
