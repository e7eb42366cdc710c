// config.dat and playdata.dat: first-run defaults, the load checks, the words
// a save keeps or clears, and saves that fail or are cut short.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bosses/time_records.h"
#include "flow/flow_globals.h"
#include "framework/input.h"
#include "framework/screen_modes.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "platform/file_paths.h"
#include "stages/stage_records.h"

namespace {

namespace fs = std::filesystem;

// Size of config.dat as the save writes it: 500 four-byte words, which the tests compare whole
// files and sizes against.
constexpr int ConfigBytes = 2000;
// Size of playdata.dat: 32768 words, read here as rows of 256 words (1024 bytes), so word w of row
// r sits at index r * 256 + w.
constexpr int PlayDataBytes = 131072;

// Reads the file as native-order 4-byte ints until a read comes up short, so trailing bytes that
// do not fill a word are dropped; a file that cannot be opened gives an empty vector.
std::vector<int> ReadWords(const char* path)
{
    std::vector<int> words;
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) {
        return words;
    }
    int w;
    while (std::fread(&w, 4, 1, f) == 1) {
        words.push_back(w);
    }
    std::fclose(f);
    return words;
}

// Writes the words cut to the first bytes bytes when that is less than the whole vector; with the
// default SIZE_MAX the min picks words.size() * 4 and the full vector is written.
void WriteWords(const char* path, const std::vector<int>& words, std::size_t bytes = SIZE_MAX)
{
    std::FILE* f = std::fopen(path, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(words.data(), 1, std::min(bytes, words.size() * 4), f);
    std::fclose(f);
}

// Everything the two files copy in and out, put back after each test.
struct SavedGlobals {
    // Sized by ConfigWordCount, so the memcpy calls in Take and Restore cover the whole global
    // array.
    int config[ConfigWordCount];
    int playData[PlayDataRowCount][PlayDataRowWords];
    int scores[4][RankingEntries], stages[4][RankingEntries], names[4][RankingEntries][3];
    int clears[20];
    int records[4][20][8];
    int loops[MusicIdCount], unlocked[MusicIdCount];
    int windowed, pixelDoubling, stereo, difficulty, savedDifficulty, voice, cutIn, pitch, stick, deadZone;
    double scale;

    // Called in SetUp before any test code; sizeof on each member sets how many bytes are copied,
    // so every member's shape must match its global's shape.
    void Take()
    {
        std::memcpy(config, ConfigImage, sizeof config);
        std::memcpy(playData, PlayDataImage, sizeof playData);
        std::memcpy(scores, RankingScores, sizeof scores);
        std::memcpy(stages, RankingStages, sizeof stages);
        std::memcpy(names, RankingNames, sizeof names);
        std::memcpy(clears, StageNoMissClears, sizeof clears);
        std::memcpy(records, TimeRecords, sizeof records);
        std::memcpy(loops, MusicLoopPoints, sizeof loops);
        std::memcpy(unlocked, MusicUnlocked, sizeof unlocked);
        windowed = WindowedMode, pixelDoubling = PixelDoubling, stereo = StereoViewMode;
        difficulty = Difficulty, savedDifficulty = SavedDifficulty, voice = VoiceMode, cutIn = CutInDetail;
        pitch = PitchInversion, stick = StickMode, deadZone = PadDeadZone, scale = WindowScale;
    }
    // Copies the snapshot back in TearDown so one test's loads and edits of these globals do not
    // reach the next test.
    void Restore() const
    {
        std::memcpy(ConfigImage, config, sizeof config);
        std::memcpy(PlayDataImage, playData, sizeof playData);
        std::memcpy(RankingScores, scores, sizeof scores);
        std::memcpy(RankingStages, stages, sizeof stages);
        std::memcpy(RankingNames, names, sizeof names);
        std::memcpy(StageNoMissClears, clears, sizeof clears);
        std::memcpy(TimeRecords, records, sizeof records);
        std::memcpy(MusicLoopPoints, loops, sizeof loops);
        std::memcpy(MusicUnlocked, unlocked, sizeof unlocked);
        WindowedMode = windowed, PixelDoubling = pixelDoubling, StereoViewMode = stereo;
        Difficulty = difficulty, SavedDifficulty = savedDifficulty, VoiceMode = voice, CutInDetail = cutIn;
        PitchInversion = pitch, StickMode = stick, PadDeadZone = deadZone, WindowScale = scale;
    }
};

// Gives each test an empty temporary folder as its working directory, so the relative names
// config.dat and playdata.dat that loads and saves use land there and start out absent.
class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_.Take();
        // mkdtemp replaces the six X characters in place, so pattern then holds the created
        // folder's name.
        char pattern[] = "/tmp/zv_settings_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        // Kept so TearDown can leave the folder before deleting it.
        previous_ = fs::current_path();
        fs::current_path(folder_);
    }
    void TearDown() override
    {
        // Cleared first so a hook left by a failed test cannot reach a later test's saves.
        StateFileBeforeRenameHook = nullptr;
        fs::current_path(previous_);
        std::error_code ignored;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(folder_, ignored);
        saved_.Restore();
    }

    // A first run's files, as written by the first save.
    void WriteFirstRunFiles()
    {
        // The helper relies on config.dat being absent so that LoadConfig builds the defaults
        // instead of reading a leftover file.
        ASSERT_FALSE(fs::exists("config.dat"));
        LoadConfig();
        ASSERT_EQ(SaveConfig(), 0);
    }

    SavedGlobals saved_;
    fs::path folder_;
    fs::path previous_;
};

