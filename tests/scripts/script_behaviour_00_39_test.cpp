// Runs of patterns 0 to 39 from their entry blocks through the update walk:
// how each run ends, the shots it fires, the depths and the area it keeps to,
// the phases and hit modes it sets, and where it holds.
#include "scripts/script_runner.h"

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

struct Range {
    int low = INT_MIN;
    int high = INT_MAX;
};

struct EntryCase {
    int pattern;
    int step;
    ScriptRunEnd end;
    Range shots{0, 0};
    Range depth{0, FarDepthLimit};   // every depth of the path
    Range across{};                  // every x of the path
    Range height{};                  // every y of the path
    int endDepth = INT_MIN;          // the depth it ends or holds at
    int stillAtEnd = 0;              // at least this many ticks without a move at the end
    std::vector<int> phases{};       // the values the phase took, in order
    std::vector<int> hitModes{};     // the values the hit mode took, in order
    int kind = ObjectKind::SmallEnemyD;
    int x = 1280;                    // start (top-left, or the centre of a boss)
    int y = 960;
    int z = SpawnDepth;
    int velZ = 0;                    // motion given by the creator
    int angle = 0;
    int speed = 0;
    int hitMode = 0;
    int fireTimer = 0;
    int anchorX = 0;                 // a shot's aim point
    int anchorY = 0;
    int anchorZ = 0;
    int sound = INT_MIN;             // an effect the row names
};

constexpr auto Removed = ScriptRunEnd::Removed;
constexpr auto Parked = ScriptRunEnd::Parked;      // stands still with no step due
constexpr auto Runs = ScriptRunEnd::TickLimit;     // still going after 5,000 ticks

// Bosses are centred on their position, start where the stage events and the
// final stage put them, and start with shots bouncing off.
const int BossDepth = SpawnDepth - 80;
constexpr int BossKind = ObjectKind::Boss3Pod;   // a scripted kind with no code of its own
constexpr int Shot = ObjectKind::EnemyBulletScripted;
constexpr int Carrier = ObjectKind::TextCardCarrier;

// Where a boss dancing at depth 200 may go: the screen at that depth with a
// margin (the ground line is not enforced for these test records).
constexpr Range BossAcross{-6500, 9100};
constexpr Range BossHeight{-8000, 4000};

EntryCase BossCase(int pattern, int step, ScriptRunEnd end)
{
    EntryCase c{.pattern = pattern, .step = step, .end = end};
    c.kind = BossKind;
    c.z = BossDepth;
    c.hitMode = 2;
    c.across = BossAcross;
    c.height = BossHeight;
    return c;
}

EntryCase With(EntryCase c, auto change)
{
    change(c);
    return c;
}

