#include "framework/settings.h"

#include <bit>
#include <cstring>

#include "bosses/time_records.h"
#include "flow/flow_globals.h"
#include "framework/bitmap_text.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "framework/screen_modes.h"
#include "framework/sound.h"
#include "platform/platform.h"
#include "stages/stage_records.h"

static_assert(std::endian::native == std::endian::little, "the files are little-endian word images");

// Before LoadConfig the key words already hold the default assignment.
int ConfigImage[ConfigWordCount] = {0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000};
int PlayDataImage[PlayDataRowCount][PlayDataRowWords];

const int DefaultMusicLoopPoints[MusicIdCount] = {
    0, 23776, 3280, 0, 0, 13032, 12949, 18287, 10020, 29394, 49555, 18978, 34591, 9945, 21194,
    25628, 52306, 9753, 11637, 29368, 6671, 6571, 9669, 0, 0, 0, 0, 0, 0, 0};

namespace {

const char ConfigFileName[] = "config.dat";
const char PlayDataFileName[] = "playdata.dat";
constexpr int SaveFailed = 99;

enum ConfigWord {
    LoopPointWords = 40,
    VoiceWord = 88,
    DeadZoneWord = 89,
    MusicVolumeWord = 90,
    EffectVolumeWord = 91,
    WindowedWord = 92,
    ScaleWord = 93,
    PixelDoublingWord = 94,
    DifficultyWord = 95,
    StereoWord = 96,
    PitchWord = 97,
    StickWord = 98,
    CutInWord = 99,
};

enum PlayDataRow {
    MusicRow = 10,
    StageRow = 11,
    TimeRecordRow = 20,
};

// The image holds words 0-34 of rows 0-3: per entry score, stage, three glyphs.
constexpr int RankingWordsPerEntry = 5;

int ClampToModes(int value)
{
    return value < 0 ? 0 : (value > 2 ? 2 : value);
}

void SetConfigDefaults()
{
    std::memset(ConfigImage, 0, sizeof ConfigImage);
    for (int k = 0; k < 10; ++k) {
        ConfigImage[k] = 0x10 << k;
    }
    for (int id = 0; id < MusicIdCount; ++id) {
        ConfigImage[LoopPointWords + id] = DefaultMusicLoopPoints[id];
    }
    ConfigImage[VoiceWord] = 0;
    ConfigImage[DeadZoneWord] = 50;
    ConfigImage[MusicVolumeWord] = 15;
    ConfigImage[EffectVolumeWord] = 15;
    ConfigImage[WindowedWord] = 1;
    ConfigImage[ScaleWord] = 2;
    ConfigImage[PixelDoublingWord] = 0;
    ConfigImage[DifficultyWord] = 1;
    ConfigImage[StereoWord] = 0;
    ConfigImage[PitchWord] = 0;
    ConfigImage[StickWord] = 0;
    ConfigImage[CutInWord] = 2;
}

void StoreRankings()
{
    for (int d = 0; d < 4; ++d) {
        for (int i = 0; i < RankingEntries; ++i) {
            int* words = &PlayDataImage[d][RankingWordsPerEntry * i];
            words[0] = RankingScores[d][i];
            words[1] = RankingStages[d][i];
            words[2] = RankingNames[d][i][0];
            words[3] = RankingNames[d][i][1];
            words[4] = RankingNames[d][i][2];
        }
    }
}

// A short file fills only the leading bytes; the rest is 0, as in an image
// read once at start-up.
bool ReadImage(const char* name, void* image, std::size_t bytes)
{
    // A folder (or anything but a file) of that name counts as missing.
    const int got = ReadStateFile(name, image, static_cast<int>(bytes));
    if (got < 0) {
        return false;
    }
    std::memset(static_cast<unsigned char*>(image) + got, 0, bytes - static_cast<std::size_t>(got));
    return true;
}

} // namespace

int LoadConfig()
{
    if (!ReadImage(ConfigFileName, ConfigImage, sizeof ConfigImage)) {
        SetConfigDefaults();
    }
    for (int id = 0; id < MusicIdCount; ++id) {
        MusicLoopPoints[id] = ConfigImage[LoopPointWords + id];
    }
    VoiceMode = ConfigImage[VoiceWord];
    PadDeadZone = ConfigImage[DeadZoneWord];
    if (PadDeadZone < 1 || PadDeadZone > 100) {
        PadDeadZone = 50;
    }
    MusicFadeLevel = 100;
    MusicFadeTarget = 100;
    ApplyMusicVolume(ConfigImage[MusicVolumeWord]);
    ApplySoundEffectVolume();
    WindowedMode = ConfigImage[WindowedWord];
    if (WindowedMode != 0 && WindowedMode != 1) {
        WindowedMode = 1;
    }
    WindowScale = ConfigImage[ScaleWord];
    if (WindowScale < 1.0) {
        WindowScale = 1.0;
    }
    PixelDoubling = ConfigImage[PixelDoublingWord];
    if (PixelDoubling != 0 && PixelDoubling != 1) {
        PixelDoubling = 0;
    }
    // Difficulty indexes tables of four and the modes select among three:
    // a damaged file must not reach past them.
    Difficulty = ClampToModes(ConfigImage[DifficultyWord]);
    SavedDifficulty = Difficulty;
    // An unknown stereo layout is no stereo at all: switching on a pair of
    // views the player never chose would be worse than showing one.
    StereoViewMode = ConfigImage[StereoWord];
    if (StereoViewMode < 0 || StereoViewMode > 2) {
        StereoViewMode = 0;
    }
    PitchInversion = ConfigImage[PitchWord];
    StickMode = ConfigImage[StickWord];
    CutInDetail = ClampToModes(ConfigImage[CutInWord]);
    LoadPlayData();
    return 0;
}