TEST_F(SettingsFiles, FirstRunBuildsAndSavesTheDefaults)
{
    LoadConfig();
    EXPECT_EQ(WindowedMode, 1);
    EXPECT_EQ(WindowScale, 2.0);
    EXPECT_EQ(PixelDoubling, 0);
    EXPECT_EQ(Difficulty, 1);
    EXPECT_EQ(SavedDifficulty, 1);
    EXPECT_EQ(CutInDetail, 2);
    EXPECT_EQ(PadDeadZone, 50);
    EXPECT_EQ(MusicVolume, 15);
    EXPECT_EQ(SoundEffectVolume, 15);
    EXPECT_EQ(MusicLoopPoints[1], 23776);
    EXPECT_EQ(MusicLoopPoints[10], 49555);
    EXPECT_EQ(MusicLoopPoints[22], 9669);
    // Every stage starts at -1; the save writes these as row 11 of playdata.dat.
    for (int s = 0; s < 20; ++s) {
        EXPECT_EQ(StageNoMissClears[s], -1) << "stage " << s + 1 << " is locked";
    }
    for (int id = 0; id < MusicIdCount; ++id) {
        // Only music ids 0 and 1 start unlocked.
        EXPECT_EQ(MusicUnlocked[id], id <= 1 ? 1 : 0) << id;
    }
    EXPECT_EQ(RankingScores[2][0], 12000);
    EXPECT_EQ(RankingStages[3][6], 1);

    ASSERT_EQ(SaveConfig(), 0);
    std::vector<int> config = ReadWords("config.dat");
    // The save must write exactly 500 words; the whole file is then compared with a vector built
    // word by word.
    ASSERT_EQ(config.size() * 4, static_cast<std::size_t>(ConfigBytes));
    std::vector<int> expected(ConfigWordCount, 0);
    // Key words 0-9 default to 0x10 shifted by the key's index: word 0 is 0x10, word 1 is 0x20,
    // word 9 is 0x2000.
    for (int k = 0; k < 10; ++k) {
        expected[k] = 0x10 << k;
    }
    const int loops[] = {0, 23776, 3280, 0, 0, 13032, 12949, 18287, 10020, 29394, 49555, 18978, 34591, 9945, 21194,
                         25628, 52306, 9753, 11637, 29368, 6671, 6571, 9669};
    // Words 40-62 hold the loop points of music ids 0-22, so MusicLoopPoints[1] = 23776 lands in
    // word 41.
    for (int id = 0; id < 23; ++id) {
        expected[40 + id] = loops[id];
    }
    const int settings[] = {0, 50, 15, 15, 1, 2, 0, 1, 0, 0, 0, 2};   // words 88-99
    // Every word not set above, such as 10-39, 63-87 and 100-499, must be zero in a first-run
    // file.
    for (int w = 88; w <= 99; ++w) {
        expected[w] = settings[w - 88];
    }
    EXPECT_EQ(config, expected);

    std::vector<int> play = ReadWords("playdata.dat");
    ASSERT_EQ(play.size() * 4, static_cast<std::size_t>(PlayDataBytes));
    // Row 11 holds StageNoMissClears, one word per stage.
    for (int s = 0; s < 20; ++s) {
        EXPECT_EQ(play[11 * 256 + s], -1);
    }
    // Row 10 holds MusicUnlocked by id: ids 0 and 1 set, id 2 clear.
    EXPECT_EQ(play[10 * 256 + 0], 1);
    EXPECT_EQ(play[10 * 256 + 1], 1);
    EXPECT_EQ(play[10 * 256 + 2], 0);
    // Rows 0-3 hold the rankings of difficulties 0-3 at five words per entry (score, stage, three
    // name glyphs), so entry 3 of difficulty 1 starts at 256 + 15.
    EXPECT_EQ(play[1 * 256 + 5 * 3 + 0], 6000);   // difficulty 1, entry 3: score
    EXPECT_EQ(play[1 * 256 + 5 * 3 + 1], 1);      // stage
    EXPECT_EQ(play[1 * 256 + 5 * 3 + 2], RankingNames[1][3][0]);
}

