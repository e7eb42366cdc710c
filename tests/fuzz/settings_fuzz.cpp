// config.dat and playdata.dat: any contents load into values the game can
// use, save to files of the exact size, and a second round trip changes
// nothing.
//
// Input: a flags byte (bit 0 config.dat present, bit 1 playdata.dat present),
// two bytes of config.dat length, that many bytes, then playdata.dat.
#include <vector>

#include "bosses/time_records.h"
#include "flow/flow_globals.h"
#include "framework/input.h"
#include "framework/screen_modes.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "fuzz_support.h"
#include "stages/stage_records.h"

namespace {

// Aborts if the file is absent, because SaveConfig is expected to have written it.
std::vector<unsigned char> ReadBack(const char* path)
{
    std::vector<unsigned char> bytes;
    std::FILE* f = std::fopen(path, "rb");
    FUZZ_CHECK(f != nullptr);
    unsigned char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    std::fclose(f);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 3) {
        return 0;
    }
    EnterFuzzFolder();
    int flags = data[0];
    // The config length is little-endian in bytes 1 and 2 and is clamped to what follows. For
    // example, 0x10, 0x01 gives 272, but if only 100 bytes follow it becomes 100. playdata.dat
    // takes whatever is left.
    std::size_t configLength = std::min<std::size_t>(data[1] | (data[2] << 8), size - 3);
    const uint8_t* config = data + 3;
    const uint8_t* play = config + configLength;
    std::size_t playLength = size - 3 - configLength;
    // Both files are removed first, so a file left by an earlier input cannot stand in when its
    // flag bit is clear, and the missing-file path gets exercised.
    RemoveFuzzFile("config.dat");
    RemoveFuzzFile("playdata.dat");
    if ((flags & 1) != 0) {
        WriteFuzzFile("config.dat", config, configLength);
    }
    if ((flags & 2) != 0) {
        WriteFuzzFile("playdata.dat", play, playLength);
    }

    LoadConfig();
    FUZZ_CHECK(Difficulty >= 0 && Difficulty <= 2 && SavedDifficulty == Difficulty);
    FUZZ_CHECK(StereoViewMode >= 0 && StereoViewMode <= 2);
    FUZZ_CHECK(CutInDetail >= 0 && CutInDetail <= 2);
    FUZZ_CHECK(WindowedMode == 0 || WindowedMode == 1);
    FUZZ_CHECK(PixelDoubling == 0 || PixelDoubling == 1);
    FUZZ_CHECK(PadDeadZone >= 1 && PadDeadZone <= 100);
    FUZZ_CHECK(WindowScale >= 1.0);
    for (int d = 0; d < 4; ++d) {
        for (int i = 0; i < RankingEntries; ++i) {
            for (int g = 0; g < 3; ++g) {
                // Each ranking name holds three values, each checked to lie from 0 to 57.
                FUZZ_CHECK(RankingNames[d][i][g] >= 0 && RankingNames[d][i][g] <= 57);
            }
        }
    }
    for (int id = 0; id < MusicIdCount; ++id) {
        FUZZ_CHECK(MusicUnlocked[id] == 0 || MusicUnlocked[id] == 1);
    }
    FUZZ_CHECK(SaveConfig() == 0);
    std::vector<unsigned char> savedConfig = ReadBack("config.dat");
    std::vector<unsigned char> savedPlay = ReadBack("playdata.dat");
    // The saves must have these fixed sizes whatever the input was.
    FUZZ_CHECK(savedConfig.size() == 2000);
    FUZZ_CHECK(savedPlay.size() == 131072);

    // Loading the files just saved and saving again must give byte-identical files, so the first
    // load has to bring the values to a point that a save and load round trip does not change.
    LoadConfig();
    FUZZ_CHECK(SaveConfig() == 0);
    FUZZ_CHECK(ReadBack("config.dat") == savedConfig);
    FUZZ_CHECK(ReadBack("playdata.dat") == savedPlay);
    return 0;
}
