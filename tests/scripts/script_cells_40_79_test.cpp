// Patterns 40 to 79 after the build: the patterns given step by step, the
// steps the bosses and stages rely on, where the callers' entries land, and
// the jumps.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>
#include <vector>

#include "framework/sound.h"
#include "objects/object_kinds.h"
#include "scripts/script_cells.h"
#include "scripts/script_table.h"

namespace {

namespace Op = ScriptOp;
namespace Wait = ScriptWait;

using Fields = std::array<int, 11>;   // opcode, duration, p0 to p8

// Flattens a step into opcode, duration and p0 to p8, in that order, so that a whole cell is
// checked with one EXPECT_EQ and printed as an array on failure; the tests take a cell equal to
// Fields{} as unwritten.
Fields FieldsOf(const ScriptStep& s)
{
    return {s.opcode, s.duration, s.p0, s.p1, s.p2, s.p3, s.p4, s.p5, s.p6, s.p7, s.p8};
}

// A step number, counted from the shift that ExpectCells adds, paired with the full fields
// expected there.
struct Cell {
    int step;
    Fields fields;
};

// A move at angle a and speed v with turn rate t, the facing kept.
constexpr Fields Motion(int duration, int a, int v, int t = 0)
{
    // Brace-initialising the std::array leaves every field after the last one given at zero, so p3
    // is -1 and p4 to p8 are 0; Motion(0, 315, 50) is {SetMotion, 0, 315, 50, 0, -1, 0, 0, 0, 0,
    // 0}.
    return {Op::SetMotion, duration, a, v, t, -1};
}
constexpr Fields MoveTo(int duration, int x, int y, int z, int depthSpeed)
{
    return {Op::MoveToPoint, duration, x, y, z, depthSpeed};
}
constexpr Fields WaitFor(int type, int value)
{
    // Every wait cell the tests build has duration 999, with the condition type in p0 and its
    // value in p1.
    return {Op::WaitUntil, 999, type, value};
}
constexpr Fields Depth(int duration, int speed)
{
    return {Op::SetDepthSpeed, duration, speed};
}
constexpr Fields Phase(int duration, int phase, int countdown = -1)
{
    // p1 is always -1 here; the countdown in p2 defaults to -1, and only Boss 1's Phase(0, 1, 0)
    // passes 0.
    return {Op::SetPhaseWords, duration, phase, -1, countdown};
}
constexpr Fields HitMode(int duration, int mode)
{
    return {Op::SetHitMode, duration, mode};
}
constexpr Fields JumpTo(int pattern, int step)
{
    return {Op::Jump, 0, pattern, step};
}
// The timed turn controller alone: period 1, toward target by step.
constexpr Fields Bend(int duration, int target, int step)
{
    // All eleven fields are given: p3 and p6 are -1 and the other controller slots are 0, so only
    // the turn toward target is active.
    return {Op::SetTimedControllers, duration, 1, target, step, -1, 0, 0, -1, 0, 0};
}
constexpr Fields Animation(int duration, int count, int period, int base)
{
    // p0 is 0 and p4 is 1 in every animation cell these helpers build; count, period and frame
    // base sit in p1 to p3.
    return {Op::SetAnimation, duration, 0, count, period, base, 1};
}
constexpr Fields Shot(int duration)
{
    return {Op::FireAimedShot, duration};
}
// A zero-duration SetSpareF with no parameters; the routes and blocks below close with it.
constexpr Fields End{Op::SetSpareF, 0};

// The shift lets one block layout be checked at several starts, and the message gives the absolute
// cell; with shift 75, step 2 is cell (42, 77), which the phase test also expects to be Phase(1,
// 2).
void ExpectCells(int pattern, const std::vector<Cell>& cells, int shift = 0)
{
    for (const Cell& c : cells) {
        EXPECT_EQ(FieldsOf(ScriptTable[pattern][c.step + shift]), c.fields)
            << "cell (" << pattern << ", " << c.step + shift << ")";
    }
}

// Each test here gets a freshly cleared and rebuilt table.
class ScriptCells40To79 : public ::testing::Test {
protected:
    // Every cell of every pattern is reset before the build, so a cell the build leaves alone
    // reads back as ScriptStep{} and not as a value left by an earlier test.
    void SetUp() override
    {
        for (auto& pattern : ScriptTable) {
            for (ScriptStep& step : pattern) {
                step = ScriptStep{};
            }
        }
        // ASSERT stops the test at once if the build reports anything but 0, before any cell is
        // compared.
        ASSERT_EQ(BuildScriptTable(), 0);
    }
};

// The twelve three-cell entries of pattern 42 and the four routes they lead into are checked
// against their shared layouts.
TEST_F(ScriptCells40To79, RepeatSpawnerEntriesAndRoutes)
{
    // Each entry: appear sound, off at speed 50 along a, jump to route r.
    const struct {
        // Entries start 3 steps apart, so each block ends just before the next; entries 0 to 15
        // jump to routes 70 or 80, entries 20 to 35 to routes 75 or 85.
        int first, angle, route;
    } entries[] = {{0, 0, 70},    {3, 0, 80},    {6, 315, 70},  {9, 315, 80},  {12, 45, 70},  {15, 45, 80},
                   {20, 0, 75},   {23, 0, 85},   {26, 315, 75}, {29, 315, 85}, {32, 45, 75},  {35, 45, 85}};
    for (const auto& e : entries) {
        ExpectCells(42, {{e.first, {Op::PlayAppearSound, 0}},
                         {e.first + 1, Motion(0, e.angle, 50)},
                         {e.first + 2, JumpTo(42, e.route)}});
    }
    // Each route: two bends, the hand-over, a drop sideways, the shots.
    const struct {
        // Routes 70 and 75 bend toward 90 and then 270, route 80 toward 60 and then 300, and route
        // 85 toward 300 and then 60; the drop is along 270 for routes 70 and 80 and along 90 for
        // 75 and 85.
        int first, firstTarget, firstTicks, secondTarget, drop;
    } routes[] = {{70, 90, 30, 270, 270}, {75, 90, 30, 270, 90}, {80, 60, 40, 300, 270}, {85, 300, 40, 60, 90}};
    for (const auto& r : routes) {
        ExpectCells(42, {{0, Bend(r.firstTicks, r.firstTarget, 1)},
                         {1, Bend(40, r.secondTarget, 1)},
                         {2, Phase(1, 2)},
                         {3, Motion(60, r.drop, 40)},
                         {4, JumpTo(42, 90)}}, r.first);
    }
    // The shared tail: three shots 20 ticks apart, then a 150-tick move toward (1280, 960, 1000)
    // at depth speed 8, then End; this is why every entry case of pattern 42 in the behaviour test
    // expects exactly 3 shots.
    ExpectCells(42, {{90, Shot(20)}, {91, Shot(20)}, {92, Shot(20)}, {93, MoveTo(150, 1280, 960, 1000, 8)}, {94, End}});
}

TEST_F(ScriptCells40To79, Boss7)
{
    // Steps 0 to 3 approach depth 44 and wait on it twice, first with an at-most snap and then
    // with an at-least snap; the boss then stops, waits 120 ticks, moves to y -800 at depth 200,
    // waits 60 more ticks, and loops on steps 10 to 12, setting phase 1 and hit mode 1 each time
    // round.
    ExpectCells(43, {
        {0, MoveTo(0, 1280, 960, 44, 4)},
        {1, WaitFor(Wait::DepthAtMostSnap, 44)},
        {2, MoveTo(0, 1280, 960, 44, 4)},
        {3, WaitFor(Wait::DepthAtLeastSnap, 44)},
        {4, Motion(0, 0, 0)},
        {5, Depth(120, 0)},
        {6, MoveTo(0, 1280, -800, 200, 4)},
        {7, WaitFor(Wait::DepthAtLeastSnap, 200)},
        {8, Motion(0, 0, 0)},
        {9, Depth(60, 0)},
        {10, Phase(0, 1)},
        {11, HitMode(999, 1)},
        {12, JumpTo(43, 10)},
        {20, Motion(100, 180, 16)},
        {21, Motion(100, 0, 16)},
        {22, JumpTo(43, 20)},
        {23, MoveTo(0, 1280, -800, 202, 4)},
        {24, WaitFor(Wait::DepthAtLeast, 202)},
        {25, HitMode(0, 0)},
        {26, Motion(0, 0, 0)},
        {27, Depth(0, 0)},
        {28, JumpTo(43, 20)},
        {30, MoveTo(0, 1280, -800, 200, 4)},
        {31, WaitFor(Wait::DepthAtLeast, 200)},
        {32, HitMode(0, 1)},
        {33, Motion(0, 0, 0)},
        {34, Depth(0, 0)},
        {35, Phase(0, 4)},
        {36, JumpTo(43, 20)},
    });
    // The dash blocks 40, 55, 70 and 85: the swing pose's frame base and the
    // dash angle differ.
    const struct {
        // The four dash blocks differ only in the animation frame base and the heading of the
        // dash.
        int first, frameBase, angle;
    } dashes[] = {{40, 4, 170}, {55, 8, 190}, {70, 12, 90}, {85, 16, 270}};
    for (const auto& d : dashes) {
        // Each dash switches the hit mode to 0, waits for depth 40, stops, plays a four-frame
        // swing pose, then dashes at speed 150 for 10 ticks; its last motion cell has p3 0 rather
        // than Motion's -1, and the jump to 30 takes it back to depth 200, hit mode 1 and phase 4.
        ExpectCells(43, {
            {0, HitMode(0, 0)},
            {1, WaitFor(Wait::DepthAtMostSnap, 40)},
            {2, Motion(0, 0, 0)},
            {3, {Op::SetAnimation, 0, 0, 4, 0, d.frameBase, 1}},
            {4, {Op::SetAgeAndTimer, 0, -99, 10}},
            {5, {Op::PlaySound, 0, SoundId::Boss7Swing, 0}},
            {6, Depth(10, 0)},
            {7, Motion(0, d.angle, 150)},
            {8, {Op::SetTimedControllers, 40, -1, 0, 0, 1, 0, 6, -1, 0, 0}},
            {9, {Op::SetMotion, 0, 0, 0, 0, 0, 0}},
            {10, JumpTo(43, 30)},
        }, d.first);
    }
}

TEST_F(ScriptCells40To79, MountAndVehicles)
{
    // Each arrival block slows from depth speed 4 to 2 at depth 200, sets its phase at depth 90,
    // stops depth motion at 40, and jumps back to its own wait on 40, so it stays parked; blocks
    // 50 and 90 send it off through two points to depth 2000, and 80 hands over to 90.
    ExpectCells(49, {
        {0, MoveTo(0, 1280, 1920, 0, 4)},
        {1, Motion(0, 270, 16, 3)},
        {2, WaitFor(Wait::DepthAtMost, 200)},
        {3, Motion(0, 0, 0)},
        {4, MoveTo(0, 1280, 1920, 0, 2)},
        {5, WaitFor(Wait::DepthAtMost, 90)},
        {6, Phase(0, 1)},
        {7, WaitFor(Wait::DepthAtMost, 40)},
        {8, Depth(0, 0)},
        {9, Motion(999, 0, 0)},
        {10, JumpTo(49, 5)},
        {50, MoveTo(60, 0, 1120, 200, 2)},
        {51, MoveTo(60, 2560, 1920, 400, 2)},
        {52, MoveTo(999, 1280, 1920, 2000, 4)},
        {53, JumpTo(49, 50)},
        {60, MoveTo(0, 1280, 1632, 0, 4)},
        {61, WaitFor(Wait::DepthAtMost, 200)},
        {62, MoveTo(0, 1280, 1632, 0, 2)},
        {63, WaitFor(Wait::DepthAtMost, 90)},
        {64, Phase(0, 1)},
        {65, WaitFor(Wait::DepthAtMost, 40)},
        {66, Depth(0, 0)},
        {67, Motion(999, 0, 0)},
        {68, JumpTo(49, 65)},
        {70, MoveTo(0, -1280, 1632, 0, 2)},
        {71, WaitFor(Wait::DepthAtMost, 200)},
        {72, MoveTo(0, 2400, 1632, 0, 1)},
        {73, WaitFor(Wait::DepthAtMost, 80)},
        {74, Phase(0, 50)},
        {75, WaitFor(Wait::DepthAtMost, 40)},
        {76, Depth(0, 0)},
        {77, Motion(999, 0, 0)},
        {78, JumpTo(49, 75)},
        {80, MoveTo(60, -2400, 1632, 200, 1)},
        {81, MoveTo(60, 4960, 1632, 400, 1)},
        {82, MoveTo(999, 1280, 1632, 2000, 2)},
        {83, JumpTo(49, 90)},
        {90, MoveTo(60, 0, 1632, 200, 2)},
        {91, MoveTo(60, 2560, 1632, 400, 2)},
        {92, MoveTo(999, 1280, 1632, 2000, 4)},
        {93, JumpTo(49, 90)},
    });
}

TEST_F(ScriptCells40To79, ScriptedBossShots)
{
    // Block 0 snaps onto depth 40, stops receding and drifts along 0 at 20 for 180 ticks, which
    // gives the behaviour test's y shift of -20 * 180 = -3600; block 70 returns to its anchor and
    // holds there for 600 ticks.
    ExpectCells(52, {
        {0, WaitFor(Wait::DepthAtMostSnap, 40)}, {1, Depth(0, 0)}, {2, Motion(180, 0, 20)}, {3, End},
        {70, WaitFor(Wait::DepthAtMost, 40)}, {71, Depth(0, 0)}, {72, {Op::ReturnToAnchor, 0}},
        {73, Motion(600, 0, 0)}, {74, End},
    });
    // Blocks 10 to 60: block 0 without the snap, another drift.
    const struct {
        // Speed times duration gives each block's drift: block 10 moves 8 * 340 = 2720 along 270,
        // which the behaviour test sees as an x shift of -2720.
        int first, angle, speed, duration;
    } drifts[] = {{10, 270, 8, 340}, {20, 270, 16, 170}, {30, 90, 8, 340},
                  {40, 90, 16, 170}, {50, 0, 8, 250},    {60, 0, 16, 140}};
    for (const auto& d : drifts) {
        ExpectCells(52, {{0, WaitFor(Wait::DepthAtMost, 40)}, {1, Depth(0, 0)},
                         {2, Motion(d.duration, d.angle, d.speed)}, {3, End}}, d.first);
    }
    // Blocks 80 and 90: the side-step right or left.
    for (const auto& [first, angle] : {std::pair{80, 90}, std::pair{90, 270}}) {
        ExpectCells(52, {
            {0, WaitFor(Wait::DepthAtMost, 100)}, {1, {Op::SaveMotion, 0}}, {2, Depth(0, 0)},
            {3, Motion(60, angle, 20)}, {4, {Op::RestoreMotion, 0}}, {5, Motion(400, 0, 0)}, {6, End},
        }, first);
    }
}

TEST_F(ScriptCells40To79, HatchEnemy)
{
    // Blocks 30 and 60 are block 0 moved, drifting along 120 and 240 at 80.
    const struct {
        // Each block's drift is the angle and speed used at step 5.
        int first, angle, speed;
    } blocks[] = {{0, 0, 20}, {30, 120, 80}, {60, 240, 80}};
    for (const auto& b : blocks) {
        // The hit mode is 0 only from the fully open frame through the shot, and 2 again once the
        // hatch starts closing; two cycles give the hit modes {0, 2, 0, 2} and two shots that the
        // behaviour test expects.
        ExpectCells(58, {
            {0, {Op::PlayAppearSound, 0}},
            {1, MoveTo(0, 1280, 1600, 0, 8)},
            {2, WaitFor(Wait::DepthAtMost, 100)},
            {3, Motion(0, 0, 0)},
            {4, Depth(0, 0)},
            {5, Motion(40, b.angle, b.speed)},
            {6, Motion(20, 0, 0)},
            {7, Animation(8, 1, 10, 1)},
            {8, Animation(8, 1, 10, 2)},
            {9, HitMode(0, 0)},
            {10, Animation(20, 1, 10, 3)},
            {11, Shot(20)},
            {12, HitMode(0, 2)},
            {13, Animation(8, 1, 10, 2)},
            {14, Animation(8, 1, 10, 1)},
            {15, Animation(60, 1, 10, 0)},
            {16, Animation(8, 1, 10, 1)},
            {17, Animation(8, 1, 10, 2)},
            {18, HitMode(0, 0)},
            {19, Animation(20, 1, 10, 3)},
            {20, Shot(20)},
            {21, HitMode(0, 2)},
            {22, Animation(8, 1, 10, 2)},
            {23, Animation(8, 1, 10, 1)},
            {24, Animation(30, 1, 10, 0)},
            {25, Depth(130, 8)},
            {26, End},
        }, b.first);
    }
}

TEST_F(ScriptCells40To79, ScatterShotDepthProfile)
{
    // The depth speed steps from 6 down to -10 by 2, one 10-tick cell each, and the last cell
    // holds for 999; cells 10 and 11 set a speed-80 motion along 0 and then restart the profile at
    // step 0.
    ExpectCells(59, {
        {0, Depth(0, 6)},   {1, Depth(10, 4)},  {2, Depth(10, 2)},  {3, Depth(10, 0)},   {4, Depth(10, -2)},
        {5, Depth(10, -4)}, {6, Depth(10, -6)}, {7, Depth(10, -8)}, {8, Depth(999, -10)},
        {10, Motion(0, 0, 80)}, {11, JumpTo(59, 0)},
    });
    // The profile's last cell is step 8, so step 9 must stay unwritten.
    EXPECT_EQ(FieldsOf(ScriptTable[59][9]), Fields{}) << "the profile ends in an unwritten cell";
}

TEST_F(ScriptCells40To79, Boss1)
{
    // Boss 1 comes in to depth 200, stops, sets its fire timer, and turns shootable with hit mode
    // 0.
    std::vector<Cell> cells = {
        {0, MoveTo(0, -768, 1344, 200, 6)},
        {1, WaitFor(Wait::DepthAtMost, 200)},
        {2, Motion(0, 0, 0)},
        {3, Depth(0, 0)},
        {4, {Op::SetFireTimer, 0, -1, ObjectKind::EnemyBulletA, 0, 0}},
        {5, HitMode(0, 0)},
    };
    // The zigzag: out to depth 600 and in to 100, toward x 3000 and -700 in
    // turn, twice.
    const int xs[] = {3000, 3000, -700, -700, 3000, 3000, -700, -700};
    // Even legs go out and wait for at least depth 600, odd legs come in and wait for at most 100;
    // leg 0 fills cells 6 and 7 with x 3000, and leg 7 fills cells 20 and 21 with x -700.
    for (int leg = 0; leg < 8; leg++) {
        const bool out = leg % 2 == 0;
        cells.push_back({6 + 2 * leg, MoveTo(0, xs[leg], 1344, out ? 600 : 100, 4)});
        cells.push_back({7 + 2 * leg, WaitFor(out ? Wait::DepthAtLeast : Wait::DepthAtMost, out ? 600 : 100)});
    }
    // After the zigzag the boss settles at depth 300, sets phase 1 with countdown 0, and jumps to
    // pattern 0; block 90 comes in to depth 100 at x -700 and rejoins the zigzag at step 6.
    cells.insert(cells.end(), {
        {22, MoveTo(0, 1280, 1344, 300, 4)},
        {23, WaitFor(Wait::DepthAtLeast, 300)},
        {24, Motion(0, 0, 0)},
        {25, Depth(0, 0)},
        {26, Phase(0, 1, 0)},
        {27, JumpTo(0, 0)},
        {90, MoveTo(0, -700, 1344, 100, 4)},
        {91, WaitFor(Wait::DepthAtMost, 100)},
        {92, JumpTo(73, 6)},
        {93, End},
    });
    ExpectCells(73, cells);
}

// Out from the eye: blocks 0 and 20 turn their heading for 90 ticks toward
// the side, then 90 more toward 180 while receding at 2; blocks 40 and 60
// rise and leave high on the far side.
TEST_F(ScriptCells40To79, OutFromTheEyeRoutes)
{
    // The two blocks mirror each other: the corner x, the first bend's target and the exit x
    // change sides.
    const struct {
        int first, cornerX, sideTurn, exitX;
    } turning[] = {{0, 3360, 270, 2560}, {20, -800, 90, 0}};
    for (const auto& b : turning) {
        ExpectCells(74, {
            {0, {Op::PlayAppearSound, 0}},
            {1, MoveTo(0, b.cornerX, -400, 200, 6)},
            {2, WaitFor(Wait::DepthAtLeast, 200)},
            {3, Depth(0, 4)},
            {4, Motion(0, 0, 0)},
            {5, Shot(0)},
            {6, Bend(90, b.sideTurn, 1)},
            {7, Depth(0, 2)},
            {8, Bend(90, 180, 1)},
            {9, Shot(0)},
            {10, MoveTo(2000, b.exitX, 1920, 0, 6)},
            {11, End},
        }, b.first);
    }
    // The rising blocks climb to the high y of -9920 and out to the spawn depth, leaving on the
    // opposite side from where they came out.
    const struct {
        int first, cornerX, exitX;
    } rising[] = {{40, 3360, -8000}, {60, -800, 10560}};
    for (const auto& b : rising) {
        ExpectCells(74, {
            {0, {Op::PlayAppearSound, 0}},
            {1, MoveTo(0, b.cornerX, 1600, 200, 5)},
            {2, WaitFor(Wait::DepthAtLeast, 200)},
            {3, Depth(0, 3)},
            {4, Motion(30, 0, 100)},
            {5, Shot(60)},
            {6, MoveTo(2000, b.exitX, -9920, SpawnDepth, 6)},
            {7, End},
        }, b.first);
    }
}

// The phases and hit modes that the bosses' and stages' own code waits for.
TEST_F(ScriptCells40To79, PhaseAndHitModeStepsTheBossesRelyOn)
{
    // Each cell is checked as a whole, so a change to its duration or countdown fails here just as
    // a change to its value does.
    const struct {
        int pattern, step;
        Fields fields;
    } cases[] = {
        {73, 26, Phase(0, 1, 0)},   {73, 5, HitMode(0, 0)},
        {68, 5, Phase(0, 1)},       {68, 59, Phase(0, 3)},      {68, 6, HitMode(999, 0)},  {68, 58, HitMode(0, 0)},
        {65, 20, Phase(999, 1)},    {65, 87, Phase(999, 3)},    {65, 66, HitMode(0, 0)},
        {60, 10, Phase(0, 1)},      {60, 11, HitMode(999, 0)},
        {53, 11, Phase(0, 2)},      {53, 12, HitMode(999, 0)},
        {45, 10, Phase(0, 2)},      {45, 11, HitMode(999, 0)},
        {46, 4, Phase(0, 1)},       {46, 5, HitMode(0, 0)},
        {47, 5, Phase(30, 10)},     {47, 21, Phase(0, 99)},     {47, 45, Phase(30, 20)},   {47, 61, Phase(0, 99)},
        {47, 4, HitMode(0, 0)},     {47, 44, HitMode(0, 0)},
        {43, 10, Phase(0, 1)},      {43, 11, HitMode(999, 1)},  {43, 25, HitMode(0, 0)},   {43, 32, HitMode(0, 1)},
        {43, 35, Phase(0, 4)},      {43, 40, HitMode(0, 0)},    {43, 55, HitMode(0, 0)},   {43, 70, HitMode(0, 0)},
        {43, 85, HitMode(0, 0)},
        {42, 72, Phase(1, 2)},      {42, 77, Phase(1, 2)},      {42, 82, Phase(1, 2)},     {42, 87, Phase(1, 2)},
        {49, 6, Phase(0, 1)},       {49, 64, Phase(0, 1)},      {49, 74, Phase(0, 50)},
        {44, 90, HitMode(0, 0)},    {64, 8, HitMode(0, 0)},
    };
    // The message names the cell, so one bad entry does not hide the others.
    for (const auto& c : cases) {
        EXPECT_EQ(FieldsOf(ScriptTable[c.pattern][c.step]), c.fields) << "cell (" << c.pattern << ", " << c.step << ")";
    }
}

// The written rows of each pattern, block by block, as the catalogue lists
// them; read from the rows, since an explicit removal reads as an unwritten
// cell in the table.
TEST(ScriptCells40To79Rows, EachPatternWritesTheBlocksOfItsRow)
{
    // Each block is an inclusive range of steps; pattern 48's {0, 5} expects steps 0 to 5 and
    // nothing else.
    const struct {
        int pattern;
        std::vector<std::pair<int, int>> blocks;
    } rows[] = {
        {40, {{0, 10}, {20, 30}, {40, 53}, {60, 73}}},
        {41, {{0, 11}, {20, 31}, {40, 51}, {60, 71}}},
        {42, {{0, 17}, {20, 37}, {70, 94}}},
        {43, {{0, 12}, {20, 28}, {30, 36}, {40, 50}, {55, 65}, {70, 80}, {85, 95}}},
        {44, {{0, 2}, {5, 7}, {10, 12}, {15, 17}, {20, 22}, {25, 27}, {30, 32}, {35, 37}, {40, 42}, {90, 95}}},
        {45, {{0, 12}, {20, 40}}},
        {46, {{0, 11}}},
        {47, {{0, 23}, {40, 63}, {90, 91}}},
        {48, {{0, 5}}},
        {49, {{0, 10}, {50, 53}, {60, 68}, {70, 78}, {80, 83}, {90, 93}}},
        {50, {{0, 5}, {10, 15}, {20, 22}, {30, 36}, {40, 46}, {50, 56}, {60, 66}}},
        {51, {{0, 1}, {10, 12}, {50, 54}}},
        {52, {{0, 3}, {10, 13}, {20, 23}, {30, 33}, {40, 43}, {50, 53}, {60, 63}, {70, 74}, {80, 86}, {90, 96}}},
        {53, {{0, 13}, {20, 25}}},
        {54, {{0, 58}}},
        {55, {{0, 8}, {20, 28}, {40, 48}}},
        {56, {{0, 28}}},
        {57, {{0, 6}, {20, 26}, {40, 45}, {60, 65}}},
        {58, {{0, 26}, {30, 56}, {60, 86}}},
        {59, {{0, 8}, {10, 11}}},   // steps 12 to 83 come from the builder's loop
        {60, {{0, 12}, {20, 24}}},
        {61, {{0, 17}, {30, 47}, {60, 77}}},
        {62, {{0, 18}, {20, 60}, {70, 91}}},
        {63, {{0, 15}, {20, 35}}},
        {64, {{0, 17}, {30, 46}, {60, 76}}},
        {65, {{0, 21}, {30, 40}, {60, 75}, {80, 88}}},
        {66, {{0, 7}, {20, 23}, {40, 43}, {50, 58}}},
        {67, {{0, 8}, {20, 28}, {40, 48}}},
        {68, {{0, 14}, {50, 60}}},
        {69, {{0, 9}, {20, 29}, {40, 49}, {60, 69}}},
        {70, {{0, 32}, {90, 93}}},
        {71, {{0, 10}, {20, 30}, {40, 50}, {60, 70}}},
        {72, {{0, 11}, {20, 31}}},
        {73, {{0, 27}, {90, 93}}},
        {74, {{0, 11}, {20, 31}, {40, 47}, {60, 67}}},
        {75, {{0, 5}, {20, 25}}},
        {76, {{0, 12}, {20, 32}, {40, 54}, {60, 74}}},
        {77, {{0, 7}, {10, 16}}},
        {78, {{0, 5}, {20, 25}, {40, 45}, {60, 65}}},
        {79, {{0, 14}, {20, 35}, {40, 54}, {70, 85}}},
    };
    // Every (pattern, step) from both builder lists goes into one set; a failed insert means the
    // same cell appears twice.
    std::set<std::pair<int, int>> written;
    // Taken from the lists rather than from the table, so an explicit removal counts as written
    // even though its cell reads as unwritten.
    for (auto list : {ScriptCellsPatterns40To59(), ScriptCellsPatterns60To79()}) {
        for (const ScriptCell& row : list) {
            EXPECT_TRUE(written.insert({row.pattern, row.step}).second)
                << "cell (" << row.pattern << ", " << row.step << ") written twice";
        }
    }
    // Comparing whole sets fails on a missing step and on an extra step alike.
    for (const auto& row : rows) {
        std::set<int> expected;
        for (auto [first, last] : row.blocks) {
            for (int step = first; step <= last; step++) {
                expected.insert(step);
            }
        }
        std::set<int> actual;
        for (auto [pattern, step] : written) {
            if (pattern == row.pattern) {
                actual.insert(step);
            }
        }
        EXPECT_EQ(actual, expected) << "pattern " << row.pattern;
    }
}

// A right-hand walker's route (62 from 20) is followed without a gap by the
// hopping route from 40; it must end before it.
TEST_F(ScriptCells40To79, WalkerRouteEndsBeforeTheNextOne)
{
    // Step 38 is the walker's last move, and step 39 must read as unwritten in the table yet be
    // listed as a Remove, so the object ends there and never runs into the hop route at 40.
    EXPECT_EQ(ScriptTable[62][38].opcode, Op::MoveToPoint);
    EXPECT_EQ(FieldsOf(ScriptTable[62][39]), Fields{}) << "an explicit removal";
    bool listed = false;
    for (const ScriptCell& row : ScriptCellsPatterns60To79()) {
        listed = listed || (row.pattern == 62 && row.step == 39 && row.opcode == Op::Remove);
    }
    EXPECT_TRUE(listed);
}

// Every jump of patterns 40 to 79 lands on a written step, so that no object
// is removed by a jump.
TEST_F(ScriptCells40To79, JumpsLandOnWrittenSteps)
{
    // Every step of patterns 40 to 79 is scanned, and only jump cells are checked.
    for (int pattern = 40; pattern < 80; pattern++) {
        for (int step = 0; step < ScriptStepCount; step++) {
            const ScriptStep& s = ScriptTable[pattern][step];
            if (s.opcode != Op::Jump) {
                continue;
            }
            // The bounds are asserted before the target is used as an index, so a bad target stops
            // the test rather than reading outside the table.
            ASSERT_TRUE(s.p0 >= 0 && s.p0 < ScriptPatternCount && s.p1 >= 0 && s.p1 < ScriptStepCount);
            // The target must differ from Fields{}; an unwritten target would be taken as a
            // removal.
            EXPECT_NE(FieldsOf(ScriptTable[s.p0][s.p1]), Fields{})
                << "jump at (" << pattern << ", " << step << ") to (" << s.p0 << ", " << s.p1 << ")";
        }
    }
}

// Two ways of numbering a start: "pattern p from step s" runs step s first
// (the caller stores s - 1); "p / s" is the stored step itself, so step s + 1
// runs first. Either way the first step must open a block.
TEST_F(ScriptCells40To79, StartsOfBothNumberingsOpenBlocks)
{
    // Each start carries its caller's written form, used as the trace label.
    const struct {
        const char* written;
        int pattern;
        int number;          // as the caller's table writes it
        bool storedStep;     // "p / s" rather than "from step s"
        int firstStep;
    } starts[] = {
        {"pattern 44 from step 15", 44, 15, false, 15},
        {"pattern 42 from step 3", 42, 3, false, 3},
        {"pattern 49 from step 60", 49, 60, false, 60},
        {"pattern 65 from step 80", 65, 80, false, 80},
        {"pattern 47 from step 90", 47, 90, false, 90},
        {"pattern 59 from step 72", 59, 72, false, 72},
        {"49 / 89", 49, 89, true, 90},
        {"61 / 29", 61, 29, true, 30},
        {"61 / 59", 61, 59, true, 60},
        {"66 / 49", 66, 49, true, 50},
        {"62 / 69", 62, 69, true, 70},
        {"79 / 69", 79, 69, true, 70},
        {"57 / 39", 57, 39, true, 40},
        {"69 / -1", 69, -1, true, 0},
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.written);
        // "from step s" means the caller stores s - 1, while "p / s" stores s itself; "49 / 89"
        // stores 89 and runs step 90 first, and "69 / -1" runs step 0 first.
        const int stored = s.storedStep ? s.number : s.number - 1;
        EXPECT_EQ(stored + 1, s.firstStep);
        EXPECT_NE(FieldsOf(ScriptTable[s.pattern][s.firstStep]), Fields{}) << "the first step is written";
        // Step 0 has no step before it to check.
        if (s.firstStep > 0) {
            const ScriptStep& before = ScriptTable[s.pattern][s.firstStep - 1];
            // The step before must be unwritten or a jump, so the block before it cannot fall
            // through into this start.
            EXPECT_TRUE(FieldsOf(before) == Fields{} || before.opcode == Op::Jump)
                << "the step before it does not run into it";
        }
    }
}

}  // namespace