// One settings word in an otherwise default file: what it loads as, and what
// the next save writes back.
TEST_F(SettingsFiles, LoadChecksOfSettingsWords)
{
    // Word to overwrite, value stored in it, reader of the global it loads into, value that global
    // must hold after the load, and value the next save must write back to the same word.
    struct Case {
        int word;
        int stored;
        std::function<double()> live;
        double expectedLive;
        int expectedSaved;
    };
    auto difficulty = [] { return double(Difficulty); };
    // The cases mark each range: dead zone keeps 1-100 and falls back to 50; a window scale of 0
    // or less becomes 1; windowed and pixel doubling outside 0/1 fall to 1 and 0; difficulty and
    // cut-in detail are clamped into 0-2, so a stored 7 at word 95 loads and saves as 2; stereo
    // outside 0-2 becomes 0.
    const Case cases[] = {
        {89, 0, [] { return double(PadDeadZone); }, 50, 50},
        {89, 101, [] { return double(PadDeadZone); }, 50, 50},
        {89, 1, [] { return double(PadDeadZone); }, 1, 1},
        {89, 100, [] { return double(PadDeadZone); }, 100, 100},
        {93, 0, [] { return WindowScale; }, 1.0, 1},
        {93, -4, [] { return WindowScale; }, 1.0, 1},
        {93, 3, [] { return WindowScale; }, 3.0, 3},
        {92, 5, [] { return double(WindowedMode); }, 1, 1},
        {92, -1, [] { return double(WindowedMode); }, 1, 1},
        {92, 0, [] { return double(WindowedMode); }, 0, 0},
        {94, 5, [] { return double(PixelDoubling); }, 0, 0},
        {94, 1, [] { return double(PixelDoubling); }, 1, 1},
        {95, 7, difficulty, 2, 2},
        {95, -3, difficulty, 0, 0},
        {95, 0, [] { return double(SavedDifficulty); }, 0, 0},
        // An unknown stereo layout means none, never the parallel pair.
        {96, 3, [] { return double(StereoViewMode); }, 0, 0},
        {96, 0x7FFFFFFF, [] { return double(StereoViewMode); }, 0, 0},
        {96, -1, [] { return double(StereoViewMode); }, 0, 0},
        {96, 1, [] { return double(StereoViewMode); }, 1, 1},
        {96, 2, [] { return double(StereoViewMode); }, 2, 2},
        {99, 9, [] { return double(CutInDetail); }, 2, 2},
        {99, -2, [] { return double(CutInDetail); }, 0, 0},
        {99, 1, [] { return double(CutInDetail); }, 1, 1},
        {97, 5, [] { return double(PitchInversion); }, 5, 5},   // taken as they are
        {98, 7, [] { return double(StickMode); }, 7, 7},
        {88, 3, [] { return double(VoiceMode); }, 3, 3},
        {90, 300, [] { return double(MusicVolume); }, 300, 300},
        {45, 777, [] { return double(MusicLoopPoints[5]); }, 777, 777},
    };
    WriteFirstRunFiles();
    const std::vector<int> base = ReadWords("config.dat");
    for (const Case& c : cases) {
        // Each case starts from the untouched first-run words, so only its own word differs, even
        // though the previous case's save rewrote the file.
        std::vector<int> words = base;
        words[c.word] = c.stored;
        WriteWords("config.dat", words);
        LoadConfig();
        // Live values go through double so the int globals and WindowScale share one comparison.
        EXPECT_EQ(c.live(), c.expectedLive) << "word " << c.word << " = " << c.stored;
        ASSERT_EQ(SaveConfig(), 0);
        EXPECT_EQ(ReadWords("config.dat")[c.word], c.expectedSaved) << "word " << c.word << " = " << c.stored;
    }
}

