#include "framework/replay.h"

#include <cstdio>
#include <cstring>

#include "flow/flow_globals.h"
#include "framework/bitmap_text.h"
#include "framework/input.h"
#include "framework/random.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "objects/player_record.h"
#include "platform/platform.h"

ReplayEntry ReplayBuffer[ReplayEntryCount];
int ReplayEntryIndex = 9;
int ReplayRunCounter = 0;
ReplaySlotInfo ReplayIndex[ReplaySlotCount];
ReplaySlotInfo DemoIndex[ReplaySlotCount];
int ReplayStepPaused = 0;

namespace {

constexpr int ReplayFileBytes = ReplayEntryCount * static_cast<int>(sizeof(ReplayEntry));
constexpr int IndexFileBytes = ReplaySlotCount * static_cast<int>(sizeof(ReplaySlotInfo));
static_assert(ReplayFileBytes == 120000 && IndexFileBytes == 1152);

// Entry 2 flags word 1 marks a recording that stored the settings below.
constexpr int SettingsEntry = 2;
constexpr int SettingsStored = 1;

// Glyphs: "REPLAYING" (font 3) and "ERROR" (font 1).
constexpr int PlaybackCaption[9] = {28, 15, 26, 22, 11, 35, 19, 24, 17};
constexpr int CheckWarning[5] = {15, 28, 28, 25, 28};

// The player's own settings while a replay's are in force.
bool SettingsSwapped = false;
int SavedPitchInversion = 0;
int SavedStickMode = 0;
int SavedCutInDetail = 0;

bool PlayerIndexLoaded = false;

// Set by a load that failed: the buffer keeps what it held (the player's
// unsaved recording), but a playback started from it is refused.
bool LastLoadFailed = false;

// A cue starts only when that effect is not sounding already.
void PlayCue(int soundId)
{
    const int handle = SoundEffectHandles[soundId];
    if (handle != -1 && IsSoundPlaying(handle) == 0) {
        PlaySoundHandle(handle, SoundPlayType::PlayBackground, 1);
    }
}

int FailLoad(int cue)
{
    PlayCue(cue);
    LastLoadFailed = true;
    return -1;
}

void QueueCaption(const int* glyphs, int count, int x, int y, int font)
{
    for (int i = 0; i < count; i++) {
        GlyphBuffer[i] = glyphs[i];
    }
    DrawGlyphLine(2000, count, x, y, 7, font);
}

void StoreSettings()
{
    ReplayBuffer[SettingsEntry] = {SettingsStored, PitchInversion, StickMode};
    ReplayBuffer[SettingsEntry + 1] = {CutInDetail, 0, 0};
}

void RestorePlayerSettings()
{
    if (!SettingsSwapped) {
        return;
    }
    PitchInversion = SavedPitchInversion;
    StickMode = SavedStickMode;
    CutInDetail = SavedCutInDetail;
    SettingsSwapped = false;
}

// A replay made without stored settings plays with the player's own.
void ApplyReplaySettings()
{
    const ReplayEntry& stored = ReplayBuffer[SettingsEntry];
    if (stored.flags != SettingsStored) {
        return;
    }
    if (!SettingsSwapped) {
        SavedPitchInversion = PitchInversion;
        SavedStickMode = StickMode;
        SavedCutInDetail = CutInDetail;
        SettingsSwapped = true;
    }
    PitchInversion = stored.runLength == 1 ? 1 : 0;
    StickMode = stored.check == 1 ? 1 : 0;
    const int cutIn = ReplayBuffer[SettingsEntry + 1].flags;
    CutInDetail = (cutIn >= 0 && cutIn <= 2) ? cutIn : SavedCutInDetail;
}

void StartRecording()
{
    LastLoadFailed = false;
    std::memset(ReplayBuffer, 0, sizeof ReplayBuffer);
    const int seed = GetMilliseconds();
    ReplayBuffer[0].runLength = seed;
    SeedRandom(seed);
    ReplayBuffer[0].flags = StageNumber;
    ReplayBuffer[0].check = PlayerRecord.score;   // the score at the start; stored, never read back
    ReplayBuffer[1] = {ReplayFormatVersion, Difficulty, 0};
    StoreSettings();
    ReplayEntryIndex = 9;
    ReplayRunCounter = 0;
    ReplayBuffer[9].flags = ReplayRunMarker;
    ReplayState = ReplayStateValue::Recording;
}

void RecordFrame(int check)
{
    if (ReplayEntryIndex >= ReplayEntryCount) {
        return;   // the buffer filled up: this recording writes nothing more
    }
    const int v = RemapButtons(0, InputFlags);
    if (v == ReplayBuffer[ReplayEntryIndex].flags) {
        ReplayBuffer[ReplayEntryIndex].runLength++;
        return;
    }
    ReplayEntryIndex++;
    if (ReplayEntryIndex >= ReplayEntryCount) {
        ReplayBuffer[0].flags = 0;   // can no longer be saved
        return;
    }
    ReplayBuffer[ReplayEntryIndex] = {v, 1, check};
}

void PlayFrame(int check)
{
    // A real button ends the playback (F12), except the pause button: the
    // pause holds the playback and it goes on in step afterwards.
    if ((InputFlags & HeldButtonMask & ~KeyConfig[8]) != 0) {
        KeyboardState[0x58] = 1;
    }
    QueueCaption(PlaybackCaption, 9, 129, 160, 3);
    if (ReplayRunCounter <= 0) {
        if (ReplayEntryIndex + 1 >= ReplayEntryCount) {
            // Past the last entry: the live input stays and nothing more is read.
            ReplayBuffer[0].flags = 0;
            ReplayRunCounter = 0;
            return;
        }
        ReplayEntryIndex++;
        const ReplayEntry& entry = ReplayBuffer[ReplayEntryIndex];
        // A damaged run length below 0 plays like 0: one frame, then the next entry.
        ReplayRunCounter = entry.runLength < 0 ? 0 : entry.runLength;
        if (entry.check != check) {
            QueueCaption(CheckWarning, 5, 10, 12, 1);
        }
    }
    InputFlags = ReplayBuffer[ReplayEntryIndex].flags;
    ReplayRunCounter--;
    InputFlags = RemapButtons(1, InputFlags);
}

void SlotFileName(const char* folder, int slot, char* out, size_t size)
{
    std::snprintf(out, size, "%s/replay%02d.dat", folder, slot + 1);
}

// Reads a replay file's bytes into the buffer after checking its header; the
// entries a short file lacks become 0. False leaves the buffer as it was,
// but for a recording of a later version than this game's: then its stage
// word is 0, so that nothing is left to save or play.
bool AcceptReplayBytes(const unsigned char* bytes, size_t length)
{
    static ReplayEntry incoming[ReplayEntryCount];
    std::memset(incoming, 0, sizeof incoming);
    const size_t used = length < sizeof incoming ? length : sizeof incoming;
    std::memcpy(incoming, bytes, used);
    const size_t versionEnd = sizeof(ReplayEntry) + sizeof incoming[1].flags;
    if (used >= versionEnd && incoming[1].flags > ReplayFormatVersion) {
        ReplayBuffer[0].flags = 0;
        return false;
    }
    if (used < ReplayHeaderEntries * sizeof(ReplayEntry) || !IsReplayHeaderValid(incoming)) {
        return false;
    }
    std::memcpy(ReplayBuffer, incoming, sizeof incoming);
    LastLoadFailed = false;
    return true;
}

// Reads at most size bytes of an asset through the file layer; -1 when it
// cannot be opened.
int ReadAssetBytes(const char* path, void* buffer, int size)
{
    const int handle = OpenReadFile(path, 0);
    if (handle == 0) {
        return -1;
    }
    int total = 0;
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (total < size) {
        const int got = ReadFileBytes(bytes + total, size - total, handle);
        if (got <= 0) {
            break;
        }
        total += got;
    }
    CloseReadFile(handle);
    return total;
}

void SanitiseIndex(ReplaySlotInfo* index)
{
    for (int s = 0; s < ReplaySlotCount; s++) {
        const int stage = index[s].stage;
        if (!((stage >= 1 && stage <= 18) || stage == 99)) {
            index[s].stage = 0;
        }
    }
}

void ReadPlayerIndex()
{
    std::memset(ReplayIndex, 0, sizeof ReplayIndex);
    ReadStateFile("replay/head.dat", ReplayIndex, static_cast<int>(sizeof ReplayIndex));
    SanitiseIndex(ReplayIndex);
    PlayerIndexLoaded = true;
}

}  // namespace