const std::vector<EntryCase>& Cases()
{
    static const std::vector<EntryCase> cases = {
        // Pattern 0: block 0 keeps the motion it has (none here) for ever;
        // block 10 waits, then tours as boss 4's first form; block 90 comes
        // at the eye at 9 per tick and is gone after about 90 ticks.
        {.pattern = 0, .step = 0, .end = Parked, .across = {1280, 1280}, .height = {960, 960}, .endDepth = SpawnDepth},
        {.pattern = 0, .step = 10, .end = Runs, .depth = {20, SpawnDepth}, .across = {-3000, 3600}, .height = {-5400, 2600}},
        {.pattern = 0, .step = 90, .end = Removed, .depth = {0, SpawnDepth}, .across = {1280, 1280}},
        // Pattern 1: the default approach hovers one unit beyond the player
        // plane; block 10 walks right and left at depth 70; block 50 hovers
        // at depth 100.
        {.pattern = 1, .step = 0, .end = Parked, .across = {1280, 1280}, .endDepth = 41},
        {.pattern = 1, .step = 10, .end = Runs, .depth = {70, SpawnDepth}, .across = {-400, 3000}, .phases = {1}},
        {.pattern = 1, .step = 50, .end = Parked, .across = {1280, 1280}, .endDepth = 100},
        // The screen-plane scripts keep their depth.
        {.pattern = 2, .step = 0, .end = Runs, .depth = {SpawnDepth, SpawnDepth}, .height = {INT_MIN, 2400}},
        {.pattern = 3, .step = 0, .end = Runs, .depth = {SpawnDepth, SpawnDepth}, .height = {INT_MIN, 2600}},
        {.pattern = 4, .step = 0, .end = Runs, .depth = {SpawnDepth, SpawnDepth}, .height = {700, 1000}},
        {.pattern = 5, .step = 0, .end = Runs, .depth = {SpawnDepth, SpawnDepth}, .across = {200, 1400}, .height = {300, 1000}},
        {.pattern = 6, .step = 0, .end = Runs, .depth = {SpawnDepth, SpawnDepth}, .hitModes = {3, 0}},
        {.pattern = 7, .step = 0, .end = Runs, .depth = {SpawnDepth, SpawnDepth}, .across = {400, 2800}, .height = {960, 960}},
        {.pattern = 8, .step = 0, .end = Runs, .depth = {SpawnDepth, SpawnDepth}, .across = {700, 1400}, .height = {400, 1000}},
        // Boss 5's carrier swings side to side, in to depth 80 and out again.
        With(BossCase(9, 0, Runs), [](EntryCase& c) { c.z = 640; c.depth = {80, 640}; c.across = {-8000, 11000}; c.height = {960, 960}; }),
        With(BossCase(9, 36, Runs), [](EntryCase& c) { c.z = 640; c.depth = {40, 640}; c.across = {-14000, 22000}; c.height = {960, 960}; }),
        // Boss 4's first form tours the depth and comes back out to 780.
        With(BossCase(10, 0, Runs), [](EntryCase& c) { c.z = SpawnDepth; c.depth = {20, SpawnDepth}; c.across = {-3000, 3600}; c.height = {-5400, 2600}; }),
        // Staff-roll carriers: to the player plane at one of three heights,
        // stay, then vanish or fly off first.
        {.pattern = 11, .step = 0, .end = Removed, .depth = {ViewDepth, 720}, .height = {640, 960}, .endDepth = ViewDepth, .stillAtEnd = 179, .kind = Carrier, .z = 720},
        {.pattern = 11, .step = 10, .end = Removed, .depth = {ViewDepth, 720}, .height = {960, 960}, .endDepth = ViewDepth, .stillAtEnd = 179, .kind = Carrier, .z = 720},
        {.pattern = 11, .step = 20, .end = Removed, .depth = {ViewDepth, 720}, .height = {960, 1280}, .endDepth = ViewDepth, .stillAtEnd = 179, .kind = Carrier, .z = 720},
        {.pattern = 11, .step = 30, .end = Removed, .depth = {ViewDepth, 720}, .height = {640, 960}, .endDepth = ViewDepth, .stillAtEnd = 539, .kind = Carrier, .z = 720},
        {.pattern = 11, .step = 40, .end = Removed, .depth = {ViewDepth, 720}, .height = {960, 960}, .endDepth = ViewDepth, .stillAtEnd = 539, .kind = Carrier, .z = 720},
        {.pattern = 11, .step = 50, .end = Removed, .depth = {ViewDepth, 720}, .height = {960, 1280}, .endDepth = ViewDepth, .stillAtEnd = 539, .kind = Carrier, .z = 720},
        {.pattern = 11, .step = 60, .end = Removed, .depth = {ViewDepth, 720}, .across = {1280, 1280}, .height = {-3000, 960}, .kind = Carrier, .z = 720},
        {.pattern = 11, .step = 70, .end = Removed, .depth = {ViewDepth, 720}, .across = {1280, 4100}, .height = {-1600, 960}, .kind = Carrier, .z = 720},
        {.pattern = 11, .step = 80, .end = Removed, .depth = {ViewDepth, 720}, .across = {-1500, 1280}, .height = {-1600, 960}, .kind = Carrier, .z = 720},
        // Boss 18: entrance and the ten legs; hovers at 180 and 150; the
        // ending's figure; a debris shot.
        With(BossCase(12, 0, Runs), [](EntryCase& c) { c.depth = {44, BossDepth}; c.phases = {1}; c.hitModes = {0}; }),
        {.pattern = 12, .step = 40, .end = Removed, .depth = {ViewDepth, 720}, .across = {1280, 1280}, .endDepth = ViewDepth, .stillAtEnd = 239, .kind = ObjectKind::SmallEnemyA, .z = 720},
        With(BossCase(12, 50, Parked), [](EntryCase& c) { c.y = -2160; c.z = 200; c.depth = {180, 200}; c.endDepth = 180; }),
        With(BossCase(12, 60, Runs), [](EntryCase& c) { c.z = 180; c.depth = {180, 200}; }),
        With(BossCase(12, 70, Parked), [](EntryCase& c) { c.y = -2160; c.z = 200; c.depth = {150, 200}; c.endDepth = 150; }),
        {.pattern = 12, .step = 90, .end = Removed, .depth = {ViewDepth, 200}, .across = {640, 1280}, .height = {960, 1920},
         .endDepth = ViewDepth, .stillAtEnd = 119, .kind = Shot, .z = 200, .velZ = -4, .anchorX = 640, .anchorY = 1920,
         .anchorZ = ViewDepth, .sound = SoundId::DebrisRelease},
        // Popping shooters: three shots at depth 100, then off to the far limit.
        {.pattern = 13, .step = 0, .end = Removed, .shots = {3, 3}, .depth = {96, FarDepthLimit}, .across = {-2600, 1300}},
        {.pattern = 13, .step = 20, .end = Removed, .shots = {3, 3}, .depth = {96, FarDepthLimit}, .across = {-2600, 1300}},
        {.pattern = 13, .step = 40, .end = Removed, .shots = {3, 3}, .depth = {96, FarDepthLimit}, .across = {1280, 5200}},
        {.pattern = 13, .step = 60, .end = Removed, .shots = {3, 3}, .depth = {96, FarDepthLimit}, .across = {1280, 5200}},
        // Boss 17 and its decoys; stage 17's entrance holds at depth 160.
        With(BossCase(14, 0, Runs), [](EntryCase& c) { c.depth = {44, BossDepth}; c.phases = {1}; c.hitModes = {0}; }),
        {.pattern = 14, .step = 50, .end = Removed, .depth = {720, 720}, .across = {1280, 5000}, .height = {960, 960}, .kind = ObjectKind::SmallEnemyA, .z = 720},
        {.pattern = 14, .step = 55, .end = Removed, .depth = {720, 720}, .across = {1280, 5000}, .height = {960, 3200}, .kind = ObjectKind::SmallEnemyA, .z = 720},
        {.pattern = 14, .step = 60, .end = Removed, .depth = {720, 720}, .across = {-2400, 1280}, .height = {960, 960}, .kind = ObjectKind::SmallEnemyA, .z = 720},
        {.pattern = 14, .step = 65, .end = Removed, .depth = {720, 720}, .across = {-2400, 1280}, .height = {960, 3200}, .kind = ObjectKind::SmallEnemyA, .z = 720},
        With(BossCase(14, 80, Parked), [](EntryCase& c) { c.z = FarDepthLimit; c.depth = {160, FarDepthLimit}; c.across = {1280, 1280}; c.height = {960, 960}; c.endDepth = 160; c.phases = {51}; c.hitModes = {0}; }),
        // Boss 15's cross; the background picture slides down and stays.
        With(BossCase(15, 0, Runs), [](EntryCase& c) { c.depth = {44, BossDepth}; c.phases = {1}; c.hitModes = {0}; }),
        {.pattern = 15, .step = 90, .end = Parked, .depth = {0, 0}, .across = {1280, 1280}, .height = {960, 2080}, .kind = ObjectKind::VanishingPointSprite, .z = 0},
        // Boss 16: the two entrances hold; the attacks' X.
        With(BossCase(16, 0, Parked), [](EntryCase& c) { c.x = 20480; c.z = FarDepthLimit; c.depth = {144, FarDepthLimit}; c.across = {1000, 20480}; c.endDepth = 145; c.phases = {50}; }),
        With(BossCase(16, 10, Parked), [](EntryCase& c) { c.depth = {44, BossDepth}; c.across = {1270, 1290}; c.endDepth = 45; c.phases = {40}; }),
        With(BossCase(16, 20, Runs), [](EntryCase& c) { c.z = 45; c.depth = {45, 201}; c.phases = {1}; c.hitModes = {0}; }),
        // Boss 14's triangles; its markers drift and fade.
        With(BossCase(17, 0, Runs), [](EntryCase& c) { c.depth = {44, BossDepth}; c.phases = {1}; c.hitModes = {0}; }),
        {.pattern = 17, .step = 90, .end = Removed, .depth = {ViewDepth, ViewDepth}, .across = {1280, 1840}, .height = {960, 960}, .kind = ObjectKind::Boss14Marker, .z = ViewDepth},
        {.pattern = 17, .step = 95, .end = Removed, .depth = {ViewDepth, ViewDepth}, .across = {720, 1280}, .height = {960, 960}, .kind = ObjectKind::Boss14Marker, .z = ViewDepth},
        // Boss 12's first form weaves in and keeps between depths 60 and 180.
        With(BossCase(18, 0, Runs), [](EntryCase& c) { c.z = SpawnDepth; c.depth = {60, SpawnDepth}; c.across = {-1100, 3600}; c.height = {600, 1300}; }),
        // Boss 12's arcs; boss 7 in stage 14 comes out to depth 150; a grid
        // shot stops at 150, goes to its aim point and comes on.
        With(BossCase(19, 0, Runs), [](EntryCase& c) { c.depth = {44, BossDepth}; c.phases = {1}; c.hitModes = {0}; }),
        With(BossCase(19, 50, Parked), [](EntryCase& c) { c.x = 2560; c.z = ViewDepth - 1; c.depth = {39, 152}; c.across = {1200, 2560}; c.height = {-100, 960}; c.phases = {10}; c.hitModes = {0}; }),
        {.pattern = 19, .step = 90, .end = Removed, .depth = {0, 720}, .across = {1280, 1440}, .height = {480, 960},
         .kind = Shot, .z = 720, .velZ = -4, .anchorX = 1440, .anchorY = 480, .anchorZ = 150},
        // Boss 11's divers leap out of the ground between depths 250 and 780.
        With(BossCase(20, 0, Runs), [](EntryCase& c) { c.y = 2920; c.z = 300; c.depth = {250, 780}; c.across = {-9000, 10000}; c.height = {-4000, 9000}; }),
        With(BossCase(21, 0, Runs), [](EntryCase& c) { c.depth = {44, BossDepth}; c.phases = {1}; c.hitModes = {0}; }),
        // Swooping shooters: six shots, gone at the eye.
        {.pattern = 22, .step = 0, .end = Removed, .shots = {6, 6}, .across = {-26320, 6700}, .height = {-3600, 1920}, .kind = ObjectKind::SmallEnemyG, .x = -26320, .y = 1920},
        {.pattern = 22, .step = 30, .end = Removed, .shots = {6, 6}, .across = {-4200, 28880}, .height = {-3600, 1920}, .kind = ObjectKind::SmallEnemyG, .x = 28880, .y = 1920},
        // Boss 9's pausing shots: at depth 100 a drift up (blocks 10-40) or
        // down (50-80), then on the player plane a slide left or right.
        {.pattern = 23, .step = 10, .end = Removed, .depth = {ViewDepth, 200}, .across = {-1700, 1280}, .height = {-400, 960}, .endDepth = ViewDepth, .kind = Shot, .z = 200, .velZ = -4},
        {.pattern = 23, .step = 20, .end = Removed, .depth = {ViewDepth, 200}, .across = {-1700, 1280}, .height = {-120, 960}, .endDepth = ViewDepth, .kind = Shot, .z = 200, .velZ = -4},
        {.pattern = 23, .step = 30, .end = Removed, .depth = {ViewDepth, 200}, .across = {-1700, 1280}, .height = {120, 960}, .endDepth = ViewDepth, .kind = Shot, .z = 200, .velZ = -4},
        {.pattern = 23, .step = 40, .end = Removed, .depth = {ViewDepth, 200}, .across = {-1700, 1280}, .height = {360, 960}, .endDepth = ViewDepth, .kind = Shot, .z = 200, .velZ = -4},
        {.pattern = 23, .step = 50, .end = Removed, .depth = {ViewDepth, 200}, .across = {1280, 4200}, .height = {960, 2300}, .endDepth = ViewDepth, .kind = Shot, .z = 200, .velZ = -4},
        {.pattern = 23, .step = 60, .end = Removed, .depth = {ViewDepth, 200}, .across = {1280, 4200}, .height = {960, 2040}, .endDepth = ViewDepth, .kind = Shot, .z = 200, .velZ = -4},
        {.pattern = 23, .step = 70, .end = Removed, .depth = {ViewDepth, 200}, .across = {1280, 4200}, .height = {960, 1800}, .endDepth = ViewDepth, .kind = Shot, .z = 200, .velZ = -4},
        {.pattern = 23, .step = 80, .end = Removed, .depth = {ViewDepth, 200}, .across = {1280, 4200}, .height = {960, 1560}, .endDepth = ViewDepth, .kind = Shot, .z = 200, .velZ = -4},
        // Boss 7's shots fly on past an edge, then turn at the player.
        {.pattern = 23, .step = 90, .end = Removed, .depth = {0, 400}, .across = {900, 5400}, .kind = Shot, .z = 400, .velZ = -2, .angle = 90, .speed = 100},
        {.pattern = 23, .step = 95, .end = Removed, .depth = {0, 400}, .across = {-2900, 1700}, .kind = Shot, .z = 400, .velZ = -2, .angle = 270, .speed = 100},
        // Risers.
        {.pattern = 24, .step = 0, .end = Removed, .shots = {2, 2}, .depth = {0, 640}, .across = {1200, 1300}, .z = 10},
        {.pattern = 24, .step = 20, .end = Removed, .shots = {2, 2}, .across = {1200, 1300}, .height = {-2500, 2200}, .kind = ObjectKind::SmallEnemyE},
        {.pattern = 24, .step = 40, .end = Removed, .shots = {2, 2}, .across = {-1100, 6700}, .height = {900, 1920}, .kind = ObjectKind::SmallEnemyG},
        // Boss 13: stage 15's sway at depth 160; the entrance and the turns;
        // the dashes.
        With(BossCase(25, 0, Runs), [](EntryCase& c) { c.z = SpawnDepth - 40; c.depth = {160, SpawnDepth - 40}; c.height = {960, 960}; }),
        With(BossCase(25, 10, Runs), [](EntryCase& c) { c.depth = {44, BossDepth}; c.phases = {10}; c.hitModes = {0}; }),
        With(BossCase(25, 30, Runs), [](EntryCase& c) { c.y = -480; c.z = 200; c.depth = {130, 200}; c.across = {-16000, 20000}; c.height = {-6000, 4000}; }),
        // Boss 10: the arcs; the dashes, which run on into pattern 25's.
        With(BossCase(26, 0, Runs), [](EntryCase& c) { c.depth = {44, BossDepth}; c.phases = {1}; c.hitModes = {0}; }),
        With(BossCase(26, 30, Runs), [](EntryCase& c) { c.depth = {100, BossDepth}; c.across = {-16000, 20000}; c.height = {-6000, 4000}; c.hitModes = {0}; }),
        // Boss 10's first form: figures of eight between depths 60 and 300.
        With(BossCase(27, 0, Runs), [](EntryCase& c) { c.z = SpawnDepth; c.depth = {60, SpawnDepth}; c.across = {-200, 2800}; c.height = {-1300, 3200}; }),
        // Fading debris is gone after 40 ticks.
        {.pattern = 28, .step = 0, .end = Removed, .across = {1280, 2400}, .height = {-200, 960}, .kind = ObjectKind::FollowerEnemy},
        {.pattern = 28, .step = 10, .end = Removed, .across = {1280, 2400}, .height = {-200, 960}, .kind = ObjectKind::FollowerEnemy},
        {.pattern = 28, .step = 20, .end = Removed, .across = {200, 1280}, .height = {-200, 960}, .kind = ObjectKind::FollowerEnemy},
        {.pattern = 28, .step = 30, .end = Removed, .across = {200, 1280}, .height = {-200, 960}, .kind = ObjectKind::FollowerEnemy},
        {.pattern = 28, .step = 40, .end = Removed, .across = {1280, 1280}, .height = {960, 960}, .kind = ObjectKind::FollowerEnemy},
        {.pattern = 28, .step = 90, .end = Removed, .across = {1280, 1280}, .height = {960, 960}, .kind = ObjectKind::FollowerEnemy},
        // The sweeping carrier: six sweeps of six shots, open to shots only
        // while it sweeps.
        {.pattern = 29, .step = 0, .end = Removed, .shots = {36, 36}, .depth = {48, SpawnDepth}, .across = {-1700, 4000}, .height = {0, 1920},
         .hitModes = {0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2}, .kind = ObjectKind::CarrierEnemy, .hitMode = 2},
        // Boss 9 zig-zags across the screen at depth 200 to 290.
        With(BossCase(30, 0, Runs), [](EntryCase& c) { c.depth = {44, BossDepth}; c.across = {-5200, 8000}; c.height = {-1000, 2400}; c.phases = {1}; c.hitModes = {0}; }),
        // The spiral shooter's 44 shots.
        {.pattern = 31, .step = 0, .end = Removed, .shots = {44, 44}, .depth = {160, SpawnDepth}, .across = {1280, 1280}, .height = {960, 960}, .kind = ObjectKind::CarrierEnemy},
        // A warp-in's three shots; a falling obstacle.
        {.pattern = 32, .step = 0, .end = Removed, .shots = {3, 3}, .depth = {0, 200}, .across = {1280, 1280}, .z = 200},
        {.pattern = 32, .step = 90, .end = Removed, .depth = {0, SpawnDepth}, .across = {1280, 1280}, .height = {-34600, 2000}, .kind = Shot, .y = -34600},
        // Overtaking shooters from near the eye: three shots each.
        {.pattern = 33, .step = 0, .end = Removed, .shots = {3, 3}, .depth = {5, FarDepthLimit}, .across = {INT_MIN, 1280}, .height = {INT_MIN, 960}, .z = 5},
        {.pattern = 33, .step = 10, .end = Removed, .shots = {3, 3}, .depth = {5, FarDepthLimit}, .across = {1280, INT_MAX}, .height = {INT_MIN, 960}, .z = 5},
        {.pattern = 33, .step = 20, .end = Removed, .shots = {3, 3}, .depth = {5, FarDepthLimit}, .across = {1280, INT_MAX}, .height = {960, INT_MAX}, .z = 5},
        {.pattern = 33, .step = 30, .end = Removed, .shots = {3, 3}, .depth = {5, FarDepthLimit}, .across = {INT_MIN, 1280}, .height = {960, INT_MAX}, .z = 5},
        // Circlers: blocks 0 and 10 fire nothing; 20 and 30 by their fire timer.
        {.pattern = 34, .step = 0, .end = Removed, .across = {-1000, 3700}, .height = {-3200, 1600}, .kind = ObjectKind::SmallEnemyE},
        {.pattern = 34, .step = 10, .end = Removed, .across = {-1100, 3600}, .height = {-3200, 1600}, .kind = ObjectKind::SmallEnemyE},
        {.pattern = 34, .step = 20, .end = Removed, .shots = {3, 3}, .depth = {5, 725}, .across = {-1600, 4200}, .height = {-4800, 1600}, .kind = ObjectKind::SmallEnemyE, .y = 1600, .z = 5},
        {.pattern = 34, .step = 30, .end = Removed, .shots = {3, 3}, .depth = {5, 725}, .across = {-1700, 4100}, .height = {-4800, 1600}, .kind = ObjectKind::SmallEnemyE, .y = 1600, .z = 5},
        // Box patrols: timed fire while they go round, none once they leave.
        {.pattern = 35, .step = 0, .end = Removed, .shots = {4, 6}, .depth = {136, FarDepthLimit}, .across = {-1900, 5100}, .height = {-40000, 1700}, .kind = ObjectKind::SmallEnemyE, .fireTimer = 60},
        {.pattern = 35, .step = 12, .end = Removed, .shots = {4, 6}, .depth = {136, FarDepthLimit}, .across = {-1900, 5100}, .height = {-40000, 1700}, .kind = ObjectKind::SmallEnemyE, .fireTimer = 60},
        {.pattern = 35, .step = 24, .end = Removed, .shots = {4, 6}, .depth = {136, FarDepthLimit}, .across = {-1900, 5100}, .height = {-40000, 1700}, .kind = ObjectKind::SmallEnemyE, .fireTimer = 60},
        {.pattern = 35, .step = 36, .end = Removed, .shots = {4, 6}, .depth = {136, FarDepthLimit}, .across = {-1900, 5100}, .height = {-40000, 1700}, .kind = ObjectKind::SmallEnemyE, .fireTimer = 60},
        {.pattern = 35, .step = 48, .end = Removed, .shots = {4, 6}, .depth = {136, FarDepthLimit}, .across = {-1900, 5100}, .height = {-40000, 1700}, .kind = ObjectKind::SmallEnemyE, .fireTimer = 60},
        {.pattern = 35, .step = 60, .end = Removed, .shots = {4, 6}, .depth = {136, FarDepthLimit}, .across = {-1900, 5100}, .height = {-40000, 1700}, .kind = ObjectKind::SmallEnemyE, .fireTimer = 60},
        {.pattern = 35, .step = 72, .end = Removed, .shots = {4, 6}, .depth = {136, FarDepthLimit}, .across = {-1900, 5100}, .height = {-40000, 1700}, .kind = ObjectKind::SmallEnemyE, .fireTimer = 60},
        {.pattern = 35, .step = 84, .end = Removed, .shots = {4, 6}, .depth = {136, FarDepthLimit}, .across = {-1900, 5100}, .height = {-40000, 1700}, .kind = ObjectKind::SmallEnemyE, .fireTimer = 60},
        // Boss 8's first form: three passes, open in front of the player at
        // depth 100, then off beyond the spawn depth.
        With(BossCase(36, 0, Removed), [](EntryCase& c) { c.kind = ObjectKind::SmallEnemyA; c.depth = {100, 802}; c.across = {-18500, 12100}; c.height = {-9900, 1000}; c.endDepth = 802; c.phases = {1, 0, 1, 0, 1, 2}; c.hitModes = {0, 2, 0, 2, 0, 2}; }),
        // Boss 8's dashes stay on the screen.
        With(BossCase(37, 0, Runs), [](EntryCase& c) { c.z = 200; c.depth = {200, 200}; c.across = {-1500, 4100}; c.height = {-600, 1500}; }),
        // Ring-burst shots fly out at 80 from depth 100.
        {.pattern = 38, .step = 0, .end = Removed, .across = {1280, 1280}, .height = {INT_MIN, 960}, .kind = Shot, .z = 200, .velZ = -4},
        {.pattern = 38, .step = 10, .end = Removed, .across = {1280, INT_MAX}, .height = {960, 960}, .kind = Shot, .z = 200, .velZ = -4},
        {.pattern = 38, .step = 20, .end = Removed, .across = {1280, 1280}, .height = {960, INT_MAX}, .kind = Shot, .z = 200, .velZ = -4},
        {.pattern = 38, .step = 30, .end = Removed, .across = {INT_MIN, 1280}, .height = {960, 960}, .kind = Shot, .z = 200, .velZ = -4},
        // Boss 8: the entrance and circles; the withdrawal to 780; the return
        // with phase 6; into the dashes.
        With(BossCase(39, 0, Runs), [](EntryCase& c) { c.depth = {44, BossDepth}; c.phases = {1}; c.hitModes = {0}; }),
        With(BossCase(39, 20, Runs), [](EntryCase& c) { c.z = 200; c.hitMode = 0; c.depth = {60, 780}; c.hitModes = {2}; }),
        With(BossCase(39, 30, Runs), [](EntryCase& c) { c.z = 780; c.depth = {44, 780}; c.phases = {6}; c.hitModes = {0}; }),
        With(BossCase(39, 50, Runs), [](EntryCase& c) { c.z = 200; c.hitMode = 0; c.depth = {100, 200}; c.hitModes = {2, 0}; }),
    };
    return cases;
}