TEST_F(SettingsFiles, SavedFromTheLiveValues)
{
    WriteFirstRunFiles();
    // Reloading puts the globals in their loaded state before they are edited.
    LoadConfig();
    // A demo playing with a difficulty of its own: the save keeps the player's.
    SavedDifficulty = 2;
    Difficulty = 0;
    // WindowScale is saved as an int word, so 3.75 is written as 3.
    WindowScale = 3.75;
    KeyConfig[0] = 0x40;
    MusicVolume = 99;
    ASSERT_EQ(SaveConfig(), 0);
    std::vector<int> words = ReadWords("config.dat");
    // Word 95 takes SavedDifficulty, not Difficulty: 2 rather than 0.
    EXPECT_EQ(words[95], 2);
    EXPECT_EQ(words[93], 3);
    EXPECT_EQ(words[0], 0x40);
    EXPECT_EQ(words[90], 99);
}

TEST_F(SettingsFiles, WordsWithoutContentAreKeptOrCleared)
{
    WriteFirstRunFiles();
    std::vector<int> config = ReadWords("config.dat");
    // Words with no content: the save zeroes 10-39 and 100-499, while 70-87 are carried through as
    // read.
    for (int w : {10, 39, 100, 499}) {
        config[w] = 0x5A5A;
    }
    for (int w = 70; w <= 87; ++w) {
        config[w] = 1000 + w;
    }
    WriteWords("config.dat", config);
    std::vector<int> play = ReadWords("playdata.dat");
    for (std::size_t i = 0; i < play.size(); ++i) {
        // The multiplier is odd, so the products stay distinct modulo 2^32, and any word the load
        // or save moves, changes or zeroes breaks the final comparison.
        play[i] = static_cast<int>(i * 2654435761u);   // every word different
    }
    // Content words hold valid values so the load keeps them as they are.
    for (int d = 0; d < 4; ++d) {
        for (int i = 0; i < 7; ++i) {
            for (int g = 0; g < 3; ++g) {
                // Name glyphs are kept within 0-57, the range the load accepts.
                play[d * 256 + 5 * i + 2 + g] = (d + i + g) % 58;
            }
        }
    }
    for (int id = 0; id < 30; ++id) {
        // Unlock flags must be 0 or 1; id 0 is then set to 1, as the load forces it, while id 1 is
        // already 1.
        play[10 * 256 + id] = id % 2;
    }
    play[10 * 256 + 0] = 1;
    WriteWords("playdata.dat", play);

    LoadConfig();
    ASSERT_EQ(SaveConfig(), 0);
    std::vector<int> savedConfig = ReadWords("config.dat");
    for (int w : {10, 39, 100, 499}) {
        EXPECT_EQ(savedConfig[w], 0) << w;
    }
    for (int w = 70; w <= 87; ++w) {
        EXPECT_EQ(savedConfig[w], 1000 + w) << w;
    }
    EXPECT_EQ(ReadWords("playdata.dat"), play) << "every word of playdata.dat comes back as it was";
}