void GetPlayerPlaySettings(int* pitchInversion, int* stickMode, int* cutInDetail)
{
    *pitchInversion = SettingsSwapped ? SavedPitchInversion : PitchInversion;
    *stickMode = SettingsSwapped ? SavedStickMode : StickMode;
    *cutInDetail = SettingsSwapped ? SavedCutInDetail : CutInDetail;
}

bool IsReplayHeaderValid(const ReplayEntry* buffer)
{
    const int stage = buffer[0].flags;
    const int difficulty = buffer[1].runLength;
    return ((stage >= 1 && stage <= 18) || stage == 99) && buffer[1].flags == ReplayFormatVersion &&
           difficulty >= 0 && difficulty <= 2;
}

void RunReplayStep()
{
    if (ReplayState == ReplayStateValue::StartRecording) {
        RestorePlayerSettings();
        StartRecording();
    }
    if (ReplayState == ReplayStateValue::StartPlayback) {
        if (!LastLoadFailed && IsReplayHeaderValid(ReplayBuffer)) {
            ApplyReplaySettings();
            SeedRandom(ReplayBuffer[0].runLength);
            ReplayEntryIndex = 9;
            ReplayRunCounter = 0;
            ReplayState = ReplayStateValue::Playing;
        } else {
            ReplayState = ReplayStateValue::Idle;   // nothing valid to play
        }
    }
    const int check = PickRandom(255);
    if (ReplayState == ReplayStateValue::Recording) {
        RecordFrame(check);
    } else if (ReplayState == ReplayStateValue::Playing) {
        PlayFrame(check);
    } else if (ReplayState < ReplayStateValue::StartPlayback && ReplayStepPaused == 0) {
        RestorePlayerSettings();
    }
}

