// The sound test: any track already heard, and once the game has been
// cleared on normal, the portrait of the character whose theme plays.
#include "flow/developer_build.h"
#include "flow/end_screen_texts.h"
#include "flow/end_screens.h"
#include "flow/menu_screen_steps.h"
#include "flow/name_texts.h"
#include "flow/scene_painters.h"
#include "flow/scene_updates.h"
#include "flow/sound_test_portraits.h"
#include "flow/title.h"
#include "framework/bitmap_text.h"
#include "framework/draw_queue.h"
#include "framework/geometry.h"
#include "framework/input.h"
#include "framework/random.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "framework/system_messages.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/ground_plane.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/spawn.h"
#include "platform/platform.h"

// The play position given to each theme loaded for playback, and copied into the screen's timer
// whenever a row plays.
int MusicStartPosition = 0;

// Maps a character number to its portrait file. Numbers 1 and 2 serve the main and bonus themes,
// and the others match sound test rows.
const SoundTestPortrait SoundTestPortraits[] = {
    {1, "image\\ZV_cutin_velmir2.bmp"},  {2, "image\\ZV_cutin_kelsby2.bmp"},  {6, "image\\ZV_cutin_dovra.bmp"},
    {7, "image\\ZV_cutin_frell.bmp"},    {8, "image\\ZV_cutin_galtek.bmp"},   {9, "image\\ZV_cutin_brisendor.bmp"},
    {10, "image\\ZV_cutin_quorl.bmp"},   {11, "image\\ZV_cutin_havik.bmp"},   {12, "image\\ZV_cutin_solva.bmp"},
    {13, "image\\ZV_cutin_trumel.bmp"},  {14, "image\\ZV_cutin_ovd.bmp"},     {15, "image\\ZV_cutin_wirra.bmp"},
    {16, "image\\ZV_cutin_bramol.bmp"},  {17, "image\\ZV_cutin_ostrel.bmp"},  {18, "image\\ZV_cutin_zendra.bmp"},
    {19, "image\\ZV_cutin_castrel.bmp"}, {20, "image\\ZV_cutin_velmir.bmp"},  {21, "image\\ZV_cutin_mok.bmp"},
    {22, "image\\ZV_cutin_linvar.bmp"},
};
const int SoundTestPortraitCount = static_cast<int>(sizeof SoundTestPortraits / sizeof SoundTestPortraits[0]);

