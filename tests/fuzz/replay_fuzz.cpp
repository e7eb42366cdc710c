// Replay and demo files of any contents through the index and slot loaders.
//
// Input: a mode byte (bit 0: demo files read through the file layer, else
// the player's replay files), then head.dat (up to 1152 bytes), then
// replay01.dat. A replay that loads is played back for a few hundred frames.
#include <algorithm>
#include <string>

#include "framework/draw_queue.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "fuzz_support.h"
#include "platform/file_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    EnterFuzzFolder();
    bool demo = (data[0] & 1) != 0;
    std::size_t headLength = std::min<std::size_t>(size - 1, 1152);
    const uint8_t* head = data + 1;
    const uint8_t* replay = head + headLength;
    std::size_t replayLength = size - 1 - headLength;
    const char* folder = demo ? "demo" : "replay";
    std::string headPath = std::string(folder) + "/head.dat";
    std::string replayPath = std::string(folder) + "/replay01.dat";
    WriteFuzzFile(headPath.c_str(), head, headLength);
    WriteFuzzFile(replayPath.c_str(), replay, replayLength);
    ResetFileLayer();
    int loaded;
    if (demo) {
        LoadDemoIndex(1);
        loaded = LoadDemoSlot(0);
    } else {
        SaveOrLoadReplayIndex(1);
        loaded = SaveOrLoadReplaySlot(0, 1);
    }
    if (loaded == 0) {
        // Play the loaded entries back for a bounded number of frames.
        ReplayState = 20;
        for (int frame = 0; frame < 300; frame++) {
            ClearDrawQueue();
            ReadInputFrame();
        }
    }
    ReplayState = 0;
    return 0;
}