int SaveOrLoadReplayIndex(int mode)
{
    if (mode == 0) {
        SaveFileAtomically("replay/head.dat", ReplayIndex, static_cast<int>(sizeof ReplayIndex));
    } else if (mode == 1) {
        ReadPlayerIndex();
    }
    return 0;
}

int SaveOrLoadReplaySlot(int slot, int mode)
{
    ReplayState = ReplayStateValue::Idle;
    if (slot < 0 || slot >= ReplaySlotCount) {
        if (mode == 0) {
            PlayCue(SoundId::ReplayError);
            return -1;
        }
        return FailLoad(SoundId::ReplayError);
    }
    if (!PlayerIndexLoaded) {
        ReadPlayerIndex();   // never write an index we have not read
    }
    char name[32];
    SlotFileName("replay", slot, name, sizeof name);
    if (mode == 0) {
        if (ReplayBuffer[0].flags <= 0) {
            PlayCue(SoundId::ReplayError);
        } else {
            // The saved cue starts before the write; a failed write follows
            // it with the error cue.
            PlayCue(SoundId::ReplaySaved);
            if (SaveFileAtomically(name, ReplayBuffer, static_cast<int>(sizeof ReplayBuffer)) != 0) {
                PlayCue(SoundId::ReplayError);   // the slot keeps its old replay and index entry
            } else {
                LocalDateTime now{};
                GetLocalDateTime(&now);
                ReplaySlotInfo& info = ReplayIndex[slot];
                info.stage = ReplayBuffer[0].flags;
                info.year = now.year;
                info.month = now.month;
                info.day = now.day;
                info.hour = now.hour;
                info.minute = now.minute;
                info.second = now.second;
            }
        }
        SaveOrLoadReplayIndex(0);
        return 0;
    }
    if (ReplayIndex[slot].stage <= 0) {
        SaveOrLoadReplayIndex(0);
        return FailLoad(SoundId::ReplayError);
    }
    static unsigned char bytes[ReplayFileBytes];
    const int got = ReadStateFile(name, bytes, ReplayFileBytes);
    if (got < 0) {
        SaveOrLoadReplayIndex(0);
        return FailLoad(SoundId::HitDamage);
    }
    if (!AcceptReplayBytes(bytes, static_cast<size_t>(got))) {
        return FailLoad(SoundId::ReplayError);
    }
    ApplyReplaySettings();
    SaveOrLoadReplayIndex(0);
    return 0;
}

int LoadDemoIndex(int mode)
{
    if (mode != 1) {
        return 0;
    }
    std::memset(DemoIndex, 0, sizeof DemoIndex);
    ReadAssetBytes("demo\\head.dat", DemoIndex, static_cast<int>(sizeof DemoIndex));
    SanitiseIndex(DemoIndex);
    return 0;
}

int LoadDemoSlot(int slot)
{
    ReplayState = ReplayStateValue::Idle;
    if (slot < 0 || slot >= ReplaySlotCount || DemoIndex[slot].stage <= 0) {
        return FailLoad(SoundId::ReplayError);
    }
    char name[32];
    std::snprintf(name, sizeof name, "demo\\replay%02d.dat", slot + 1);
    static unsigned char bytes[ReplayFileBytes];
    const int got = ReadAssetBytes(name, bytes, ReplayFileBytes);
    if (got < 0) {
        return FailLoad(SoundId::HitDamage);
    }
    if (!AcceptReplayBytes(bytes, static_cast<size_t>(got))) {
        return FailLoad(SoundId::ReplayError);
    }
    ApplyReplaySettings();
    return 0;
}
