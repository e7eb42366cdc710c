#include "framework/stage_timeline.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

static_assert(sizeof(TimelineEntry) == 12, "a timeline file is the table's byte image");
static_assert(std::endian::native == std::endian::little, "timeline files are little-endian");

TimelineEntry StageTimeline[TimelineLength];

int LoadStageTimeline(int stage)
{
    char path[32];
    std::snprintf(path, sizeof path, "data\\data%02d.dat", (stage >= 2 && stage <= 18) ? stage : 1);
    int handle = OpenReadFile(path, 0);
    int length = GetFileLength(path);
    // A short or damaged file leaves the rest of the table empty rather than
    // keeping the entries of the stage before (an old boss event among them).
    std::memset(StageTimeline, 0, sizeof StageTimeline);
    if (handle != 0) {
        if (length > TimelineFileBytes) {
            length = TimelineFileBytes;
        }
        if (length > 0) {
            ReadFileBytes(StageTimeline, length, handle);
        }
        CloseReadFile(handle);
    }
    return 0;
}

namespace {

void LocalTimelineName(int stage, char (&name)[16])
{
    std::snprintf(name, sizeof name, "data%02d.dat", (stage >= 2 && stage <= 18) ? stage : 1);
}

}  // namespace

int LoadStageTimelineLocal(int stage)
{
    char name[16];
    LocalTimelineName(stage, name);
    std::memset(StageTimeline, 0, sizeof StageTimeline);
    // A folder (or anything but a file) of that name counts as missing.
    return ReadStateFile(name, StageTimeline, static_cast<int>(sizeof StageTimeline)) < 0 ? -1 : 0;
}

int SaveStageTimelineLocal(int stage)
{
    char name[16];
    LocalTimelineName(stage, name);
    return SaveFileAtomically(name, StageTimeline, TimelineFileBytes) == 0 ? 0 : 99;
}