int LoadPlayData()
{
    if (!ReadImage(PlayDataFileName, PlayDataImage, sizeof PlayDataImage)) {
        std::memset(PlayDataImage, 0, sizeof PlayDataImage);
        for (int s = 0; s < 20; ++s) {
            PlayDataImage[StageRow][s] = -1;
        }
        StoreRankings();
    }
    for (int s = 0; s < 20; ++s) {
        StageNoMissClears[s] = PlayDataImage[StageRow][s];
    }
    for (int d = 0; d < 4; ++d) {
        for (int i = 0; i < RankingEntries; ++i) {
            const int* words = &PlayDataImage[d][RankingWordsPerEntry * i];
            RankingScores[d][i] = words[0];
            RankingStages[d][i] = words[1];
            for (int g = 0; g < 3; ++g) {
                int glyph = words[2 + g];
                RankingNames[d][i][g] = (glyph >= 0 && glyph < GlyphCount) ? glyph : 0;   // 0 is the space
            }
        }
    }
    for (int d = 0; d < 4; ++d) {
        for (int b = 0; b < 20; ++b) {
            for (int a = 0; a < 8; ++a) {
                TimeRecords[d][b][a] = PlayDataImage[TimeRecordRow + d][8 * b + a];
            }
        }
    }
    for (int id = 0; id < MusicIdCount; ++id) {
        int heard = PlayDataImage[MusicRow][id];
        MusicUnlocked[id] = (heard == 0 || heard == 1) ? heard : 0;
    }
    MusicUnlocked[0] = 1;
    MusicUnlocked[1] = 1;
    return 0;
}

int SaveConfig()
{
    for (int w = 10; w < 70; ++w) {
        ConfigImage[w] = 0;
    }
    for (int w = DifficultyWord; w < ConfigWordCount; ++w) {
        ConfigImage[w] = 0;
    }
    for (int id = 0; id < MusicIdCount; ++id) {
        ConfigImage[LoopPointWords + id] = MusicLoopPoints[id];
    }
    ConfigImage[VoiceWord] = VoiceMode;
    ConfigImage[DeadZoneWord] = PadDeadZone;
    ConfigImage[WindowedWord] = WindowedMode;
    // Truncated toward zero; kept inside int range whatever the double holds.
    double scale = WindowScale;
    ConfigImage[ScaleWord] = !(scale >= 0.0) ? 0 : (scale >= 2147483647.0 ? 2147483647 : static_cast<int>(scale));
    ConfigImage[PixelDoublingWord] = PixelDoubling;
    // The player's own: a replay plays with its recorded difficulty in
    // Difficulty until the title puts this one back.
    ConfigImage[DifficultyWord] = SavedDifficulty;
    ConfigImage[StereoWord] = StereoViewMode;
    // The player's own, not those of a replay being played.
    GetPlayerPlaySettings(&ConfigImage[PitchWord], &ConfigImage[StickWord], &ConfigImage[CutInWord]);
    // The progress file is written whatever became of the settings file: a
    // write-protected config.dat must not cost the player every ranking,
    // unlock and best time.
    const bool configSaved =
        SaveFileAtomically(ConfigFileName, ConfigImage, static_cast<int>(sizeof ConfigImage)) == 0;
    const int playDataResult = SavePlayData();
    return configSaved ? playDataResult : SaveFailed;
}

int SavePlayData()
{
    for (int s = 0; s < 20; ++s) {
        PlayDataImage[StageRow][s] = StageNoMissClears[s];
    }
    StoreRankings();
    for (int d = 0; d < 4; ++d) {
        for (int b = 0; b < 20; ++b) {
            for (int a = 0; a < 8; ++a) {
                PlayDataImage[TimeRecordRow + d][8 * b + a] = TimeRecords[d][b][a];
            }
        }
    }
    for (int id = 0; id < MusicIdCount; ++id) {
        PlayDataImage[MusicRow][id] = MusicUnlocked[id];
    }
    if (SaveFileAtomically(PlayDataFileName, PlayDataImage, static_cast<int>(sizeof PlayDataImage)) != 0) {
        return SaveFailed;
    }
    return 0;
}
