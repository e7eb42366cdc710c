// Stage 10's timeline events: the fliers, posts and squads of stages 7 to 9,
// panel walls whose panels slide aside as they come near, warp-in spawners
// at graded depths, hopping bombs, the carrier with its orbiters, and boss 9.
#include <cstdint>

#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"
#include "stages/stage_event_rows.h"
#include "stages/stage_events.h"

namespace {

constexpr EventPlaces At(int x, int y) { return {1, {{x, y}}}; }
constexpr EventPlaces NoPlace = {};
constexpr int NearDepth = 200;

// A spawner that flashes in at the timeline point and turns into the flier
// it is drawn as, deeper for every later code.
constexpr EventRow WarpIn(int code)
{
    return {code, ObjectKind::WarpInSpawner, 1, EventSpot::TimelinePoint, NoPlace, 100 + 50 * (code - 33), 32, 0, 0,
            0,
            {{&GameObject::shotKind, ObjectKind::EnemyBulletB},
             {&GameObject::shotSound, SoundId::BossShot},
             {&GameObject::anchorZ, ObjectKind::SmallEnemyE},
             {&GameObject::spriteSet, ObjectKind::SmallEnemyE}}};
}

constexpr EventRow Stage10Rows[] = {
    // code, kind, count, spot, places, depth, pattern, first step, step per member, stagger, words
    {22, ObjectKind::SmallEnemyE, 1, EventSpot::TimelineScreen, NoPlace, NearDepth, 71, 0, 0, 0, {}},
    {23, ObjectKind::SmallEnemyE, 1, EventSpot::TimelineScreen, NoPlace, NearDepth, 71, 20, 0, 0, {}},
    WarpIn(33),
    WarpIn(34),
    WarpIn(35),
    WarpIn(36),
    WarpIn(37),
    WarpIn(38),
    WarpIn(39),
    {80, ObjectKind::SoftObstacleA, 1, EventSpot::EventX, NoPlace, AtSpawnDepth, NoScript, 0, 0, 0, {}},
};

// Panel walls: three rows of four bars, each with a panel hanging below it,
// closed by four posts. Pairs are spawned in the order of PairOrder.
constexpr int PairOrder[4] = {-2, 1, -1, 0};
constexpr int RowSide[3] = {0, 1, -1};  // centre, right, left

struct PanelScript {
    int pair;
    int firstStep;
};

struct PanelWall {
    int code;
    bool drifts;
    bool everyRow;  // else the centre row only
    PanelScript scripts[2];  // the two pairs whose panels slide aside
};

constexpr PanelWall PanelWalls[] = {
    {4, false, false, {{-1, 60}, {0, 50}}},
    {60, true, true, {{-1, 40}, {0, 30}}},
    {61, true, true, {{1, 40}, {-1, 40}}},
    {62, true, true, {{-2, 30}, {0, 30}}},
    {63, true, true, {{-2, 30}, {1, 40}}},
};

constexpr int PanelPattern = 50;

int PanelStep(const PanelWall& wall, int row, int pair)
{
    if (row != 0 && !wall.everyRow) {
        return NoScript;
    }
    for (const PanelScript& script : wall.scripts) {
        if (script.pair == pair) {
            return script.firstStep;
        }
    }
    return NoScript;
}

int SpawnPanelWall(const PanelWall& wall, const StageEventPoint& point)
{
    const int64_t postWidth = KindWidth(ObjectKind::PostObstacle);
    const int64_t barWidth = KindWidth(ObjectKind::BarObstacle);
    const int barHeight = KindHeight(ObjectKind::BarObstacle);
    const int64_t panelWidth = KindWidth(ObjectKind::PostRider);
    const int panelHeight = KindHeight(ObjectKind::PostRider);
    const int64_t centre = wall.drifts ? AddWords(1280, point.drift) : 1280;
    for (int row = 0; row < 3; row++) {
        const int64_t rowCentre = centre + RowSide[row] * (postWidth + 4 * barWidth);
        for (const int pair : PairOrder) {
            const int bar = SpawnStageObject(ObjectKind::BarObstacle, WrapWord(rowCentre + pair * barWidth), 0,
                                             SpawnDepth);
            if (bar < 0) {
                return -1;
            }
            const int panel = SpawnStageObject(ObjectKind::PostRider, WrapWord(rowCentre + pair * panelWidth),
                                               barHeight, SpawnDepth);
            if (panel < 0) {
                return -1;
            }
            GameObject& object = ObjectPool[panel];
            object.frameBase = (pair == -2 || pair == 0) ? 1 : 0;
            object.hitX1 = 0;
            object.hitY1 = 0;
            object.hitX2 = static_cast<int>(panelWidth);
            object.hitY2 = panelHeight;
            const int step = PanelStep(wall, row, pair);
            if (step != NoScript) {
                StartObjectScript(object, PanelPattern, step, 1);
            }
        }
    }
    const int64_t posts[4] = {
        centre - 2 * postWidth - 6 * panelWidth,
        centre - postWidth - 2 * panelWidth,
        centre + 2 * panelWidth,
        centre + postWidth + 6 * panelWidth,
    };
    for (const int64_t x : posts) {
        if (SpawnStageObject(ObjectKind::PostObstacle, WrapWord(x), 0, SpawnDepth) < 0) {
            break;
        }
    }
    return -1;
}

// Two soft obstacles at the edges of the way: the left one's left edge at
// -2560, the right one's right edge at 5120, shifted by shift.
int SpawnSoftObstaclePair(int shift)
{
    const int64_t width = KindWidth(ObjectKind::SoftObstacleA);
    const int64_t xs[2] = {static_cast<int64_t>(shift) - 2560, static_cast<int64_t>(shift) + 5120 - width};
    for (const int64_t x : xs) {
        if (SpawnStageObject(ObjectKind::SoftObstacleA, WrapWord(x), 0, SpawnDepth) < 0) {
            break;
        }
    }
    return -1;
}

// A flier that comes toward the heroine as fast as the ground until its
// script says otherwise.
int SpawnGroundPacedFlier(const StageEventPoint& point)
{
    const int flier = SpawnStageObject(ObjectKind::SmallEnemyE, point.timelineX, point.timelineY, SpawnDepth);
    if (flier < 0) {
        return -1;
    }
    GameObject& object = ObjectPool[flier];
    object.shotKind = ObjectKind::EnemyBulletB;
    object.shotSound = SoundId::BossShot;
    StartObjectScript(object, 0, 10, 1);
    object.velZ = WrapWord(-static_cast<int64_t>(ScrollState.forwardSpeed));
    return -1;
}

constexpr int CarrierOrbiters = 4;

// A carrier that leaves a harmless carrier of its own kind when destroyed,
// circled by four orbiters.
int SpawnCarrierWithOrbiters()
{
    int x = 0;
    int y = 0;
    ConvertScreenToWorld(2400, 800, SpawnDepth, &x, &y);
    const int carrier = SpawnStageObject(ObjectKind::CarrierEnemy, x, y, SpawnDepth);
    if (carrier < 0) {
        return -1;
    }
    GameObject& object = ObjectPool[carrier];
    object.deathVariant = ObjectKind::CarrierEnemy;
    StartObjectScript(object, 31, 0, 1);
    for (int i = 0; i < CarrierOrbiters; i++) {
        const int orbiter = SpawnStageObject(ObjectKind::Orbiter, 2660, 1870, 1);
        if (orbiter < 0) {
            break;
        }
        ObjectPool[orbiter].phase = carrier;
        ObjectPool[orbiter].state = object.kind;
    }
    return -1;
}

// Boss 9 opens its own attacks once its script has brought it in.
int SpawnBoss9()
{
    const int boss = SpawnStageObject(ObjectKind::Boss9, 1280, 960, SpawnDepth - 80);
    if (boss < 0) {
        BossList[0][0] = -1;
        return -1;
    }
    StartObjectScript(ObjectPool[boss], 30, 0, 1);
    ForgetBossFightHolders();
    return boss;
}

// The bomb's slot: the first returned slot of the stage cues the boss theme.
int SpawnHoppingBomb(const StageEventPoint& point)
{
    return SpawnStageObject(ObjectKind::HoppingBomb, point.timelineX, point.timelineY, SpawnDepth - 80);
}

}  // namespace