std::vector<int> ValuesTaken(const ScriptRunResult& run, const char* word)
{
    std::vector<int> values;
    for (const ScriptRunChange& change : run.changes) {
        if (std::string(change.word) == word) {
            values.push_back(change.to);
        }
    }
    return values;
}

TEST_F(ScriptRunTest, EveryEntryOfPatterns0To39KeepsToItsRoute)
{
    for (const EntryCase& c : Cases()) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " from step " << c.step);
        const bool centred = c.kind == BossKind;
        const ScriptRunResult run = RunScript({.kind = c.kind, .pattern = c.pattern, .firstStep = c.step, .x = c.x,
                                               .y = c.y, .z = c.z, .hitShape = centred ? 1 : 0, .velZ = c.velZ,
                                               .angle = c.angle, .speed = c.speed, .hitMode = c.hitMode,
                                               .anchorX = c.anchorX, .anchorY = c.anchorY, .anchorZ = c.anchorZ,
                                               .fireTimer = c.fireTimer});
        ASSERT_FALSE(run.path.empty());
        for (GameObject& object : ObjectPool) {
            object.kind = ObjectKind::FreeSlot;   // the shots, for the next run
        }

        EXPECT_EQ(std::string(ScriptRunEndName(run.end)), ScriptRunEndName(c.end)) << "after " << run.ticks << " ticks";
        EXPECT_GE(run.ShotCount(), c.shots.low);
        EXPECT_LE(run.ShotCount(), c.shots.high);
        EXPECT_GE(run.MinZ(), c.depth.low);
        EXPECT_LE(run.MaxZ(), c.depth.high);
        EXPECT_GE(run.MinX(), c.across.low);
        EXPECT_LE(run.MaxX(), c.across.high);
        EXPECT_GE(run.MinY(), c.height.low);
        EXPECT_LE(run.MaxY(), c.height.high);
        EXPECT_EQ(ValuesTaken(run, "phase"), c.phases);
        EXPECT_EQ(ValuesTaken(run, "hitMode"), c.hitModes);
        if (c.endDepth != INT_MIN) {
            EXPECT_EQ(run.End().z, c.endDepth);
        }
        EXPECT_GE(run.stillTicks, c.stillAtEnd);
        if (c.sound != INT_MIN) {
            EXPECT_TRUE(std::any_of(run.sounds.begin(), run.sounds.end(),
                                    [&](const ScriptRunSound& s) { return s.soundId == c.sound; }))
                << "sound " << c.sound;
        }
    }
}

}  // namespace
