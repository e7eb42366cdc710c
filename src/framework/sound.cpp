/*
 * Plays sound effects and music through the platform's sound handles, and reads F5 to F8 to change
 * volume during play. LoadSoundEffects fills SoundEffectHandles by id, while music plays only from
 * MusicHandles slot 0, which PlayMusicTrack reloads for ids 3 to 22. The music volume actually set
 * is the stored MusicVolume scaled by MusicFadeLevel. StartMusicFadeOut sets a target,
 * UpdateMusicFade moves the level toward it on each call, and PlayMusicTrack refuses new tracks
 * until level and target match. The volume overlay draws its bars inside an OverlayDrawState and
 * calls SaveConfig once its frame countdown runs out.
 */
#include "framework/sound.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "flow/developer_build.h"
#include "flow/end_screens.h"
#include "framework/input.h"
#include "framework/key_codes.h"
#include "framework/settings.h"
#include "framework/system_messages.h"
#include "objects/object_pool.h"
#include "objects/scroll_state.h"
#include "platform/platform.h"

// Indexed by SoundId. LoadSoundEffects skips each nullptr entry, so that id keeps handle -1.
const char* const SoundEffectFiles[SoundIdCount] = {
    nullptr,
    "sound\\hit14_shot.wav",
    "sound\\bom28_b_bom.wav",
    "sound\\bosu11_c_bom.wav",
    "sound\\bom32_bomb.wav",
    "sound\\don18_b_bomb.wav",
    "sound\\bom06_kai.wav",
    "sound\\bom35_short.wav",
    "sound\\metal35_light.wav",
    "sound\\hit09_damage.wav",
    "sound\\kachi07_lockon.wav",
    "sound\\metal48_kan.wav",
    "sound\\metal45_b_kan.wav",
    "sound\\byoro07_beam.wav",
    "sound\\beep14.wav",
    "sound\\cursor04_short.wav",
    "sound\\bom17_b_shot.wav",
    "sound\\don20_spell.wav",
    "sound\\cursor35_get.wav",
    nullptr,
    nullptr,
    "sound\\byoro07_app.wav",
    "sound\\cursor10_sht.wav",
    "sound\\beep00_app.wav",
    "sound\\chari15_a_sht.wav",
    "sound\\mecha08_app.wav",
    "sound\\hit12_sht.wav",
    "sound\\noise04_app.wav",
    "sound\\metal34_a_sht.wav",
    "sound\\beep03_app.wav",
    "sound\\cursor24_sht.wav",
    "sound\\cursor17_app.wav",
    nullptr,
    "sound\\mecha02_app.wav",
    nullptr,
    "sound\\hit13_app.wav",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "sound\\hit_s11_c_punch.wav",
    "sound\\cursor17_result.wav",
    "sound\\byoro08_perfect.wav",
    "sound\\don04_jet.wav",
    "sound\\gun10_wave.wav",
    "sound\\hit43_c_swing.wav",
    "sound\\noise11_b_kekkai.wav",
    "sound\\don09_b_bom.wav",
    "sound\\byoro01_a_sht.wav",
    "sound\\bosu18_b.wav",
    "sound\\byoro02_jump.wav",
    "sound\\don18_d_daiti.wav",
    "sound\\mecha29_c_stormhal.wav",
    "sound\\byoro01_c_sht.wav",
    "sound\\hit01_snake.wav",
    "sound\\mecha11_a_engine.wav",
    "sound\\mecha19_break.wav",
    "sound\\beep15_caution.wav",
    "sound\\cursor03_sht.wav",
    "sound\\don07_bom.wav",
    "sound\\hit63_bom.wav",
    "sound\\hit64_ground.wav",
    "sound\\hit74_b_fire.wav",
    "sound\\hit77_frame.wav",
    "sound\\cat2.wav",
    "sound\\mecha11_b_onmyou.wav",
    "sound\\PrismCannon.wav",
    "sound\\byoro01_b_ELR.wav",
    "sound\\byoro02_extend.wav",
    "sound\\metal47_kan.wav",
    "sound\\bom35_swing.wav",
    "sound\\cursor13_pause.wav",
    "sound\\byoro01_b_huubi.wav",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "sound\\voice_ahh.wav",
    "sound\\voice_great.wav",
    "sound\\voice_ouch.wav",
    "sound\\voice_ready.wav",
    "sound\\voice_welcome.wav",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

// Indexed by MusicId, but PlayMusicTrack loads from this table only for ids 3 to 22. Ids 1 and 2
// play whatever slot 0 already holds.
const char* const MusicFiles[MusicIdCount] = {
    nullptr,
    "music\\ZV_main.ogg",
    "music\\ZV_bonus.ogg",
    "music\\ZV_ranking.ogg",
    "music\\ZV_epilogue.ogg",
    "music\\ZV_BOSS01.ogg",
    "music\\ZV_BOSS02.ogg",
    "music\\ZV_BOSS03.ogg",
    "music\\ZV_BOSS04.ogg",
    "music\\ZV_BOSS05.ogg",
    "music\\ZV_BOSS07.ogg",
    "music\\ZV_BOSS08.ogg",
    "music\\ZV_BOSS09.ogg",
    "music\\ZV_BOSS10.ogg",
    "music\\ZV_BOSS11.ogg",
    "music\\ZV_BOSS12.ogg",
    "music\\ZV_BOSS14.ogg",
    "music\\ZV_BOSS15.ogg",
    "music\\ZV_BOSS16.ogg",
    "music\\ZV_BOSS17.ogg",
    "music\\ZV_BOSS18.ogg",
    "music\\ZV_BOSS16_2.ogg",
    "music\\ZV_BOSS17_2.ogg",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int SoundEffectHandles[SoundIdCount];
// Every slot starts at -1, so the first LoadSoundEffects deletes no handle.
int MusicHandles[MusicHandleCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
// This file only ever clears the request: on Stop, and on any track that PlayMusicTrack accepts.
int PendingMusicRequest = -1;
// PlayMusicTrack uses this as the loop start of slot 0 for ids 5 to 22.
int MusicLoopPoints[MusicIdCount];
// Ids 3 and 4 are marked on every load. Ids 5 and up are marked only while ReplayState is below
// 20.
int MusicUnlocked[MusicIdCount];
// Level and target are both percentages of FullMusicFade. While they differ, a fade is running and
// PlayMusicTrack refuses every id except Stop.
int MusicFadeLevel = FullMusicFade;
int MusicFadeTarget = FullMusicFade;
int VolumeOverlayTimer = 0;

namespace {

// The overlay stays visible this many frames after the last volume key, and config.dat is saved
// when the count ends.
constexpr int OverlayFrames = 200;
// This is the camera window size that PlaySoundEffect tests in fine units, measured from
// ScrollState's camera corner.
constexpr int ScreenFineWidth = 2560;
constexpr int ScreenFineHeight = 1920;
// After loading, this one effect gets a loop start of LoopedEffectStartMs.
constexpr int LoopedEffect = SoundId::Boss13Loop;
constexpr int LoopedEffectStartMs = 1000;

// No effect is loaded before LoadSoundEffects.
const bool EffectHandlesCleared = [] {
    std::fill(SoundEffectHandles, SoundEffectHandles + SoundIdCount, -1);
    return true;
}();

bool IsSoundId(int soundId)
{
    return soundId >= 0 && soundId < SoundIdCount;
}

// Ids outside 0 to 99 are ignored. It returns 0 so that callers can return its result directly.
int PlayEffectHandle(int soundId)
{
    if (IsSoundId(soundId)) {
        PlaySoundHandle(SoundEffectHandles[soundId], SoundPlayType::PlayBackground, 1);
    }
    return 0;
}

}  // namespace

// Integer division truncates. For example, volume 255 at fade level 40 gives 255*40/100 = 102. The
// result goes to all nine handles, including the unused ones.
int ApplyMusicVolume(int volume)
{
    // A damaged settings file may hold any volume: keep the product in range.
    int64_t scaled = int64_t{volume} * MusicFadeLevel / FullMusicFade;
    int applied = static_cast<int>(std::clamp<int64_t>(scaled, -1, 256));
    for (int handle : MusicHandles) {
        SetSoundVolume(applied, handle);
    }
    return 0;
}

// Effects get SoundEffectVolume unscaled: the music fade does not touch them.
int ApplySoundEffectVolume()
{
    for (int handle : SoundEffectHandles) {
        SetSoundVolume(SoundEffectVolume, handle);
    }
    return 0;
}

// Every existing handle is released before loading, so calling this again does not keep the old
// handles. Music slot 0 stays -1 until PlayMusicTrack next loads a track.
int LoadSoundEffects()
{
    for (int& handle : MusicHandles) {
        if (handle != -1) {
            DeleteSoundHandle(handle);
        }
        handle = -1;
    }
    for (int& handle : SoundEffectHandles) {
        if (handle != -1) {
            DeleteSoundHandle(handle);
        }
        handle = -1;
    }
    // Effects are decoded into memory, while PlayMusicTrack switches to compressed loading. Each
    // loader therefore sets its own mode before it loads.
    SetSoundLoadMode(SoundLoadMode::DecodeToMemory);
    for (int id = 0; id < SoundIdCount; id++) {
        if (SoundEffectFiles[id] == nullptr) {
            continue;
        }
        SoundEffectHandles[id] = LoadSoundFile(SoundEffectFiles[id], 3, -1);
        if (id == LoopedEffect) {
            SetSoundLoopStart(LoopedEffectStartMs, SoundEffectHandles[id]);
        }
    }
    // This gives the newly created handles the saved effect volume.
    ApplySoundEffectVolume();
    return 0;
}

// For example, with the camera at (1000, 500) and a 64 by 64 box, the effect plays only for 936 <
// x < 3560 and 436 < y < 2420. A negative w skips the test and always plays.
int PlaySoundEffect(int soundId, int x, int y, int w, int h)
{
    if (w >= 0) {
        int cameraX = ScrollState.cameraX;
        int cameraY = ScrollState.cameraY;
        bool inside = cameraX - w < x && x < cameraX + ScreenFineWidth && cameraY - h < y &&
                      y < cameraY + ScreenFineHeight;
        if (!inside) {
            return 0;
        }
    }
    return PlayEffectHandle(soundId);
}

// A hitReaction of 1 plays blockSound and 2 plays damageSound. The field is then reset to 0 even
// when the sound is -1, so each reaction sounds once. Any other value returns without touching the
// object.
int PlayPendingSoundEffect(int slot)
{
    if (slot < 0 || slot >= ObjectPoolSize) {
        return 0;
    }
    GameObject& object = ObjectPool[slot];
    int soundId = -1;
    switch (object.hitReaction) {
    case 1:
        soundId = object.blockSound;
        break;
    case 2:
        soundId = object.damageSound;
        break;
    default:
        return 0;
    }
    if (soundId != -1) {
        PlayEffectHandle(soundId);
    }
    object.hitReaction = 0;
    return 0;
}

// Stop is accepted even during a fade. After stopping every playing handle and resetting the fade
// to full, Stop and Silence return, and Silence also clears the pending request. Ids 3 to 22
// reload slot 0. Any other id replays whatever slot 0 holds.
int PlayMusicTrack(int musicId, int once)
{
    if (musicId == MusicId::Stop) {
        PendingMusicRequest = -1;
    } else if (MusicFadeLevel != MusicFadeTarget) {
        return -1;
    }
    // An invalid handle reports -1, taken as playing; stopping it does nothing.
    for (int handle : MusicHandles) {
        if (IsSoundPlaying(handle) != 0) {
            StopSoundHandle(handle);
        }
    }
    MusicFadeLevel = MusicFadeTarget = FullMusicFade;
    ApplyMusicVolume(MusicVolume);
    if (musicId == MusicId::Stop) {
        return 0;
    }
    PendingMusicRequest = -1;
    if (musicId == MusicId::Silence) {
        return 0;
    }
    if (musicId >= MusicId::RankingTheme && musicId <= MusicId::Stage17SecondBossTheme) {
        DeleteSoundHandle(MusicHandles[0]);
        SetSoundLoadMode(SoundLoadMode::CompressedInMemory);
        MusicHandles[0] = LoadSoundFile(MusicFiles[musicId], 3, -1);
        // The developer build starts them where the sound test was told to.
        SetSoundPlayPosition(DeveloperBuildFlag != 0 ? MusicStartPosition : 0, MusicHandles[0]);
        if (MusicHandles[0] == -1) {
            return -1;
        }
        // Ids 3 and 4 get no loop start. Ids 5 and up loop from MusicLoopPoints, where 0 marks a
        // track that is not looped.
        if (musicId <= MusicId::EpilogueTheme) {
            MusicUnlocked[musicId] = 1;
        } else {
            SetSoundLoopStart(MusicLoopPoints[musicId], MusicHandles[0]);
        }
    }
    ApplyMusicVolume(MusicVolume);
    // When once is 0 the track loops; any other value plays it a single time.
    PlaySoundHandle(MusicHandles[0], once == 0 ? SoundPlayType::PlayLoop : SoundPlayType::PlayBackground, 0);
    if (ReplayState < 20 && musicId >= 5 && musicId < MusicIdCount) {
        MusicUnlocked[musicId] = 1;
    }
    return 0;
}

// This only sets the target, and UpdateMusicFade does the stepping. Until the level reaches 0,
// PlayMusicTrack returns -1 for every track except Stop.
int StartMusicFadeOut()
{
    MusicFadeTarget = 0;
    return 0;
}

// The level moves 2 percent per call and snaps to the target once it is within 2. A fade from 100
// to 0 goes 98, 96, ..., 2, 0, which takes 50 calls. An odd start such as 51 reaches 1 and then
// snaps to 0.
int UpdateMusicFade()
{
    if (MusicFadeLevel == MusicFadeTarget) {
        return 0;
    }
    MusicFadeLevel -= MusicFadeLevel > MusicFadeTarget ? 2 : -2;
    if (std::abs(MusicFadeLevel - MusicFadeTarget) < 2) {
        MusicFadeLevel = MusicFadeTarget;
    }
    // Going out of 0 to 100 also moves the target, which ends the fade at that bound.
    if (MusicFadeLevel > FullMusicFade) {
        MusicFadeLevel = MusicFadeTarget = FullMusicFade;
    } else if (MusicFadeLevel < 0) {
        MusicFadeLevel = MusicFadeTarget = 0;
    }
    ApplyMusicVolume(MusicVolume);
    return 0;
}

// F5 and F6 step the music volume down and up, and F7 and F8 step the effects, by 1 on each frame
// the key's state is 1. Every step restarts the 200-frame countdown. With the countdown at 0
// nothing is clamped or drawn.
int UpdateVolumeOverlay()
{
    const int steps[4][2] = {{KeyF5, -1}, {KeyF6, 1}, {KeyF7, -1}, {KeyF8, 1}};
    bool changed = false;
    for (int i = 0; i < 4; i++) {
        if (KeyboardState[steps[i][0]] == 1) {
            int& volume = i < 2 ? MusicVolume : SoundEffectVolume;
            // A damaged volume may sit at the edge of int: step in 64 bits.
            volume = static_cast<int>(std::clamp<int64_t>(int64_t{volume} + steps[i][1], INT_MIN, INT_MAX));
            VolumeOverlayTimer = OverlayFrames;
            changed = true;
        }
    }
    if (VolumeOverlayTimer <= 0) {
        VolumeOverlayTimer = 0;
        return 0;
    }
    VolumeOverlayTimer--;
    // The clamp comes after the step, so a step to 256 or -1 is pulled back before it is drawn,
    // applied or saved.
    MusicVolume = std::clamp(MusicVolume, 0, 255);
    SoundEffectVolume = std::clamp(SoundEffectVolume, 0, 255);
    {
        // The braces end the overlay's scope right after drawing, which brings back the clip
        // rectangle and blend mode it found before SaveConfig runs.
        OverlayDrawState overlay;
        int green = MakeColour(0, 255, 0);
        int yellow = MakeColour(255, 255, 0);
        SetBlendMode(BlendAlpha, 80);
        if (MusicVolume != 0) {
            // Each bar is as many pixels long as its volume, from x 16. A volume of 0 draws no
            // bar.
            DrawRectangle(16, 48, 16 + MusicVolume, 68, green, 1);
        }
        if (SoundEffectVolume != 0) {
            DrawRectangle(16, 80, 16 + SoundEffectVolume, 100, green, 1);
        }
        SetBlendMode(BlendNone, 0);
        DrawTextLine(8, 16, "VOLUME", green, 0);
        DrawFormattedText(16, 48, yellow, "BGM %3d", MusicVolume);
        DrawFormattedText(16, 80, yellow, "SE  %3d", SoundEffectVolume);
    }
    if (VolumeOverlayTimer == 0) {
        // The save happens once, on the frame the countdown reaches 0, which is 200 frames after
        // the last key. Its result is ignored.
        SaveConfig();
    }
    if (changed) {
        // A volume key cancels any running fade, so the new volume is heard at full level straight
        // away.
        MusicFadeLevel = MusicFadeTarget = FullMusicFade;
        ApplyMusicVolume(MusicVolume);
        ApplySoundEffectVolume();
    }
    return 0;
}