TEST_F(SettingsFiles, ProgressValuesOutOfRange)
{
    WriteFirstRunFiles();
    std::vector<int> play = ReadWords("playdata.dat");
    play[10 * 256 + 12] = 7;    // heard flag neither 0 nor 1
    // Ids 0 and 1 are cleared to show that the load sets them again.
    play[10 * 256 + 0] = 0;
    play[10 * 256 + 1] = 0;
    play[0 * 256 + 2] = 58;     // glyph past the font
    // -1 is below the glyph range and is cleared as well.
    play[1 * 256 + 3] = -1;
    // 57 is the highest accepted glyph and survives.
    play[2 * 256 + 4] = 57;
    play[3 * 256 + 0] = -50;    // scores and stages are taken as they are
    play[11 * 256 + 4] = 12345;
    // Neither clears nor time records are range-checked; TimeRecords[d][s][k] sits at (20 + d) *
    // 256 + s * 8 + k, so this word is TimeRecords[1][3][2].
    play[21 * 256 + 8 * 3 + 2] = 4321;
    WriteWords("playdata.dat", play);
    LoadConfig();
    EXPECT_EQ(MusicUnlocked[12], 0);
    EXPECT_EQ(MusicUnlocked[0], 1);
    EXPECT_EQ(MusicUnlocked[1], 1);
    EXPECT_EQ(RankingNames[0][0][0], 0);
    EXPECT_EQ(RankingNames[1][0][1], 0);
    EXPECT_EQ(RankingNames[2][0][2], 57);
    EXPECT_EQ(RankingScores[3][0], -50);
    EXPECT_EQ(StageNoMissClears[4], 12345);
    EXPECT_EQ(TimeRecords[1][3][2], 4321);
    // The save writes back the corrected values, not the stored ones.
    ASSERT_EQ(SaveConfig(), 0);
    std::vector<int> saved = ReadWords("playdata.dat");
    EXPECT_EQ(saved[10 * 256 + 12], 0);
    EXPECT_EQ(saved[10 * 256 + 0], 1);
    EXPECT_EQ(saved[10 * 256 + 1], 1);
    EXPECT_EQ(saved[0 * 256 + 2], 0);
    EXPECT_EQ(saved[2 * 256 + 4], 57);
}

TEST_F(SettingsFiles, ShortAndLongFiles)
{
    WriteFirstRunFiles();
    std::vector<int> config = ReadWords("config.dat");
    // Eight bytes keep only key words 0 and 1.
    WriteWords("config.dat", config, 8);   // key words 0 and 1 only
    std::vector<int> play = ReadWords("playdata.dat");
    // 11 * 1024 bytes cover rows 0-10, and the extra 8 bytes give the first two stage words of row
    // 11.
    WriteWords("playdata.dat", play, 11 * 1024 + 8);   // ends two words into row 11
    LoadConfig();
    EXPECT_EQ(KeyConfig[0], 0x10);
    EXPECT_EQ(KeyConfig[1], 0x20);
    EXPECT_EQ(KeyConfig[2], 0) << "no key assigned";
    // Words past the end load as zero and go through the same checks as a stored zero: windowed 0
    // is valid and stays, scale 0 becomes 1.0, dead zone 0 falls back to 50, volume 0 stays.
    EXPECT_EQ(WindowedMode, 0) << "word 92 of 0 is full screen";
    EXPECT_EQ(WindowScale, 1.0);
    EXPECT_EQ(PadDeadZone, 50);
    EXPECT_EQ(MusicVolume, 0);
    EXPECT_EQ(StageNoMissClears[0], -1);
    EXPECT_EQ(StageNoMissClears[1], -1);
    // Stage 3's word is past the end, so it loads as zero rather than the first-run -1.
    EXPECT_EQ(StageNoMissClears[2], 0) << "past the end of the file: open";

    std::vector<int> longer = config;
    longer[95] = 2;
    // In a 1000-word file the load uses the first 500 words and ignores the extra words of 77.
    longer.resize(1000, 77);
    WriteWords("config.dat", longer);
    LoadConfig();
    EXPECT_EQ(Difficulty, 2);
    ASSERT_EQ(SaveConfig(), 0);
    // The save writes the normal size back whatever size was read.
    EXPECT_EQ(fs::file_size("config.dat"), static_cast<std::uintmax_t>(ConfigBytes));
}

