// Stage timelines from loose files of any length, and from data.dat archives
// of any contents.
//
// Input: a mode byte, then the bytes. Mode bit 0 clear: they are
// data\data03.dat. Set: they are the unscrambled data.dat (scrambled here).
#include <cstring>
#include <vector>

#include "framework/stage_timeline.h"
#include "fuzz_support.h"
#include "platform/archive.h"
#include "platform/file_paths.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    EnterFuzzFolder();
    SetArchiveKey("QOJ");
    SetArchiveExtension("dat");
    std::vector<unsigned char> bytes(data + 1, data + size);
    RemoveFuzzFile("data.dat");
    RemoveFuzzFile("data/data03.dat");
    if ((data[0] & 1) != 0) {
        ScrambleArchiveBytes(bytes.data(), bytes.size(), 0, ExpandArchiveKey("QOJ"));
        WriteFuzzFile("data.dat", bytes.data(), bytes.size());
    } else {
        WriteFuzzFile("data/data03.dat", bytes.data(), bytes.size());
    }
    ResetFileLayer();
    std::memset(StageTimeline, 0x5A, sizeof StageTimeline);
    FUZZ_CHECK(LoadStageTimeline(3) == 0);
    if ((data[0] & 1) == 0) {
        std::size_t n = std::min<std::size_t>(bytes.size(), sizeof StageTimeline);
        FUZZ_CHECK(n == 0 || std::memcmp(StageTimeline, bytes.data(), n) == 0);
    }
    return 0;
}