namespace {

// Raw InputFlags bits that this screen reads in place of the MenuInput names.
constexpr int UpBit = 0x8;
constexpr int DownBit = 0x1;
constexpr int LeftBit = 0x2;
constexpr int RightBit = 0x4;
constexpr int ConfirmBit = 0x10;
constexpr int CancelBit = 0x20;

// Rows 0-22 are tracks and row 23 is the back entry.
constexpr int ExitRow = 23;
constexpr int TextLayer = 900;
// The text layer is 900, so a portrait drawn at 899 sits behind the list and one at 901 sits
// before it.
constexpr int PortraitBehindList = 899;
constexpr int PortraitBeforeList = 901;
constexpr int PortraitPose = 11;
constexpr int PortraitSpawnLayer = 2000;

// The row latch of the sound test's up and down.
int& RowLatch() { return PlayerState.buttonLatches[0]; }

// The boss whose short name labels each row; 0 for the rows that are not
// boss themes.
constexpr int SoundTestTracks[MusicIdCount] = {
    0, 0, 0, 0, 0,
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,   // rows 5-19
    18, 16, 17,                                          // rows 20-22
};

// A linear search that returns the first entry for the character, or nullptr when there is none.
const char* PortraitPath(int character)
{
    for (int i = 0; i < SoundTestPortraitCount; i++) {
        const SoundTestPortrait& picture = SoundTestPortraits[i];
        if (picture.character == character) {
            return picture.path;
        }
    }
    return nullptr;
}

bool Held(int bits) { return (InputFlags & bits) != 0; }

void PlayCursorSound() { PlaySoundEffect(SoundId::Cursor, -1, -1, -1, -1); }

// screen.phase holds the portrait's slot, or -1 when no portrait is shown. The slot is freed only
// if it still holds a portrait.
void FreePortrait(GameObject& screen)
{
    if (GameObject* portrait = ObjectOfKind(screen.phase, ObjectKind::CutInPortrait)) {
        portrait->kind = ObjectKind::FreeSlot;
    }
    screen.phase = -1;
}

void ShowPortrait(GameObject& screen, int character)
{
    FreePortrait(screen);
    screen.phase = ShowSoundTestPortrait(character);
    if (GameObject* portrait = ObjectOfKind(screen.phase, ObjectKind::CutInPortrait)) {
        portrait->drawPriority = PortraitBehindList;
        // angle 0 records that the portrait is behind the list; Cancel toggles it.
        screen.angle = 0;
    }
}

// The main and bonus themes play from a handle loaded here, as a stage
// loads its theme.
void StartLoadedTheme(GameObject& screen, int musicId)
{
    // The previous handle is deleted before the load. When the load gives -1, no music is
    // requested and no loop point is set, but the timer is still set.
    DeleteSoundHandle(MusicHandles[0]);
    SetSoundLoadMode(SoundLoadMode::CompressedInMemory);
    MusicHandles[0] = LoadSoundFile(MusicFiles[musicId], 3);
    SetSoundPlayPosition(MusicStartPosition, MusicHandles[0]);
    screen.timer = MusicStartPosition;
    if (MusicHandles[0] != -1) {
        PendingMusicRequest = MusicId::StageTheme;
        SetSoundLoopStart(MusicLoopPoints[musicId], MusicHandles[0]);
    }
}

// Rows outside 0..MusicIdCount-1 are never unlocked.
bool Unlocked(int row) { return row >= 0 && row < MusicIdCount && MusicUnlocked[row] == 1; }

// Rows 1-22 on a confirm press.
void PlayRow(GameObject& screen, int row)
{
    switch (row) {
    // The main theme is the only row that plays without an unlock check. The ranking and epilogue
    // rows show no portrait.
    case MusicId::StageTheme:
        StartLoadedTheme(screen, row);
        ShowPortrait(screen, 1);
        break;
    case MusicId::BonusTheme:
        if (Unlocked(row)) {
            StartLoadedTheme(screen, row);
            ShowPortrait(screen, 2);
        }
        break;
    case MusicId::RankingTheme:
    case MusicId::EpilogueTheme:
        if (Unlocked(row)) {
            PendingMusicRequest = row;
            screen.timer = MusicStartPosition;
        }
        break;
    default:
        if (Unlocked(row)) {
            PendingMusicRequest = row;
            screen.timer = MusicStartPosition;
            ShowPortrait(screen, row);
        }
        break;
    }
}

}  // namespace

int ShowSoundTestPortrait(int character)
{
    // Portraits appear only once AllClearCounts[1] is above 0; otherwise -1 is returned and
    // nothing is loaded.
    if (AllClearCounts[1] <= 0) {
        return -1;
    }
    if (character < 0 || character >= SpriteSetFrames) {
        return -1;
    }
    SpriteSet& set = SpriteSetTable[SpriteSetId::CutInPortrait];
    // The old frame is deleted first, so a missing path leaves the frame at -1.
    DeleteImage(set.frames[character]);
    set.frames[character] = -1;
    const char* path = PortraitPath(character);
    if (path == nullptr) {
        return -1;
    }
    set.frames[character] = LoadImageFile(path);
    // A picture that did not load has no size to give the set.
    int w = 0;
    int h = 0;
    // A nonzero result from GetImageSize means no size could be read.
    if (GetImageSize(set.frames[character], &w, &h) != 0) {
        return -1;
    }
    // Sizes are 8 times the picture's pixel size, with a hit box centred on the sprite. For a 200
    // by 300 picture, width is 1600, height 2400, the box runs from -800 to 800 in x, and the
    // centre is 800, 1200.
    set.width = 8 * w;
    set.height = 8 * h;
    set.hitFlag = 1;
    set.hitX1 = -4 * w;
    set.hitY1 = -4 * h;
    set.hitX2 = 4 * w;
    set.hitY2 = 4 * h;
    set.centreX = 4 * w;
    set.centreY = 4 * h;
    set.radius = 4 * w;

    // Spawned at 1280, 960, the middle of the 2559 by 1919 box the painter fills.
    const int slot = SpawnObject(ObjectKind::CutInPortrait, 1280, 960, ViewDepth);
    GameObject* portrait = ObjectOfKind(slot, ObjectKind::CutInPortrait);
    if (portrait == nullptr) {
        return -1;
    }
    portrait->velX = 0;
    portrait->velY = 0;
    portrait->velZ = 0;
    portrait->phase = PortraitPose;
    portrait->alpha = 1;
    portrait->drawPriority = PortraitSpawnLayer;
    portrait->frameBase = character;
    return slot;
}

