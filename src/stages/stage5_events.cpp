// Stage 5's timeline events: walls of posts and bars with gaps to fly
// through, glowing fliers, stage 4's hoppers, runners and near fliers, and
// boss 5 riding a ground carrier that drags a chain of ten segments.
#include <cstdint>
#include <utility>

#include "bosses/timed_attack.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/shared_tables.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"
#include "stages/stage_event_rows.h"
#include "stages/stage_events.h"

namespace {

constexpr EventPlaces NoPlace = {};
constexpr EventPlaces WideRow = {3, {{1280, 1280}, {300, 1280}, {2260, 1280}}};
constexpr int NearDepth = 200;

constexpr EventRow Stage5Rows[] = {
    // code, kind, count, spot, places, depth, pattern, first step, step per member, stagger, words
    {1, ObjectKind::PostObstacle, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
    {16, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 0, 0, 20, {}},
    {17, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 20, 0, 20, {}},
    {26, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 40, 0, 20, {}},
    {27, ObjectKind::SmallEnemyF, 6, EventSpot::TimelineScreen, NoPlace, NearDepth, 57, 60, 0, 20, {}},
    {28, ObjectKind::SmallEnemyG, 3, EventSpot::Screen, WideRow, AtSpawnDepth, 55, 0, 20, 0,
     {{&GameObject::frameBase, 0}}},
};

// Walls: six posts f apart with five gaps between them; bars fill gaps in an
// upper row, a lower row or both.
constexpr int UpperBarY = 184;
constexpr int LowerBarY = 960;
constexpr int WallPosts = 6;
constexpr int GateBars = 12;

enum class BarRows : std::uint8_t { Upper, Lower, Both };

struct BarGroup {
    int gap;
    BarRows rows;
    int firstBar;
    int lastBar;
};

struct WallEvent {
    int code;
    int barKind;
    int pattern;  // NoScript: the bars stand still
    int firstStep;
    int groupCount;
    BarGroup groups[3];
};

constexpr int Wall = ObjectKind::WallObstacle;
constexpr int Rider = ObjectKind::PostRider;
constexpr BarRows Upper = BarRows::Upper;
constexpr BarRows Lower = BarRows::Lower;
constexpr BarRows Both = BarRows::Both;

constexpr WallEvent WallEvents[] = {
    // code, bar kind, pattern, first step, groups: {gap, rows, first bar, last bar} in spawn order
    {5, Wall, NoScript, 0, 0, {}},
    {6, Wall, NoScript, 0, 3, {{2, Both, 0, 3}, {4, Both, 0, 3}, {0, Both, 0, 3}}},
    {7, Wall, NoScript, 0, 2, {{3, Both, 0, 3}, {4, Both, 0, 3}}},
    {8, Wall, NoScript, 0, 2, {{1, Both, 0, 3}, {0, Both, 0, 3}}},
    {9, Wall, NoScript, 0, 2, {{2, Both, 2, 3}, {3, Both, 2, 3}}},
    {10, Wall, NoScript, 0, 2, {{2, Both, 0, 1}, {1, Both, 0, 1}}},
    {41, Wall, NoScript, 0, 2, {{1, Upper, 0, 3}, {3, Upper, 0, 3}}},
    {42, Wall, NoScript, 0, 2, {{1, Lower, 0, 3}, {3, Lower, 0, 3}}},
    {43, Wall, NoScript, 0, 2, {{4, Upper, 0, 3}, {2, Upper, 0, 3}}},
    {44, Wall, NoScript, 0, 2, {{0, Lower, 0, 3}, {2, Lower, 0, 3}}},
    {45, Wall, NoScript, 0, 2, {{3, Upper, 0, 3}, {1, Lower, 0, 3}}},
    {46, Wall, NoScript, 0, 2, {{1, Upper, 0, 3}, {3, Lower, 0, 3}}},
    {47, Wall, NoScript, 0, 3, {{2, Upper, 0, 3}, {3, Upper, 0, 3}, {4, Both, 0, 3}}},
    {48, Wall, NoScript, 0, 3, {{2, Lower, 0, 3}, {1, Lower, 0, 3}, {0, Both, 0, 3}}},
    {69, Rider, 50, 10, 2, {{2, Both, 2, 3}, {3, Both, 2, 3}}},
    {70, Rider, 50, 0, 2, {{2, Both, 0, 1}, {1, Both, 0, 1}}},
};

// Post spacing and half post width, from the loaded sprite sets.
struct WallMeasures {
    int postSpacing;  // f
    int halfPost;     // h
    int barWidth;     // B
};

WallMeasures MeasureWall()
{
    const int post = KindWidth(ObjectKind::PostObstacle);
    return {AddWords(post, 2512), post / 2, KindWidth(ObjectKind::WallObstacle)};
}

// The slot of the bar, or -1.
int SpawnBar(const WallEvent& wall, int x, int y)
{
    const int bar = SpawnStageObject(wall.barKind, x, y, SpawnDepth);
    if (bar >= 0 && wall.pattern != NoScript) {
        StartObjectScript(ObjectPool[bar], wall.pattern, wall.firstStep, 1);
    }
    return bar;
}

// One element of a group at x: a bar, or an upper bar and a lower bar under
// it. The slot the next element is placed from, or -1.
int SpawnBarElement(const WallEvent& wall, BarRows rows, int x)
{
    switch (rows) {
    case BarRows::Upper:
        return SpawnBar(wall, x, UpperBarY);
    case BarRows::Lower:
        return SpawnBar(wall, x, LowerBarY);
    case BarRows::Both:
        if (SpawnBar(wall, x, UpperBarY) < 0) {
            return -1;
        }
        return SpawnBar(wall, x, LowerBarY);
    }
    return -1;
}

// False when the group's first element found no room, which ends the wall.
bool SpawnBarGroup(const WallEvent& wall, const BarGroup& group, const WallMeasures& m)
{
    const int gapStart = WrapWord(static_cast<int64_t>(group.gap - 2) * m.postSpacing + m.halfPost - 24);
    const int firstX = WrapWord(gapStart + static_cast<int64_t>(group.firstBar) * m.barWidth);
    int element = SpawnBarElement(wall, group.rows, firstX);
    if (element < 0) {
        return false;
    }
    for (int bar = group.firstBar + 1; bar <= group.lastBar; bar++) {
        element = SpawnBarElement(wall, group.rows, AddWords(ObjectPool[element].posX, m.barWidth));
        if (element < 0) {
            break;
        }
    }
    return true;
}

int SpawnWall(const WallEvent& wall)
{
    const WallMeasures m = MeasureWall();
    int post = SpawnStageObject(ObjectKind::PostObstacle,
                                WrapWord(-static_cast<int64_t>(m.halfPost) - 2 * static_cast<int64_t>(m.postSpacing)),
                                0, SpawnDepth);
    if (post < 0) {
        return -1;
    }
    for (int k = 1; k < WallPosts; k++) {
        post = SpawnStageObject(ObjectKind::PostObstacle, AddWords(ObjectPool[post].posX, m.postSpacing), 0,
                                SpawnDepth);
        if (post < 0) {
            break;
        }
    }
    for (int g = 0; g < wall.groupCount; g++) {
        if (!SpawnBarGroup(wall, wall.groups[g], m)) {
            break;
        }
    }
    return -1;
}

// Two posts 7680 apart (for an even post width), and for events 3 and 4 a
// row of bars across the opening and beyond.
int SpawnWideGate(int code)
{
    const WallMeasures m = MeasureWall();
    const int postX[2] = {WrapWord(-static_cast<int64_t>(m.halfPost) - 2560), AddWords(m.halfPost, 5120)};
    for (const int x : postX) {
        if (SpawnStageObject(ObjectKind::PostObstacle, x, 0, SpawnDepth) < 0) {
            return -1;
        }
    }
    if (code == 2) {
        return -1;
    }
    const int y = code == 3 ? LowerBarY : UpperBarY;
    int x = AddWords(m.halfPost, -2584);
    for (int i = 0; i < GateBars; i++) {
        const int bar = SpawnStageObject(ObjectKind::WallObstacle, x, y, SpawnDepth);
        if (bar < 0) {
            break;
        }
        x = AddWords(ObjectPool[bar].posX, m.barWidth);
    }
    return -1;
}

int SpawnGlowingCarrier()
{
    int x = 0;
    int y = 0;
    ConvertScreenToWorld(0, 0, SpawnDepth, &x, &y);
    const int carrier = SpawnStageObject(ObjectKind::CarrierEnemy, x, y, SpawnDepth);
    if (carrier < 0) {
        return -1;
    }
    ObjectPool[carrier].hitPoints = 20;
    StartObjectScript(ObjectPool[carrier], 56, 0, 1);
    SpawnLinkedEffect(carrier, x, y, SpawnDepth);
    return -1;
}

constexpr int Boss5FirstChainEntry = 2;
constexpr int Boss5LastChainEntry = 11;

// The carrier on the ground, its chain in BossList row 0 entries 2 to 11 and
// the boss riding it in entry 1; the carrier ends up in the lower of the two
// slots so that it moves before its rider in every tick. The result is the
// slot the carrier was spawned into.
int SpawnBoss5FirstForm()
{
    StartTimedAttack(5, 0);
    const int carrier = SpawnStageObject(ObjectKind::Boss5Carrier, 1280, 0, SpawnDepth - 160);
    if (carrier < 0) {
        // No entry may keep a part of an earlier fight.
        for (int entry = 0; entry <= Boss5LastChainEntry; entry++) {
            BossList[0][entry] = -1;
        }
        return -1;
    }
    ObjectPool[carrier].hitMode = 0;
    StartObjectScript(ObjectPool[carrier], 9, 0, 1);
    BossList[0][0] = carrier;

    int previous = carrier;
    for (int entry = Boss5FirstChainEntry; entry <= Boss5LastChainEntry; entry++) {
        const int segment = SpawnStageObject(ObjectKind::Boss5ChainSegment, 1280, 960, SpawnDepth);
        if (segment < 0) {
            for (int rest = entry; rest <= Boss5LastChainEntry; rest++) {
                BossList[0][rest] = -1;
            }
            break;
        }
        GameObject& object = ObjectPool[segment];
        object.phase = 0;
        object.frameBase = 1;
        object.anchorZ = previous;
        if (entry == 6) {
            object.phase = 1;
        } else if (entry == Boss5LastChainEntry) {
            object.phase = 2;
            object.frameBase = 0;
        }
        BossList[0][entry] = segment;
        previous = segment;
    }

    const int rider = SpawnStageObject(ObjectKind::Boss5, 1280, 0, SpawnDepth - 20);
    if (rider < 0) {
        BossList[0][1] = -1;
        return carrier;
    }
    ObjectPool[rider].hitMode = 3;
    StartObjectScript(ObjectPool[rider], 0, 0, 1);
    BossList[0][1] = rider;

    if (carrier > rider) {
        // Whole records: words 4-5 hold the double drawing scale.
        std::swap(ObjectPool[carrier], ObjectPool[rider]);
        BossList[0][0] = rider;
        BossList[0][1] = carrier;
    }
    ForgetBossFightHolders();
    return carrier;
}

}  // namespace

int HandleStage5Event(int code, int x, int y)
{
    StageEventPoint point{};
    if (!OpenStageEvent(x, y, &point)) {
        return -1;
    }
    switch (code) {
    case 2:
    case 3:
    case 4:
        return SpawnWideGate(code);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 49:
        return HandleStage4Event(code, x, y);
    case 24:
        return SpawnGlowingTrio();
    case 50:
        return SpawnBoss5FirstForm();
    case 60:
        return SpawnGlowingCarrier();
    default:
        break;
    }
    for (const WallEvent& wall : WallEvents) {
        if (wall.code == code) {
            return SpawnWall(wall);
        }
    }
    const EventRow* row = FindEventRow(Stage5Rows, code);
    return row != nullptr ? RunEventRow(*row, point) : -1;
}