// A settings or progress "file" that is a folder is no file at all: the
// first-run defaults, not an image of zeros.
TEST_F(SettingsFiles, FoldersInPlaceOfTheFilesCountAsMissing)
{
    // Each name in turn is replaced by a folder; each pass ends by removing that folder, so the
    // next pass's first run finds no config.dat.
    for (const char* name : {"config.dat", "playdata.dat"}) {
        WriteFirstRunFiles();
        std::vector<int> config = ReadWords("config.dat");
        config[95] = 2;   // a difficulty that is not the default
        config[41] = 5;
        WriteWords("config.dat", config);
        std::vector<int> play = ReadWords("playdata.dat");
        for (int s = 0; s < 20; ++s) {
            play[11 * 256 + s] = 3;   // every stage open
        }
        play[2 * 256 + 0] = 777;
        WriteWords("playdata.dat", play);
        fs::remove(name);
        fs::create_directory(name);
        // With config.dat a folder, the config gets its defaults but playdata.dat is still read;
        // with playdata.dat a folder, progress gets its defaults but the changed config words
        // load.
        LoadConfig();
        bool configMissing = std::strcmp(name, "config.dat") == 0;
        EXPECT_EQ(Difficulty, configMissing ? 1 : 2) << name;
        EXPECT_EQ(MusicLoopPoints[1], configMissing ? 23776 : 5) << name;
        EXPECT_EQ(WindowedMode, 1) << name;
        EXPECT_EQ(WindowScale, 2.0) << name;
        EXPECT_EQ(CutInDetail, 2) << name;
        for (int s = 0; s < 20; ++s) {
            // Stage clears are 3 only when playdata.dat was read, that is, when config.dat was the
            // folder.
            EXPECT_EQ(StageNoMissClears[s], configMissing ? 3 : -1) << name << " stage " << s + 1;
        }
        if (configMissing) {
            EXPECT_EQ(RankingScores[2][0], 777) << "the progress file is read all the same";
        }
        fs::remove(name);
    }
}

TEST_F(SettingsFiles, FailedSavesKeepTheOldFilesAndSaySo)
{
    // config.dat cannot be replaced: the failure is reported, the progress
    // file is written all the same.
    fs::create_directory("config.dat");
    // With config.dat a folder the load gives the defaults; the save then fails on that name and
    // must report 99.
    LoadConfig();
    EXPECT_EQ(SaveConfig(), 99);
    ASSERT_TRUE(fs::exists("playdata.dat"));
    EXPECT_EQ(fs::file_size("playdata.dat"), static_cast<std::uintmax_t>(PlayDataBytes));
    fs::remove("config.dat");
    fs::remove("playdata.dat");

    // playdata.dat cannot be replaced: the failure is reported.
    fs::create_directory("playdata.dat");
    // config.dat was removed above, so this save creates it at full size while failing on
    // playdata.dat.
    EXPECT_EQ(SaveConfig(), 99);
    EXPECT_EQ(fs::file_size("config.dat"), static_cast<std::uintmax_t>(ConfigBytes));
    fs::remove("playdata.dat");
    EXPECT_EQ(SaveConfig(), 0);
    // Exactly the two data files remain after the successful save.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2)
        << "no temporary file is left behind";
}

