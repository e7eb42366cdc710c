// Runs of patterns 40 to 79 from every entry block through the update walk:
// how each run ends, the shots it fires, the depths and the area it keeps to,
// the phases and hit modes it sets, and where it holds.
#include "scripts/script_runner.h"

#include <climits>
#include <vector>

#include "objects/scroll_state.h"

namespace {

constexpr int Any = INT_MIN;   // a field the case does not check

struct Range {
    int low = INT_MIN;
    int high = INT_MAX;
};

struct EntryCase {
    int pattern;
    int step;
    int x = 1280;          // start (top-left of a 64 x 48 sprite)
    int y = 960;
    int z = SpawnDepth;
    ScriptRunEnd end;
    Range shots{0, 0};
    Range depth{0, FarDepthLimit};   // every depth of the path
    Range across{};                  // every x of the path
    Range height{};                  // every y of the path
    int holdDepth = Any;             // the depth it is parked at
    std::vector<int> phases{};       // the values the phase took, in order
    std::vector<int> hitModes{};     // the values the hit mode took, in order
    int sound = Any;                 // an effect the row names
    int shiftX = Any;                // end x - start x
    int shiftY = Any;
    Range lastX{};                   // the x and y of the last point
    Range lastY{};
    int velZ = 0;                    // motion given by its creator
    int speed = 0;
    int anchorX = 0, anchorY = 0, anchorZ = 0;
    int kind = ObjectKind::SmallEnemyD;
    int forwardSpeed = 0;            // the ground scroll, for kinds that ride on it
};

constexpr auto Removed = ScriptRunEnd::Removed;
constexpr auto Parked = ScriptRunEnd::Parked;      // stands still with no step due
constexpr auto Runs = ScriptRunEnd::TickLimit;     // moves on for ever

// A scripted kind with no code of its own that is not held above the ground
// line: it stands in for the bosses, their parts and shots, and the mounts, and
// starts as they do with shots bouncing off (hit mode 2).
constexpr int Boss = ObjectKind::Boss3Pod;

// Where the stage events and bosses put the objects of each entry.
constexpr int Ground = 1920 - 48;       // a 64 x 48 sprite standing on the ground line
constexpr int FarLeft = -26320;         // the walkers' starts beyond the screen edges
constexpr int FarRight = 28880;

const EntryCase Cases[] = {
    // Out from the eye to a lower corner, a climb with shots, away.
    {.pattern = 40, .step = 0, .x = 2400, .y = 400, .z = 0, .end = Removed, .shots = {3, 3}, .lastX = {INT_MIN, 0},
     .lastY = {INT_MIN, 960}},
    {.pattern = 40, .step = 20, .x = 160, .y = 400, .z = 0, .end = Removed, .shots = {3, 3}, .lastX = {2560, INT_MAX},
     .lastY = {INT_MIN, 960}},
    {.pattern = 40, .step = 40, .x = 2400, .y = 400, .z = 0, .end = Removed, .shots = {6, 6}, .lastX = {INT_MIN, 0},
     .lastY = {INT_MIN, 960}},
    {.pattern = 40, .step = 60, .x = 160, .y = 400, .z = 0, .end = Removed, .shots = {6, 6}, .lastX = {2560, INT_MAX},
     .lastY = {INT_MIN, 960}},
    // In to depth 160, a bend with two shots, away.
    {.pattern = 41, .step = 0, .end = Removed, .shots = {2, 2}, .depth = {160, FarDepthLimit}, .lastX = {INT_MIN, 0},
     .lastY = {INT_MIN, 960}},
    {.pattern = 41, .step = 20, .end = Removed, .shots = {2, 2}, .depth = {160, FarDepthLimit},
     .lastX = {2560, INT_MAX}, .lastY = {INT_MIN, 960}},
    {.pattern = 41, .step = 40, .end = Removed, .shots = {2, 2}, .depth = {160, FarDepthLimit}, .lastX = {INT_MIN, 0},
     .lastY = {INT_MIN, 960}},
    {.pattern = 41, .step = 60, .end = Removed, .shots = {2, 2}, .depth = {160, FarDepthLimit},
     .lastX = {2560, INT_MAX}, .lastY = {INT_MIN, 960}},
    // The repeat spawner's twelve entries: the hand-over, then three shots.
    {.pattern = 42, .step = 0, .z = 200, .end = Removed, .shots = {3, 3}, .depth = {200, FarDepthLimit}, .phases = {2}},
    {.pattern = 42, .step = 3, .z = 200, .end = Removed, .shots = {3, 3}, .depth = {200, FarDepthLimit}, .phases = {2}},
    {.pattern = 42, .step = 6, .z = 200, .end = Removed, .shots = {3, 3}, .depth = {200, FarDepthLimit}, .phases = {2}},
    {.pattern = 42, .step = 9, .z = 200, .end = Removed, .shots = {3, 3}, .depth = {200, FarDepthLimit}, .phases = {2}},
    {.pattern = 42, .step = 12, .z = 200, .end = Removed, .shots = {3, 3}, .depth = {200, FarDepthLimit},
     .phases = {2}},
    {.pattern = 42, .step = 15, .z = 200, .end = Removed, .shots = {3, 3}, .depth = {200, FarDepthLimit},
     .phases = {2}},
    {.pattern = 42, .step = 20, .z = 200, .end = Removed, .shots = {3, 3}, .depth = {200, FarDepthLimit},
     .phases = {2}},
    {.pattern = 42, .step = 23, .z = 200, .end = Removed, .shots = {3, 3}, .depth = {200, FarDepthLimit},
     .phases = {2}},
    {.pattern = 42, .step = 26, .z = 200, .end = Removed, .shots = {3, 3}, .depth = {200, FarDepthLimit},
     .phases = {2}},
    {.pattern = 42, .step = 29, .z = 200, .end = Removed, .shots = {3, 3}, .depth = {200, FarDepthLimit},
     .phases = {2}},
    {.pattern = 42, .step = 32, .z = 200, .end = Removed, .shots = {3, 3}, .depth = {200, FarDepthLimit},
     .phases = {2}},
    {.pattern = 42, .step = 35, .z = 200, .end = Removed, .shots = {3, 3}, .depth = {200, FarDepthLimit},
     .phases = {2}},
    // Boss 7: the entrance and hold; the sway; the return to depth 202; the
    // dashes from the player plane back to depth 200.
    {.pattern = 43, .step = 0, .z = SpawnDepth - 80, .end = Parked, .depth = {44, SpawnDepth - 80}, .holdDepth = 200,
     .phases = {1}, .hitModes = {1}, .kind = Boss},
    {.pattern = 43, .step = 20, .y = -800, .z = 200, .end = Runs, .depth = {200, 200}, .across = {1280, 1280},
     .height = {-800, -800 + 1600}, .kind = Boss},
    {.pattern = 43, .step = 23, .y = -800, .z = 200, .end = Runs, .depth = {200, 204}, .hitModes = {0}, .kind = Boss},
    {.pattern = 43, .step = 40, .z = 200, .end = Runs, .depth = {ViewDepth, 200}, .phases = {4}, .hitModes = {0, 1},
     .sound = SoundId::Boss7Swing, .velZ = -8, .kind = Boss},
    {.pattern = 43, .step = 55, .z = 200, .end = Runs, .depth = {ViewDepth, 200}, .phases = {4}, .hitModes = {0, 1},
     .sound = SoundId::Boss7Swing, .velZ = -8, .kind = Boss},
    {.pattern = 43, .step = 70, .z = 200, .end = Runs, .depth = {ViewDepth, 200}, .phases = {4}, .hitModes = {0, 1},
     .sound = SoundId::Boss7Swing, .velZ = -8, .kind = Boss},
    {.pattern = 43, .step = 85, .z = 200, .end = Runs, .depth = {ViewDepth, 200}, .phases = {4}, .hitModes = {0, 1},
     .sound = SoundId::Boss7Swing, .velZ = -8, .kind = Boss},
    // Boss 6's satellites: in to depth 100, vulnerable, a rest, up and away.
    {.pattern = 44, .step = 0, .z = 200, .end = Removed, .depth = {96, 200}, .hitModes = {0}, .kind = Boss},
    {.pattern = 44, .step = 5, .z = 200, .end = Removed, .depth = {96, 200}, .hitModes = {0}, .kind = Boss},
    {.pattern = 44, .step = 10, .z = 200, .end = Removed, .depth = {96, 200}, .hitModes = {0}, .kind = Boss},
    {.pattern = 44, .step = 15, .z = 200, .end = Removed, .depth = {96, 200}, .hitModes = {0}, .kind = Boss},
    {.pattern = 44, .step = 20, .z = 200, .end = Removed, .depth = {96, 200}, .hitModes = {0}, .kind = Boss},
    {.pattern = 44, .step = 25, .z = 200, .end = Removed, .depth = {96, 200}, .hitModes = {0}, .kind = Boss},
    {.pattern = 44, .step = 30, .z = 200, .end = Removed, .depth = {96, 200}, .hitModes = {0}, .kind = Boss},
    {.pattern = 44, .step = 35, .z = 200, .end = Removed, .depth = {96, 200}, .hitModes = {0}, .kind = Boss},
    {.pattern = 44, .step = 40, .z = 200, .end = Removed, .depth = {96, 200}, .hitModes = {0}, .kind = Boss},
    // Boss 6: the entrance and hold; the star of swings.
    {.pattern = 45, .step = 0, .y = 0, .end = Parked, .depth = {44, SpawnDepth}, .holdDepth = 200, .phases = {2},
     .hitModes = {0}, .kind = Boss},
    {.pattern = 45, .step = 20, .z = 200, .end = Runs, .depth = {200, 200}, .across = {1280 - 6000, 1280 + 6000},
     .height = {960 - 6000, 960 + 6000}, .kind = Boss},
    // Boss 6's first form: opens at depth 80 and circles between 80 and 280.
    {.pattern = 46, .step = 0, .z = SpawnDepth - 80, .end = Runs, .depth = {80, SpawnDepth - 80}, .phases = {1},
     .hitModes = {0}, .kind = Boss},
    // Boss 6's visits, and its flight after a defeat.
    {.pattern = 47, .step = 0, .end = Removed, .depth = {160, FarDepthLimit}, .phases = {10, 99}, .hitModes = {0},
     .kind = Boss},
    {.pattern = 47, .step = 40, .end = Removed, .depth = {160, FarDepthLimit}, .phases = {20, 99}, .hitModes = {0},
     .kind = Boss},
    {.pattern = 47, .step = 90, .z = 160, .end = Removed, .depth = {160, FarDepthLimit}, .kind = Boss},
    // Turned about at depth 120.
    {.pattern = 48, .step = 0, .end = Removed, .shots = {1, 1}, .depth = {120, FarDepthLimit}},
    // The mount and the vehicles come to rest on the player plane; sent
    // away, they leave past the far limit.
    {.pattern = 49, .step = 0, .end = Parked, .depth = {ViewDepth, SpawnDepth}, .holdDepth = ViewDepth, .phases = {1},
     .kind = Boss},
    {.pattern = 49, .step = 60, .y = 1632 - 24, .end = Parked, .depth = {ViewDepth, SpawnDepth}, .holdDepth = ViewDepth,
     .phases = {1}, .kind = Boss},
    {.pattern = 49, .step = 70, .y = 1632 - 24, .end = Parked, .depth = {ViewDepth, SpawnDepth}, .holdDepth = ViewDepth,
     .phases = {50}, .kind = Boss},
    {.pattern = 49, .step = 50, .z = ViewDepth, .end = Removed, .depth = {ViewDepth, FarDepthLimit}, .kind = Boss},
    {.pattern = 49, .step = 80, .z = ViewDepth, .end = Removed, .depth = {ViewDepth, FarDepthLimit}, .kind = Boss},
    {.pattern = 49, .step = 90, .z = ViewDepth, .end = Removed, .depth = {ViewDepth, FarDepthLimit}, .kind = Boss},
    // Post riders ride in on the ground scroll and slide at 32 per tick.
    {.pattern = 50, .step = 0, .end = Removed, .shiftX = 32 * 42, .kind = ObjectKind::PostRider, .forwardSpeed = 4},
    {.pattern = 50, .step = 10, .end = Removed, .shiftX = -32 * 42, .kind = ObjectKind::PostRider, .forwardSpeed = 4},
    {.pattern = 50, .step = 20, .end = Removed, .shiftX = 0, .kind = ObjectKind::PostRider, .forwardSpeed = 4},
    {.pattern = 50, .step = 30, .end = Removed, .sound = SoundId::RiderLaunch, .shiftX = 32 * 29,
     .kind = ObjectKind::PostRider, .forwardSpeed = 4},
    {.pattern = 50, .step = 40, .end = Removed, .sound = SoundId::RiderLaunch, .shiftX = -32 * 29,
     .kind = ObjectKind::PostRider, .forwardSpeed = 4},
    {.pattern = 50, .step = 50, .end = Removed, .sound = SoundId::RiderLaunch, .shiftX = 32 * 29,
     .kind = ObjectKind::PostRider, .forwardSpeed = 4},
    {.pattern = 50, .step = 60, .end = Removed, .sound = SoundId::RiderLaunch, .shiftX = -32 * 29,
     .kind = ObjectKind::PostRider, .forwardSpeed = 4},
    // A mine keeps turning; its trail copy stops dead; a rain drop rests on
    // depth 44 and fades out.
    {.pattern = 51, .step = 0, .x = 1280 - 4000, .y = 960 + 2000, .end = Removed, .lastX = {1280 - 800, 1280 + 800},
     .lastY = {960 - 800, 960 + 800}, .velZ = -4, .speed = 32, .kind = Boss},
    {.pattern = 51, .step = 10, .end = Removed, .depth = {SpawnDepth, SpawnDepth}, .shiftX = 0, .shiftY = 0,
     .kind = Boss},
    {.pattern = 51, .step = 50, .z = ViewDepth + 4, .end = Removed, .depth = {ViewDepth + 4, ViewDepth + 4},
     .shiftX = 0, .shiftY = 0, .kind = Boss},
    // Boss shots stop on the player plane and drift, or are placed at their
    // anchors, or side-step at depth 100 and fly on.
    {.pattern = 52, .step = 0, .z = 200, .end = Removed, .depth = {ViewDepth, 200}, .shiftX = 0, .shiftY = -20 * 180,
     .velZ = -8, .kind = Boss},
    {.pattern = 52, .step = 10, .z = 200, .end = Removed, .depth = {ViewDepth, 200}, .shiftX = -8 * 340, .shiftY = 0,
     .velZ = -8, .kind = Boss},
    {.pattern = 52, .step = 20, .z = 200, .end = Removed, .depth = {ViewDepth, 200}, .shiftX = -16 * 170, .shiftY = 0,
     .velZ = -8, .kind = Boss},
    {.pattern = 52, .step = 30, .z = 200, .end = Removed, .depth = {ViewDepth, 200}, .shiftX = 8 * 340, .shiftY = 0,
     .velZ = -8, .kind = Boss},
    {.pattern = 52, .step = 40, .z = 200, .end = Removed, .depth = {ViewDepth, 200}, .shiftX = 16 * 170, .shiftY = 0,
     .velZ = -8, .kind = Boss},
    {.pattern = 52, .step = 50, .z = 200, .end = Removed, .depth = {ViewDepth, 200}, .shiftX = 0, .shiftY = -8 * 250,
     .velZ = -8, .kind = Boss},
    {.pattern = 52, .step = 60, .z = 200, .end = Removed, .depth = {ViewDepth, 200}, .shiftX = 0, .shiftY = -16 * 140,
     .velZ = -8, .kind = Boss},
    {.pattern = 52, .step = 70, .z = 200, .end = Removed, .depth = {ViewDepth, 200}, .lastX = {500, 500},
     .lastY = {600, 600}, .velZ = -8, .anchorX = 500, .anchorY = 600, .anchorZ = ViewDepth, .kind = Boss},
    {.pattern = 52, .step = 80, .z = 300, .end = Removed, .depth = {0, 300}, .shiftX = 20 * 60, .shiftY = 0, .velZ = -4,
     .kind = Boss},
    {.pattern = 52, .step = 90, .z = 300, .end = Removed, .depth = {0, 300}, .shiftX = -20 * 60, .shiftY = 0,
     .velZ = -4, .kind = Boss},
    // Boss 5: the entrance and hold; the circle between depths 200 and 600.
    {.pattern = 53, .step = 0, .y = 0, .end = Parked, .depth = {44, SpawnDepth}, .holdDepth = 400, .phases = {2},
     .hitModes = {0}, .kind = Boss},
    {.pattern = 53, .step = 20, .z = 400, .end = Runs, .depth = {200, 600}, .kind = Boss},
    // The pendulum, started by nothing.
    {.pattern = 54, .step = 0, .end = Runs, .depth = {SpawnDepth - 564, SpawnDepth},
     .across = {1280 - 12000, 1280 + 12000}, .height = {960, 960}, .kind = Boss},
    {.pattern = 54, .step = 36, .end = Runs, .depth = {SpawnDepth - 592, SpawnDepth},
     .across = {1280 - 20000, 1280 + 20000}, .height = {960, 960}, .kind = Boss},
    // Through the player plane to depth 20 (snapped there the tick after it
    // passed), and away with one shot.
    {.pattern = 55, .step = 0, .end = Removed, .shots = {1, 1}, .depth = {16, FarDepthLimit}, .lastX = {0, 2560},
     .lastY = {INT_MIN, 0}},
    {.pattern = 55, .step = 20, .end = Removed, .shots = {1, 1}, .depth = {16, FarDepthLimit}, .lastX = {INT_MIN, 0},
     .lastY = {INT_MIN, 0}},
    {.pattern = 55, .step = 40, .end = Removed, .shots = {1, 1}, .depth = {16, FarDepthLimit}, .lastX = {2560, INT_MAX},
     .lastY = {INT_MIN, 0}},
    // Stage 5's carrier: four swings with three shots each.
    {.pattern = 56, .step = 0, .end = Removed, .shots = {12, 12}, .depth = {0, SpawnDepth}},
    // Sideways runs at depth 200.
    {.pattern = 57, .step = 0, .z = 200, .end = Removed, .shots = {1, 1}, .depth = {200, 200}},
    {.pattern = 57, .step = 20, .z = 200, .end = Removed, .shots = {1, 1}, .depth = {200, 200}},
    {.pattern = 57, .step = 40, .z = 200, .end = Removed, .shots = {1, 1}, .depth = {200, 200}},
    {.pattern = 57, .step = 60, .z = 200, .end = Removed, .shots = {1, 1}, .depth = {200, 200}},
    // The hatch, created with shots bouncing off, is shootable only while
    // open.
    {.pattern = 58, .step = 0, .end = Removed, .shots = {2, 2}, .depth = {96, FarDepthLimit}, .hitModes = {0, 2, 0, 2},
     .kind = Boss},
    {.pattern = 58, .step = 30, .end = Removed, .shots = {2, 2}, .depth = {96, FarDepthLimit}, .hitModes = {0, 2, 0, 2},
     .kind = Boss},
    {.pattern = 58, .step = 60, .end = Removed, .shots = {2, 2}, .depth = {96, FarDepthLimit}, .hitModes = {0, 2, 0, 2},
     .kind = Boss},
    // Boss 4's scatter shots: the depth profile from where each start joins
    // it, and a direction from the later starts.
    {.pattern = 59, .step = 0, .end = Removed, .depth = {0, SpawnDepth + 60}, .across = {1280, 1280}, .kind = Boss},
    {.pattern = 59, .step = 2, .end = Removed, .depth = {0, SpawnDepth + 20}, .across = {1280, 1280}, .kind = Boss},
    {.pattern = 59, .step = 8, .end = Removed, .depth = {0, SpawnDepth}, .across = {1280, 1280}, .kind = Boss},
    {.pattern = 59, .step = 10, .end = Removed, .across = {1280, 1280}, .height = {INT_MIN, 960}, .kind = Boss},
    {.pattern = 59, .step = 12, .end = Removed, .across = {1280, 1280}, .height = {INT_MIN, 960}, .kind = Boss},
    {.pattern = 59, .step = 18, .end = Removed, .height = {960, 960}, .kind = Boss},
    {.pattern = 59, .step = 72, .end = Removed, .across = {1280, 1280}, .height = {960, INT_MAX}, .kind = Boss},
    // Boss 4: the entrance and hold; the triangle from its corner.
    {.pattern = 60, .step = 0, .y = 0, .end = Parked, .depth = {44, SpawnDepth}, .holdDepth = 400, .phases = {1},
     .hitModes = {0}, .kind = Boss},
    {.pattern = 60, .step = 20, .y = -5600, .z = 400, .end = Runs, .depth = {400, 400},
     .across = {1280 - 7200, 1280 + 7200}, .height = {-5600, -5600 + 7200}, .kind = Boss},
    // Boss 15's first-form chains: the zigzags reach the player plane.
    {.pattern = 61, .step = 0, .end = Runs, .depth = {400, SpawnDepth}, .kind = Boss},
    {.pattern = 61, .step = 30, .end = Runs, .depth = {ViewDepth, SpawnDepth}, .kind = Boss},
    {.pattern = 61, .step = 60, .end = Runs, .depth = {ViewDepth, SpawnDepth}, .kind = Boss},
    // Ground walkers stay on the ground line and fire three shots at each of
    // their two stops (40 and 70 hop up to fire and come back down on the line).
    {.pattern = 62, .step = 0, .x = FarLeft, .y = Ground, .end = Removed, .shots = {6, 6}, .height = {Ground, Ground},
     .lastX = {1280, 2560}},
    {.pattern = 62, .step = 20, .x = FarRight, .y = Ground, .end = Removed, .shots = {6, 6}, .height = {Ground, Ground},
     .lastX = {-100, 1280}},
    {.pattern = 62, .step = 40, .x = FarLeft, .y = Ground, .end = Removed, .shots = {6, 6},
     .height = {Ground - 2000, Ground}, .lastX = {1280, 2560}},
    {.pattern = 62, .step = 70, .x = FarRight, .y = Ground, .end = Removed, .shots = {6, 6},
     .height = {Ground - 2000, Ground}, .lastX = {-100, 1280}},
    // The serpentine at depth 200.
    {.pattern = 63, .step = 0, .z = 200, .end = Removed, .shots = {1, 1}, .depth = {200, 200}},
    {.pattern = 63, .step = 20, .z = 200, .end = Removed, .shots = {1, 1}, .depth = {200, 200}},
    // Boss 3's pods circle for ever, firing once a bend; only the first turns
    // vulnerable.
    {.pattern = 64, .step = 0, .z = 44, .end = Runs, .shots = {50, 60}, .depth = {44, 144}, .hitModes = {0},
     .kind = Boss},
    {.pattern = 64, .step = 30, .z = 44, .end = Runs, .shots = {50, 60}, .depth = {44, 144}, .kind = Boss},
    {.pattern = 64, .step = 60, .z = 44, .end = Runs, .shots = {50, 60}, .depth = {44, 144}, .kind = Boss},
    // Boss 3: the sweeping entrance and hold; the pods' flight; the circle
    // in depth; the final stage's entrance.
    {.pattern = 65, .step = 0, .y = 0, .end = Parked, .depth = {44, SpawnDepth}, .holdDepth = 44, .phases = {1},
     .kind = Boss},
    {.pattern = 65, .step = 30, .z = 44, .end = Runs, .depth = {44, 144}, .kind = Boss},
    {.pattern = 65, .step = 60, .z = 44, .end = Runs, .depth = {44, 560}, .hitModes = {0}, .kind = Boss},
    {.pattern = 65, .step = 80, .y = 0, .end = Runs, .depth = {44, SpawnDepth}, .phases = {3}, .hitModes = {0},
     .kind = Boss},
    // Rushes at the player.
    {.pattern = 66, .step = 0, .end = Removed},
    {.pattern = 66, .step = 20, .end = Removed, .shots = {1, 1}},
    {.pattern = 66, .step = 40, .end = Removed, .shots = {1, 1}},
    {.pattern = 66, .step = 50, .end = Removed, .shots = {1, 1}},
    {.pattern = 67, .step = 0, .end = Removed, .shots = {1, 1}},
    {.pattern = 67, .step = 20, .end = Removed, .shots = {1, 1}},
    {.pattern = 67, .step = 40, .end = Removed, .shots = {1, 1}},
    // Boss 2: the entrance and hold; the circle at depth 200; the final
    // stage's entrance.
    {.pattern = 68, .step = 0, .y = 0, .end = Parked, .depth = {100, SpawnDepth}, .holdDepth = 100, .phases = {1},
     .hitModes = {0}, .kind = Boss},
    {.pattern = 68, .step = 8, .z = 100, .end = Runs, .depth = {100, 200}, .hitModes = {0}, .kind = Boss},
    {.pattern = 68, .step = 50, .y = 0, .end = Runs, .depth = {44, SpawnDepth}, .phases = {3}, .hitModes = {0},
     .kind = Boss},
    // In to depth 100, three shots, out past the far limit.
    {.pattern = 69, .step = 0, .end = Removed, .shots = {3, 3}, .depth = {96, FarDepthLimit}, .lastX = {INT_MIN, 1280},
     .lastY = {INT_MIN, 960}},
    {.pattern = 69, .step = 20, .end = Removed, .shots = {3, 3}, .depth = {96, FarDepthLimit}, .lastX = {INT_MIN, 1280},
     .lastY = {960, INT_MAX}},
    {.pattern = 69, .step = 40, .end = Removed, .shots = {3, 3}, .depth = {96, FarDepthLimit}, .lastX = {1280, INT_MAX},
     .lastY = {960, INT_MAX}},
    {.pattern = 69, .step = 60, .end = Removed, .shots = {3, 3}, .depth = {96, FarDepthLimit}, .lastX = {1280, INT_MAX},
     .lastY = {INT_MIN, 960}},
    // The carrier, and what is left of one, end on reaching the spawn depth.
    {.pattern = 70, .step = 0, .x = 2660, .y = 1870, .z = 1, .end = Removed, .shots = {12, 12},
     .depth = {1, SpawnDepth + 1}},
    {.pattern = 70, .step = 90, .z = 300, .end = Removed, .depth = {300, SpawnDepth}},
    // A slide or a rise at depth 200, three shots, a dive.
    {.pattern = 71, .step = 0, .z = 200, .end = Removed, .shots = {3, 3}, .depth = {0, 200}},
    {.pattern = 71, .step = 20, .z = 200, .end = Removed, .shots = {3, 3}, .depth = {0, 200}},
    {.pattern = 71, .step = 40, .z = 200, .end = Removed, .shots = {3, 3}, .depth = {0, 200}},
    {.pattern = 71, .step = 60, .z = 200, .end = Removed, .shots = {3, 3}, .depth = {0, 200}},
    // Out from the eye short of depth 400, one shot, back.
    {.pattern = 72, .step = 0, .x = -100, .y = 1870, .z = 1, .end = Removed, .shots = {1, 1}, .depth = {0, 399}},
    {.pattern = 72, .step = 20, .x = 2660, .y = 1870, .z = 1, .end = Removed, .shots = {1, 1}, .depth = {0, 399}},
    // Boss 1: the zigzag ends held by pattern 0 with phase 1; from 90 again.
    {.pattern = 73, .step = 0, .y = 0, .end = Parked, .depth = {100, SpawnDepth}, .holdDepth = 300, .phases = {1},
     .hitModes = {0}, .kind = Boss},
    {.pattern = 73, .step = 90, .z = 300, .end = Parked, .depth = {100, 600}, .holdDepth = 300, .phases = {1},
     .kind = Boss},
    // Out from the eye.
    {.pattern = 74, .step = 0, .x = -100, .y = 1870, .z = 1, .end = Removed, .shots = {2, 2}},
    {.pattern = 74, .step = 20, .x = 2660, .y = 1870, .z = 1, .end = Removed, .shots = {2, 2}},
    {.pattern = 74, .step = 40, .x = 2660, .y = 1870, .z = 1, .end = Removed, .shots = {1, 1}},
    {.pattern = 74, .step = 60, .x = -100, .y = 1870, .z = 1, .end = Removed, .shots = {1, 1}},
    // Darts.
    {.pattern = 75, .step = 0, .end = Removed, .shots = {1, 1}},
    {.pattern = 75, .step = 20, .end = Removed, .shots = {1, 1}},
    // In to depth 200 and three bends; the circle in the middle.
    {.pattern = 76, .step = 0, .y = -2000, .end = Removed, .shots = {2, 2}, .depth = {200, FarDepthLimit}},
    {.pattern = 76, .step = 20, .y = -2000, .end = Removed, .shots = {2, 2}, .depth = {200, FarDepthLimit}},
    {.pattern = 76, .step = 40, .x = 2400, .z = 160, .end = Removed, .shots = {4, 4}, .depth = {160, 160},
     .lastX = {INT_MIN, 0}},
    {.pattern = 76, .step = 60, .x = 160, .z = 200, .end = Removed, .shots = {4, 4}, .depth = {200, 200},
     .lastX = {2560, INT_MAX}},
    // Drops, heads for the bottom centre, climbs.
    {.pattern = 77, .step = 0, .y = -36480, .end = Removed, .shots = {2, 2}},
    {.pattern = 77, .step = 10, .z = 400, .end = Removed, .shots = {1, 1}},
    // Darts and a dive.
    {.pattern = 78, .step = 0, .end = Removed, .shots = {1, 1}},
    {.pattern = 78, .step = 20, .end = Removed, .shots = {1, 1}},
    {.pattern = 78, .step = 40, .end = Removed, .shots = {1, 1}},
    {.pattern = 78, .step = 60, .end = Removed, .shots = {1, 1}},
    // High walkers.
    {.pattern = 79, .step = 0, .x = FarLeft, .y = -5500, .end = Removed, .shots = {2, 2}, .lastX = {2560, INT_MAX}},
    {.pattern = 79, .step = 20, .x = FarRight, .y = -5500, .end = Removed, .shots = {2, 2}, .lastX = {INT_MIN, 0}},
    {.pattern = 79, .step = 40, .x = FarLeft, .y = -5500, .end = Removed, .shots = {2, 2}, .lastX = {2560, INT_MAX}},
    {.pattern = 79, .step = 70, .x = FarRight, .y = -5500, .end = Removed, .shots = {2, 2}, .lastX = {INT_MIN, 0}},
};

std::vector<int> ValuesTaken(const ScriptRunResult& run, const char* word)
{
    std::vector<int> values;
    for (const ScriptRunChange& c : run.changes) {
        if (std::string(c.word) == word) {
            values.push_back(c.to);
        }
    }
    return values;
}

TEST_F(ScriptRunTest, EveryEntryOfPatterns40To79KeepsToItsRoute)
{
    for (const EntryCase& c : Cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " from step " << c.step);
        ScrollState.forwardSpeed = c.forwardSpeed;
        const ScriptRunResult run =
            RunScript({.kind = c.kind, .pattern = c.pattern, .firstStep = c.step, .x = c.x, .y = c.y, .z = c.z,
                       .spawnDefaults = true, .shotKind = ObjectKind::EnemyBulletC, .velZ = c.velZ,
                       .speed = c.speed, .hitMode = c.kind == Boss ? 2 : 0, .anchorX = c.anchorX,
                       .anchorY = c.anchorY, .anchorZ = c.anchorZ});
        ASSERT_FALSE(run.path.empty());
        for (int s = 0; s < ObjectPoolSize; s++) {
            ObjectPool[s].kind = ObjectKind::FreeSlot;   // the shots, for the next run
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
        if (c.holdDepth != Any) {
            EXPECT_EQ(run.End().z, c.holdDepth);
        }
        if (c.sound != Any) {
            EXPECT_TRUE(std::any_of(run.sounds.begin(), run.sounds.end(),
                                    [&](const ScriptRunSound& s) { return s.soundId == c.sound; }))
                << "sound " << c.sound;
        }
        if (c.shiftX != Any) {
            EXPECT_EQ(run.End().x - run.path.front().x, c.shiftX);
        }
        if (c.shiftY != Any) {
            EXPECT_EQ(run.End().y - run.path.front().y, c.shiftY);
        }
        EXPECT_GE(run.End().x, c.lastX.low);
        EXPECT_LE(run.End().x, c.lastX.high);
        EXPECT_GE(run.End().y, c.lastY.low);
        EXPECT_LE(run.End().y, c.lastY.high);
    }
}

}  // namespace