int UpdateSoundTest(int slot)
{
    GameObject* self = ObjectOfKind(slot, ObjectKind::SoundTest);
    if (self == nullptr) {
        return 0;
    }
    FadeMenuFloor(*self);

    // Up and down move one row per press and wrap between 0 and 23. A negative posY goes to 0 on a
    // down press. Moving frees the portrait.
    if (RowLatch() == 0) {
        if (Held(UpBit)) {
            RowLatch() = 1;
            self->posY = self->posY <= 0 ? ExitRow : self->posY - 1;
            PlayCursorSound();
            FreePortrait(*self);
        } else if (Held(DownBit)) {
            RowLatch() = 1;
            self->posY = self->posY >= ExitRow || self->posY < 0 ? 0 : self->posY + 1;
            PlayCursorSound();
            FreePortrait(*self);
        }
    }

    // Once per press, Cancel swaps the portrait between behind and in front of the list. It has no
    // effect without a portrait.
    if (Held(CancelBit) && PlayerState.autoShotLatch == 0) {
        PlayerState.autoShotLatch = 1;
        if (GameObject* portrait = ObjectOfKind(self->phase, ObjectKind::CutInPortrait)) {
            self->angle = self->angle == 0 ? 1 : 0;
            portrait->drawPriority = self->angle == 1 ? PortraitBeforeList : PortraitBehindList;
        }
    }

    const int row = self->posY;
    if (row == 0) {
        // Row 0 stops the music on every frame that Confirm is held, with no latch check.
        if (Held(ConfirmBit)) {
            PlayerState.shotLatch = 1;
            PlayMusicTrack(MusicId::Stop, 1);
        }
    } else if (row == ExitRow) {
        if (Held(ConfirmBit)) {
            LeaveMenuForTitle(slot);
            return 0;
        }
    } else if (Held(ConfirmBit) && PlayerState.shotLatch == 0) {
        PlayerState.shotLatch = 1;
        PlayRow(*self, row);
    }

    if (!Held(ConfirmBit)) {
        PlayerState.shotLatch = 0;
    }
    if (!Held(CancelBit)) {
        PlayerState.autoShotLatch = 0;
    }
    if (!Held(LeftBit | RightBit)) {
        PlayerState.directionLatch = 0;
    }
    if (!Held(UpBit | DownBit)) {
        RowLatch() = 0;
    }
    if (DeveloperBuildFlag != 0) {
        UpdateSoundTestDev(*self);
    }
    return 0;
}

int PaintSoundTest(int slot)
{
    const GameObject* self = ObjectOfKind(slot, ObjectKind::SoundTest);
    if (self == nullptr) {
        return 0;
    }
    QueueBox(0, 0, 0, 2559, 1919, SystemColours[5], 1, -1, 1);
    DrawGlyphLine(TextLayer, LoadGlyphText(SoundTestHeading), 125, 8, 7, 1);

    // The cursor's font cycles through 0-3, one step each frame.
    const int cursorFont = self->age % 4;
    for (int row = 0; row <= ExitRow; row++) {
        int x = 16;
        int y = 24 + 10 * row;
        // Rows 20-22 form a second column at x 176, starting at y 34; the back entry sits at 176,
        // 220.
        if (row >= 20 && row < ExitRow) {
            x = 176;
            y = 34 + 10 * (row - 20);
        } else if (row == ExitRow) {
            x = 176;
            y = 220;
        }
        // Rows 0 and 1 are never locked. A locked row shows the locked mark in font 2.
        const bool locked = row >= 2 && row < ExitRow && !Unlocked(row);
        int count = 0;
        if (row == ExitRow) {
            count = LoadGlyphText(SoundTestExit);
        } else if (locked) {
            count = LoadGlyphText(SoundTestLockedMark);
        } else if (row < 5) {
            count = LoadGlyphText(SoundTestTrackNames[row]);
        } else {
            // Rows 5 and up show the short name of the boss that SoundTestTracks gives for that
            // row.
            count = BuildBossNameText(SoundTestTracks[row], 1);
        }
        const int font = row == self->posY ? cursorFont : locked ? 2 : 4;
        DrawGlyphLine(TextLayer, count, x, y, 7, font);
    }
    if (DeveloperBuildFlag != 0) {
        PaintSoundTestDev(*self);
    }
    return 0;
}