TEST_F(SettingsFiles, AWriteProtectedSettingsFileStillLetsProgressBeSaved)
{
    struct Case {
        const char* name;
        bool playDataProtected;
        int expected;
    };
    const Case cases[] = {
        {"only config.dat protected", false, 99},
        {"both protected", true, 99},
    };
    // Each case starts from a fresh first run, because the previous case removed both files at its
    // end.
    for (const Case& c : cases) {
        WriteFirstRunFiles();
        const std::vector<int> configBefore = ReadWords("config.dat");
        const std::vector<int> playDataBefore = ReadWords("playdata.dat");
        // Read-only for every class of user.
        fs::permissions("config.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        if (c.playDataProtected) {
            fs::permissions("playdata.dat", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        }
        // A session's progress and a changed setting.
        RankingScores[1][0] = 987650;
        StageNoMissClears[4] = 2;
        TimeRecords[2][3][1] = 4321;
        MusicUnlocked[17] = 1;
        Difficulty = 2;
        // Both cases report 99 because config.dat cannot be written, and config.dat must keep its
        // first-run words even though Difficulty changed.
        EXPECT_EQ(SaveConfig(), c.expected) << c.name;
        EXPECT_EQ(ReadWords("config.dat"), configBefore) << c.name;
        const std::vector<int> playData = ReadWords("playdata.dat");
        ASSERT_EQ(playData.size(), static_cast<std::size_t>(PlayDataBytes / 4)) << c.name;
        if (c.playDataProtected) {
            EXPECT_EQ(playData, playDataBefore) << c.name;
        } else {
            // Row 1 word 0 is difficulty 1's top score, row 11 word 4 is stage 5's clear, row 22
            // word 25 is TimeRecords[2][3][1], and row 10 word 17 is music id 17.
            EXPECT_EQ(playData[256 * 1 + 0], 987650) << c.name;
            EXPECT_EQ(playData[256 * 11 + 4], 2) << c.name;
            EXPECT_EQ(playData[256 * 22 + 8 * 3 + 1], 4321) << c.name;
            EXPECT_EQ(playData[256 * 10 + 17], 1) << c.name;
            // And the next start finds them.
            LoadConfig();
            EXPECT_EQ(RankingScores[1][0], 987650) << c.name;
            EXPECT_EQ(StageNoMissClears[4], 2) << c.name;
            EXPECT_EQ(TimeRecords[2][3][1], 4321) << c.name;
            EXPECT_EQ(MusicUnlocked[17], 1) << c.name;
        }
        // Removing the read-only files works because POSIX deletion needs write access to the
        // folder, not to the file.
        fs::remove("config.dat");
        fs::remove("playdata.dat");
        EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 0)
            << c.name << ": no temporary file is left behind";
    }
}

TEST_F(SettingsFiles, SaveInterruptedBeforeTheRenameKeepsThePreviousFile)
{
    WriteFirstRunFiles();
    // A normal save first, so playdata.dat holds 5 and 1234.
    StageNoMissClears[3] = 5;
    TimeRecords[0][1][2] = 1234;
    ASSERT_EQ(SaveConfig(), 0);
    std::vector<int> before = ReadWords("playdata.dat");

    StageNoMissClears[3] = 6;
    TimeRecords[0][1][2] = 999;
    // A static local can be used inside the captureless lambda below; it is reset explicitly
    // because a static keeps its value between runs of the body.
    static int interrupted;
    interrupted = 0;
    // The hook gets the path being replaced as its second argument; a nonzero return stops that
    // file's save before its rename, while 0 lets config.dat go on.
    StateFileBeforeRenameHook = [](const char*, const char* path) {
        if (std::strcmp(path, "playdata.dat") != 0) {
            return 0;
        }
        ++interrupted;
        return 1;   // the program dies here
    };
    // The interrupted save reports 99 and leaves playdata.dat as the earlier save wrote it.
    EXPECT_EQ(SaveConfig(), 99);
    // Cleared at once so the later load runs without it.
    StateFileBeforeRenameHook = nullptr;
    EXPECT_EQ(interrupted, 1);
    EXPECT_EQ(ReadWords("playdata.dat"), before);

    // Zeroed so the values seen after the load can only come from the file.
    StageNoMissClears[3] = 0;
    TimeRecords[0][1][2] = 0;
    LoadConfig();
    EXPECT_EQ(StageNoMissClears[3], 5);
    EXPECT_EQ(TimeRecords[0][1][2], 1234);
}

} // namespace