int HandleStage10Event(int code, int x, int y)
{
    StageEventPoint point{};
    if (!OpenStageEvent(x, y, &point)) {
        return -1;
    }
    switch (code) {
    // The fliers of stages 7 to 9.
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 24:
    case 26:
    case 27:
    case 28:
    case 30:
    case 31:
    case 32:
        return HandleStage7Event(code, x, y);
    case 10:
    case 45:
    case 46:
    case 47:
    case 48:
        return HandleStage8Event(code, x, y);
    // Stage 9's ground objects, posts, runners, squads and close fliers.
    case 1:
    case 2:
    case 3:
    case 6:
    case 8:
    case 9:
    case 18:
    case 19:
    case 20:
    case 21:
    case 70:
    case 71:
    case 72:
    case 73:
    case 74:
    case 75:
    case 76:
    case 77:
        return HandleStage9Event(code, x, y);
    case 40:
        return SpawnGroundPacedFlier(point);
    case 50:
        return SpawnBoss9();
    case 51:
        return SpawnHoppingBomb(point);
    case 52:
        return SpawnCarrierWithOrbiters();
    case 81:
        return SpawnSoftObstaclePair(point.drift);
    case 82:
        return SpawnSoftObstaclePair(0);
    default:
        break;
    }
    for (const PanelWall& wall : PanelWalls) {
        if (wall.code == code) {
            return SpawnPanelWall(wall, point);
        }
    }
    const EventRow* row = FindEventRow(Stage10Rows, code);
    return row != nullptr ? RunEventRow(*row, point) : -1;
}
