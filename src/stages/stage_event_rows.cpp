#include "stages/stage_event_rows.h"

#include <cstdint>

#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/word_arithmetic.h"

namespace {

void PlaceMember(const EventRow& row, int member, const StageEventPoint& point, int* x, int* y)
{
    const EventPlace& place = row.places.at[row.places.count > 0 ? member % row.places.count : 0];
    switch (row.spot) {
    case EventSpot::EventX:
        *x = point.eventX;
        *y = 0;
        break;
    case EventSpot::EventPoint:
        *x = point.eventX;
        *y = point.eventY;
        break;
    case EventSpot::TimelinePoint:
        *x = point.timelineX;
        *y = point.timelineY;
        break;
    case EventSpot::TimelineScreen:
        ConvertScreenToWorld(point.timelineX, point.timelineY, row.depth, x, y);
        break;
    case EventSpot::Fixed:
        *x = place.x;
        *y = place.y;
        break;
    case EventSpot::Screen:
        ConvertScreenToWorld(place.x, place.y, row.depth, x, y);
        break;
    }
}

}  // namespace

int RunEventRow(const EventRow& row, const StageEventPoint& point)
{
    for (int i = 0; i < row.count; i++) {
        int x = 0;
        int y = 0;
        PlaceMember(row, i, point, &x, &y);
        const int slot = SpawnStageObject(row.kind, x, y, row.depth);
        if (slot < 0) {
            break;
        }
        GameObject& object = ObjectPool[slot];
        for (const WordWrite& write : row.writes) {
            if (write.word == nullptr) {
                break;
            }
            object.*write.word = write.value;
        }
        if (row.pattern != NoScript) {
            StartObjectScript(object, row.pattern, row.firstStep + row.stepPerMember * i, 1 + row.stagger * i);
        }
    }
    return -1;
}

int SpawnPostRow(const StageEventPoint& point)
{
    const int offsets[3] = {0, -1280, 2560};
    int x = point.eventX;
    for (const int offset : offsets) {
        const int post = SpawnStageObject(ObjectKind::PostObstacle, AddWords(x, offset), 0, SpawnDepth);
        if (post < 0) {
            break;
        }
        x = ObjectPool[post].posX;
    }
    return -1;
}
