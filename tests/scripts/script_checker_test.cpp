// Static checks over the whole built script table: what the interpreter can
// run, where jumps and callers land, how many steps one call can run, the
// cells of patterns 0 to 39 that other code relies on, and the table's
// overall figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "framework/geometry.h"
#include "framework/sound.h"
#include "objects/object_kinds.h"
#include "scripts/script_cells.h"
#include "scripts/script_table.h"

namespace {

using Cell = std::pair<int, int>;           // (pattern, step)
using Fields = std::array<int, 11>;         // opcode, duration, p0 to p8

Fields FieldsOf(const ScriptStep& s)
{
    return {s.opcode, s.duration, s.p0, s.p1, s.p2, s.p3, s.p4, s.p5, s.p6, s.p7, s.p8};
}

std::vector<ScriptCell> AllRows()
{
    std::vector<ScriptCell> rows;
    for (auto list : {ScriptCellsPatterns0To39(), ScriptCellsPatterns40To59(), ScriptCellsPatterns60To79()}) {
        rows.insert(rows.end(), list.begin(), list.end());
    }
    return rows;
}

// Every cell the builder writes: the rows and pattern 59's loop-made steps.
// A written Remove reads like an unwritten cell, so the table alone cannot
// tell them apart.
std::set<Cell> WrittenCells()
{
    std::set<Cell> cells;
    for (const ScriptCell& row : AllRows()) {
        cells.insert({row.pattern, row.step});
    }
    for (int step = ScatterFirstStep; step <= ScatterLastStep; step++) {
        cells.insert({ScatterPattern, step});
    }
    return cells;
}

bool RunnableOpcode(int opcode)
{
    return (opcode >= 0 && opcode <= 12) || (opcode >= 50 && opcode <= 76) || opcode == ScriptOp::Jump;
}

class ScriptCheckerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto& pattern : ScriptTable) {
            for (ScriptStep& step : pattern) {
                step = ScriptStep{};
            }
        }
        ASSERT_EQ(BuildScriptTable(), 0);
        written = WrittenCells();
    }

    bool Written(int pattern, int step) const { return written.count({pattern, step}) != 0; }

    // The steps one call runs when it starts at (pattern, step): up to and
    // including the first with a duration, a removal, or a cell seen before.
    int StepsInOneCall(int pattern, int step) const
    {
        std::set<Cell> seen;
        int count = 0;
        while (seen.insert({pattern, step}).second) {
            count++;
            const ScriptStep& s = ScriptTable[pattern][step];
            if (s.opcode == ScriptOp::Remove || s.duration > 0) {
                return count;
            }
            if (s.opcode == ScriptOp::Jump) {
                pattern = s.p0;
                step = s.p1;
            } else {
                step = (step + 1) % ScriptStepCount;
            }
        }
        return 1000;   // a cycle: the call would never end
    }

    std::set<Cell> written;
};

TEST_F(ScriptCheckerTest, EveryWrittenCellHoldsAnOperationTheInterpreterRuns)
{
    for (auto [pattern, step] : written) {
        const ScriptStep& s = ScriptTable[pattern][step];
        EXPECT_TRUE(RunnableOpcode(s.opcode)) << "(" << pattern << ", " << step << ") opcode " << s.opcode;
        EXPECT_GE(s.duration, 0) << "(" << pattern << ", " << step << ")";
    }
}

TEST_F(ScriptCheckerTest, EveryWaitHasAKnownTypeAndTheTimeOut999)
{
    const std::set<int> used{ScriptWait::DepthAtMost, ScriptWait::DepthAtLeast, ScriptWait::DepthAtMostSnap,
                             ScriptWait::DepthAtLeastSnap, ScriptWait::XAtMost, ScriptWait::XAtLeast};
    for (auto [pattern, step] : written) {
        const ScriptStep& s = ScriptTable[pattern][step];
        if (s.opcode != ScriptOp::WaitUntil) {
            continue;
        }
        EXPECT_EQ(s.duration, 999) << "(" << pattern << ", " << step << ")";
        EXPECT_TRUE(used.count(s.p0) != 0) << "(" << pattern << ", " << step << ") wait type " << s.p0;
    }
}

// Only (0, 92) jumps to an unwritten cell on purpose: an object still alive
// after its 9999 ticks is removed there.
TEST_F(ScriptCheckerTest, EveryJumpLandsOnAWrittenCell)
{
    for (auto [pattern, step] : written) {
        const ScriptStep& s = ScriptTable[pattern][step];
        if (s.opcode != ScriptOp::Jump) {
            continue;
        }
        EXPECT_EQ(s.duration, 0) << "(" << pattern << ", " << step << ")";
        const bool inTable = s.p0 >= 0 && s.p0 < ScriptPatternCount && s.p1 >= 0 && s.p1 < ScriptStepCount;
        ASSERT_TRUE(inTable) << "(" << pattern << ", " << step << ") jumps to (" << s.p0 << ", " << s.p1 << ")";
        if (pattern == 0 && step == 92) {
            EXPECT_FALSE(Written(s.p0, s.p1)) << "(0, 92) removes the object";
            continue;
        }
        EXPECT_TRUE(Written(s.p0, s.p1))
            << "(" << pattern << ", " << step << ") jumps to the unwritten (" << s.p0 << ", " << s.p1 << ")";
    }
}

// The step loop has no guard of its own: no call may run more than seven
// steps, whatever cell it starts at.
TEST_F(ScriptCheckerTest, NoCallRunsMoreThanSevenSteps)
{
    for (auto [pattern, step] : written) {
        EXPECT_LE(StepsInOneCall(pattern, step), 7) << "a call from (" << pattern << ", " << step << ")";
    }
}

// The first steps at which the game's code starts patterns 0 to 39 (those
// reached only by a jump are checked with the jumps).
TEST_F(ScriptCheckerTest, EveryEntryOfPatterns0To39IsAWrittenCell)
{
    const std::map<int, std::vector<int>> entries{
        {0, {0, 10, 90}},  {1, {0}},           {9, {0}},           {10, {0}},
        {11, {0, 10, 20, 30, 60, 70, 80}},     {12, {0, 40, 50, 60, 70, 90}},
        {13, {0, 20, 40, 60}},                 {14, {0, 50, 55, 60, 65, 80}},
        {15, {0, 90}},     {16, {0, 10, 20}},  {17, {0, 90, 95}},  {18, {0}},
        {19, {0, 50, 90}}, {20, {0}},          {21, {0}},          {22, {0, 30}},
        {23, {10, 20, 30, 40, 50, 60, 70, 80, 90, 95}},            {24, {0, 20, 40}},
        {25, {0, 10}},     {26, {0, 30}},      {27, {0}},          {28, {0, 10, 20, 30, 40}},
        {29, {0}},         {30, {0}},          {31, {0}},          {32, {0, 90}},
        {33, {0, 10, 20, 30}},                 {34, {20, 30}},
        {35, {0, 12, 24, 36, 48, 60, 72, 84}}, {36, {0}},          {38, {0, 5, 10, 15, 20, 25, 30, 35}},
        {39, {0, 20, 30, 50}},
    };
    for (const auto& [pattern, steps] : entries) {
        for (int step : steps) {
            EXPECT_TRUE(Written(pattern, step)) << "entry (" << pattern << ", " << step << ")";
        }
    }
}

TEST_F(ScriptCheckerTest, EveryEntryOfPatterns40To79IsAWrittenCell)
{
    std::map<int, std::vector<int>> entries{
        {40, {0, 20}},     {41, {0, 20}},     {42, {0, 3, 6, 9, 12, 15, 20, 23, 26, 29, 32, 35}},
        {43, {0, 20, 23, 40, 55, 70, 85}},    {44, {0, 5, 10, 15, 20, 25, 30, 35, 40}},
        {45, {0, 20}},     {46, {0}},         {47, {0, 40, 90}},  {48, {0}},
        {49, {0, 50, 60, 70, 80, 90}},        {50, {0, 10, 30, 40, 50, 60}},
        {51, {0, 10, 50}}, {52, {0, 50, 60, 70, 80, 90}},         {53, {0, 20}},
        {55, {0, 20, 40}}, {56, {0}},         {57, {0, 20, 40, 60}}, {58, {0, 30, 60}},
        {60, {0, 20}},     {61, {30, 60}},    {62, {0, 20, 40, 70}}, {63, {0, 20}},
        {64, {0, 30, 60}}, {65, {0, 30, 60, 80}},                 {66, {0, 20, 40, 50}},
        {67, {0, 20, 40}}, {68, {0, 8, 50}},  {69, {0, 20, 40, 60}}, {70, {0, 90}},
        {71, {0, 20, 40, 60}},                {72, {0, 20}},      {73, {0, 90}},
        {74, {0, 20, 40, 60}},                {75, {0, 20}},      {76, {0, 20, 40, 60}},
        {77, {0, 10}},     {78, {0, 20, 40, 60}},                 {79, {0, 20, 40, 70}},
    };
    for (int k = 0; k <= 36; k++) {
        entries[59].push_back(2 * k);   // boss 4's scatter shots start at an even step
    }
    for (const auto& [pattern, steps] : entries) {
        for (int step : steps) {
            EXPECT_TRUE(Written(pattern, step)) << "entry (" << pattern << ", " << step << ")";
        }
    }
}

// Callers write either the first step to run ("pattern 35 from step 36") or
// the step to store ("35 / 35": the last step run). Both must start a block.
TEST_F(ScriptCheckerTest, FirstStepsAndStoredStepsStartTheSameBlocks)
{
    constexpr bool FirstStep = true;
    constexpr bool StoredStep = false;
    const struct {
        const char* start;
        int pattern;
        int step;
        bool firstStep;
        int opcode;   // of the block's first cell
    } cases[] = {
        {"35 from step 36", 35, 36, FirstStep, ScriptOp::PlayAppearSound},
        {"35 / 35", 35, 35, StoredStep, ScriptOp::PlayAppearSound},
        {"33 from step 10", 33, 10, FirstStep, ScriptOp::PlayAppearSound},
        {"33 / 9", 33, 9, StoredStep, ScriptOp::PlayAppearSound},
        {"0 from step 10", 0, 10, FirstStep, ScriptOp::SetMotion},
        {"0 / 9", 0, 9, StoredStep, ScriptOp::SetMotion},
        {"32 / 89", 32, 89, StoredStep, ScriptOp::SetDepthSpeed},
        {"14 / 79", 14, 79, StoredStep, ScriptOp::PlayAppearSound},
        {"19 / 49", 19, 49, StoredStep, ScriptOp::PlayAppearSound},
        {"36 from step 0", 36, 0, FirstStep, ScriptOp::MoveToPoint},
        {"36 / -1", 36, -1, StoredStep, ScriptOp::MoveToPoint},
    };
    for (const auto& c : cases) {
        const int stored = c.firstStep ? c.step - 1 : c.step;
        const int first = stored + 1;
        EXPECT_TRUE(Written(c.pattern, first)) << c.start;
        EXPECT_EQ(ScriptTable[c.pattern][first].opcode, c.opcode) << c.start;
        if (first > 0) {
            // The cell before a block is unwritten or ends another block.
            const ScriptStep& before = ScriptTable[c.pattern][stored];
            const bool endsBlock = !Written(c.pattern, stored) || before.opcode == ScriptOp::Jump ||
                                   (before.opcode == ScriptOp::SetSpareF && before.duration == 0);
            EXPECT_TRUE(endsBlock) << c.start;
        }
    }
}

// The cells given step by step, and the cells that bosses, stages and the
// staff roll rely on.
TEST_F(ScriptCheckerTest, CellsOfPatterns0To39HoldTheirValues)
{
    using namespace ScriptOp;
    using W = int;
    constexpr W AtMost = ScriptWait::DepthAtMost;
    constexpr W AtLeast = ScriptWait::DepthAtLeast;
    constexpr W AtMostSnap = ScriptWait::DepthAtMostSnap;
    constexpr W AtLeastSnap = ScriptWait::DepthAtLeastSnap;
    const struct {
        int pattern;
        int step;
        Fields fields;
    } cases[] = {
        // The hold and its blocks.
        {0, 0, {SetMotion, 9999, -1, 0, 0, -1}},   {0, 1, {Jump, 0, 0, 0}},
        {0, 10, {SetMotion, 999, 0, 0, 0, -1}},    {0, 11, {Jump, 0, 10, 0}},
        {0, 20, {SetMotion, 0, 0, 10, 0, -1}},     {0, 21, {SetDepthSpeed, 9999, 0}},
        {0, 22, {Jump, 0, 20, 0}},                 {0, 30, {SetMotion, 0, 0, 45, 0, -1}},
        {0, 31, {SetDepthSpeed, 9999, 1}},         {0, 32, {Jump, 0, 20, 0}},
        {0, 90, {SetMotion, 0, 0, 0, 0, -1}},      {0, 91, {SetDepthSpeed, 9999, -9}},
        {0, 92, {Jump, 0, 90, 0}},
        // The default approach.
        {1, 0, {MoveToPoint, 0, 1280, 960, 0, 4}}, {1, 1, {WaitUntil, 999, AtMostSnap, 41}},
        {1, 2, {SetDepthSpeed, 0, 0}},             {1, 3, {SetMotion, 999, 0, 0, 0, -1}},
        {1, 4, {Jump, 0, 1, 3}},                   {1, 10, {MoveToPoint, 0, 1280, 1920, 0, 1}},
        {1, 11, {WaitUntil, 999, AtMost, 70}},     {1, 12, {SetDepthSpeed, 0, 0}},
        {1, 13, {SetMotion, 180, 0, 0, 0, -1}},    {1, 14, {SetPhaseWords, 0, 1, -1, -1}},
        {1, 15, {SetMotion, 180, 90, 8, 0, -1}},   {1, 16, {SetMotion, 180, 270, 8, 0, -1}},
        {1, 17, {SetMotion, 180, 270, 8, 0, -1}},  {1, 18, {SetMotion, 180, 90, 8, 0, -1}},
        {1, 19, {Jump, 0, 1, 13}},                 {1, 50, {MoveToPoint, 0, 1280, 960, 0, 4}},
        {1, 51, {WaitUntil, 999, AtMostSnap, 100}}, {1, 52, {SetDepthSpeed, 0, 0}},
        {1, 53, {SetMotion, 999, 0, 0, 0, -1}},    {1, 54, {Jump, 0, 1, 3}},
        // Boss 5's carrier: its final steps 0 to 12 stand over the first run.
        {9, 0, {PlayAppearSound, 0}},              {9, 1, {SetMotion, 0, 90, 300, 0, -1}},
        {9, 2, {SetDepthSpeed, 0, -2}},
        {9, 3, {SetTimedControllers, 60, -1, 0, 0, 1, 0, 5, -1, 0, 0}},
        {9, 4, {SetMotion, 0, 270, 0, 0, -1}},
        {9, 5, {SetTimedControllers, 60, -1, 0, 0, 1, 300, 5, -1, 0, 0}},
        {9, 6, {SetTimedControllers, 50, -1, 0, 0, 1, 0, 6, -1, 0, 0}},
        {9, 7, {SetMotion, 0, 90, 0, 0, -1}},
        {9, 8, {SetTimedControllers, 50, -1, 0, 0, 1, 300, 6, -1, 0, 0}},
        {9, 9, {SetTimedControllers, 30, -1, 0, 0, 1, 0, 10, -1, 0, 0}},
        {9, 10, {SetMotion, 0, 270, 0, 0, -1}},
        {9, 11, {SetTimedControllers, 30, -1, 0, 0, 1, 300, 10, -1, 0, 0}},
        {9, 12, {SetDepthSpeed, 0, 0}},
        // Staff-roll carriers, blocks 0 and 60.
        {11, 0, {MoveToPoint, 0, 1280, 640, 40, 6}}, {11, 1, {WaitUntil, 999, AtMostSnap, 40}},
        {11, 2, {SetMotion, 0, 0, 0, 0, -1}},      {11, 3, {SetDepthSpeed, 180, 0}},
        {11, 4, {SetSpareF, 0, 0}},                {11, 60, {MoveToPoint, 0, 1280, 640, 40, 6}},
        {11, 61, {WaitUntil, 999, AtMostSnap, 40}}, {11, 62, {SetMotion, 0, 0, 0, 0, -1}},
        {11, 63, {SetDepthSpeed, 180, 0}},         {11, 64, {SetMotion, 60, 0, 60, 0, -1}},
        {11, 65, {SetSpareF, 0, 0}},
        // Boss 11.
        {21, 0, {MoveToPoint, 0, 1280, 960, 44, 4}}, {21, 1, {WaitUntil, 999, AtMostSnap, 44}},
        {21, 2, {MoveToPoint, 0, 1280, 960, 44, 4}}, {21, 3, {WaitUntil, 999, AtLeastSnap, 44}},
        {21, 4, {SetMotion, 0, 0, 0, 0, -1}},      {21, 5, {SetDepthSpeed, 120, 0}},
        {21, 6, {MoveToPoint, 0, 1280, -800, 280, 4}}, {21, 7, {WaitUntil, 999, AtLeastSnap, 280}},
        {21, 8, {SetMotion, 0, 0, 0, 0, -1}},      {21, 9, {SetDepthSpeed, 60, 0}},
        {21, 10, {SetPhaseWords, 0, 1, -1, -1}},   {21, 11, {SetHitMode, 0, 0, 0}},
        {21, 12, {SetMotion, 60, 60, 80, 0, -1}},  {21, 13, {SetMotion, 60, 180, 80, 0, -1}},
        {21, 14, {SetMotion, 60, 300, 80, 0, -1}}, {21, 15, {SetPosition, 0, 1280, -800, 280}},
        {21, 16, {SetMotion, 60, 300, 80, 0, -1}}, {21, 17, {SetMotion, 60, 180, 80, 0, -1}},
        {21, 18, {SetMotion, 60, 60, 80, 0, -1}},  {21, 19, {SetPosition, 0, 1280, -800, 280}},
        {21, 20, {SetMotion, 60, 60, 80, 0, -1}},  {21, 21, {Jump, 0, 21, 13}},
        // Pausing bullets, blocks 0, 10 and 90.
        {23, 0, {WaitUntil, 999, AtMostSnap, 40}}, {23, 1, {SetDepthSpeed, 0, 0}},
        {23, 2, {SetMotion, 180, 270, 16, 0, -1}}, {23, 3, {SetSpareF, 0, 0}},
        {23, 10, {WaitUntil, 999, AtMost, 100}},   {23, 11, {SaveMotion, 0}},
        {23, 12, {SetDepthSpeed, 0, 0}},           {23, 13, {SetMotion, 60, 0, 22, 0, -1}},
        {23, 14, {RestoreMotion, 0}},              {23, 15, {Jump, 0, 23, 0}},
        {23, 90, {WaitUntil, 999, ScriptWait::XAtLeast, 5120}},
        {23, 91, {AimAtPlayer3D, 600, -1}},        {23, 92, {SetSpareF, 0, 0}},
        // The overtaking shooter, blocks 0 and 90.
        {33, 0, {PlayAppearSound, 0}},             {33, 1, {MoveToPoint, 0, -1600, -800, 200, 8}},
        {33, 2, {WaitUntil, 999, AtLeast, 200}},   {33, 3, {SetDepthSpeed, 30, 0}},
        {33, 4, {Jump, 0, 33, 90}},                {33, 90, {FireAimedShot, 0, 0, 0}},
        {33, 91, {SetDepthSpeed, 60, 2}},          {33, 92, {FireAimedShot, 60, 0, 0}},
        {33, 93, {FireAimedShot, 60, 0, 0}},       {33, 94, {SetDepthSpeed, 60, 8}},
        {33, 95, {SetSpareF, 0, 0}},
        // Boss 8's first form flies off beyond the spawn depth at 6 per tick,
        // so that it is gone at depth 802, past the depth that fails attack 0.
        {36, 68, {MoveToPoint, 0, 1280, -8000, 800, 6}}, {36, 69, {WaitUntil, 999, AtLeast, 800}},
        {36, 70, {Remove, 0}},
        // Boss 9 is set back on its fixed point, not on its anchors (which
        // its first attack fills with the player's centre).
        {30, 12, {SetPosition, 0, -5120, 1760, 200}},
        // Boss 8 runs into its dashes.
        {39, 63, {Jump, 0, 37, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldsOf(ScriptTable[c.pattern][c.step]), c.fields) << "cell (" << c.pattern << ", " << c.step << ")";
    }
}

// The boss entrance: in to depth W in front of the player (flying at the
// centre at depth D, the second flight and wait settling it exactly at W),
// 120 ticks there, out to the dance centre, 60 ticks, the phase, hit mode 0.
TEST_F(ScriptCheckerTest, BossEntrancesFollowTheTwelveStepRecipe)
{
    using namespace ScriptOp;
    const struct {
        int pattern, first, d, w, x, y, b, phase;
    } entrances[] = {
        {12, 0, 44, 44, 1280, -2160, 200, 1}, {14, 0, 45, 44, 1280, -720, 200, 1},
        {15, 0, 45, 45, 1280, -720, 200, 1},  {17, 0, 45, 45, 1280, -480, 200, 1},
        {19, 0, 44, 44, 1280, -480, 200, 1},  {21, 0, 44, 44, 1280, -800, 280, 1},
        {25, 10, 44, 44, 1280, -480, 200, 10}, {26, 0, 44, 44, 1280, -480, 200, 1},
        {30, 0, 44, 44, -5120, 1760, 200, 1}, {39, 0, 44, 44, 1280, -480, 200, 1},
    };
    for (const auto& e : entrances) {
        const Fields steps[12] = {
            {MoveToPoint, 0, 1280, 960, e.d, 4},
            {WaitUntil, 999, ScriptWait::DepthAtMostSnap, e.w},
            {MoveToPoint, 0, 1280, 960, e.d, 4},
            {WaitUntil, 999, ScriptWait::DepthAtLeastSnap, e.w},
            {SetMotion, 0, 0, 0, 0, -1},
            {SetDepthSpeed, 120, 0},
            {MoveToPoint, 0, e.x, e.y, e.b, 4},
            {WaitUntil, 999, ScriptWait::DepthAtLeastSnap, e.b},
            {SetMotion, 0, 0, 0, 0, -1},
            {SetDepthSpeed, 60, 0},
            {SetPhaseWords, 0, e.phase, -1, -1},
            {SetHitMode, 0, 0, 0},
        };
        for (int i = 0; i < 12; i++) {
            EXPECT_EQ(FieldsOf(ScriptTable[e.pattern][e.first + i]), steps[i])
                << "cell (" << e.pattern << ", " << e.first + i << ")";
        }
    }
}

// Steps that the boss, stage and ending code relies on beyond phases and hit
// modes: where objects hover, the sounds and kinds they release, how shots
// stop and end.
TEST_F(ScriptCheckerTest, StepsTheBossAndEndingCodeReliesOn)
{
    using namespace ScriptOp;
    constexpr int AtMost = ScriptWait::DepthAtMost;
    constexpr int AtMostSnap = ScriptWait::DepthAtMostSnap;
    constexpr int AtLeastSnap = ScriptWait::DepthAtLeastSnap;
    const struct {
        int pattern;
        int step;
        Fields fields;
    } cases[] = {
        // Boss 18: the ending's figure, the hovers and the roaming start.
        {12, 40, {MoveToPoint, 0, 1280, 1440, 40, 3}},  {12, 41, {WaitUntil, 999, AtMostSnap, 40}},
        {12, 43, {SetDepthSpeed, 240, 0}},               {12, 44, {SetSpareF, 0, 0}},
        {12, 50, {MoveToPoint, 0, 1280, 960, 180, 1}},   {12, 60, {MoveToPoint, 0, 1280, -2160, 200, 1}},
        {12, 61, {WaitUntil, 999, AtLeastSnap, 200}},    {12, 64, {Jump, 0, 12, 13}},
        {12, 70, {MoveToPoint, 0, 1280, 960, 150, 1}},
        // Its attack-6 shots: the plane, the anchor, the sound and the debris, the fade.
        {12, 90, {WaitUntil, 999, AtMostSnap, 40}},      {12, 93, {ReturnToAnchor, 30}},
        {12, 94, {PlaySound, 0, SoundId::DebrisRelease, 0}},
        {12, 95, {SpawnChild, 30, ObjectKind::ArmingDebris}},
        {12, 96, {SetFade, 60, 255, 0, 4, 1}},           {12, 97, {SetSpareF, 0, 0}},
        // Boss 17's decoys and its stage-17 entrance.
        {14, 50, {SetMotion, 120, 90, 15, 0, -1}},       {14, 55, {SetMotion, 120, 130, 15, 0, -1}},
        {14, 60, {SetMotion, 120, 270, 15, 0, -1}},      {14, 65, {SetMotion, 120, 230, 15, 0, -1}},
        {14, 51, {SetFade, 120, 255, 0, 2, 1}},          {14, 80, {PlayAppearSound, 0}},
        {14, 81, {MoveToPoint, 0, 1280, 960, 160, 8}},
        // Boss 16's two entrances.
        {16, 0, {PlayAppearSound, 0}},                   {16, 1, {MoveToPoint, 0, 1280, 960, 145, 8}},
        {16, 4, {SetDepthSpeed, 30, 0}},                 {16, 10, {PlayAppearSound, 0}},
        {16, 11, {MoveToPoint, 0, 1280, 960, 45, 4}},    {16, 20, {SetDepthSpeed, 120, 0}},
        {16, 21, {MoveToPoint, 0, 1280, 1600, 200, 4}},
        // Boss 12's grid shots stop at depth 150, then come on.
        {19, 90, {WaitUntil, 999, AtMostSnap, 150}},     {19, 93, {ReturnToAnchor, 30}},
        {19, 94, {SetDepthSpeed, 160, -1}},
        // The warp-in enemies: still for 64 ticks, three shots 60 apart, away.
        {32, 0, {PlayAppearSound, 0}},                   {32, 2, {SetDepthSpeed, 64, 0}},
        {32, 3, {FireAimedShot, 60, 0, 0}},              {32, 4, {FireAimedShot, 60, 0, 0}},
        {32, 5, {FireAimedShot, 0, 0, 0}},
        // Boss 10's curtain stops just in front of the player plane.
        {51, 50, {WaitUntil, 999, AtMostSnap, 44}},      {51, 52, {SetMotion, 300, 0, 0, 0, -1}},
        // The ground vehicle of the final stage parks with phase 50; from 80 it leaves.
        {49, 73, {WaitUntil, 999, AtMost, 80}},          {49, 82, {MoveToPoint, 999, 1280, 1632, 2000, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldsOf(ScriptTable[c.pattern][c.step]), c.fields) << "cell (" << c.pattern << ", " << c.step << ")";
    }
}

// Phases and hit modes that the boss code waits for, by the step that sets
// them.
TEST_F(ScriptCheckerTest, BossStepsSetThePhasesAndHitModesTheirCodeWaitsFor)
{
    const struct {
        int pattern;
        int step;
        int opcode;
        int value;        // p0: the phase or the hit mode
        int countdown;    // p2 of SetPhaseWords: -1 keeps it
    } cases[] = {
        {12, 10, ScriptOp::SetPhaseWords, 1, -1}, {12, 11, ScriptOp::SetHitMode, 0, 0},
        {14, 10, ScriptOp::SetPhaseWords, 1, -1}, {14, 11, ScriptOp::SetHitMode, 0, 0},
        {14, 84, ScriptOp::SetHitMode, 0, 0},     {14, 85, ScriptOp::SetPhaseWords, 51, -1},
        {15, 10, ScriptOp::SetPhaseWords, 1, -1}, {15, 11, ScriptOp::SetHitMode, 0, 0},
        {16, 5, ScriptOp::SetPhaseWords, 50, -1}, {16, 17, ScriptOp::SetPhaseWords, 40, -1},
        {16, 25, ScriptOp::SetPhaseWords, 1, -1}, {16, 26, ScriptOp::SetHitMode, 0, 0},
        {17, 10, ScriptOp::SetPhaseWords, 1, -1}, {17, 11, ScriptOp::SetHitMode, 0, 0},
        {19, 10, ScriptOp::SetPhaseWords, 1, -1}, {19, 11, ScriptOp::SetHitMode, 0, 0},
        {19, 55, ScriptOp::SetPhaseWords, 10, 0}, {19, 56, ScriptOp::SetHitMode, 0, 0},
        {21, 10, ScriptOp::SetPhaseWords, 1, -1}, {21, 11, ScriptOp::SetHitMode, 0, 0},
        {25, 20, ScriptOp::SetPhaseWords, 10, -1}, {25, 21, ScriptOp::SetHitMode, 0, 0},
        {26, 10, ScriptOp::SetPhaseWords, 1, -1}, {26, 11, ScriptOp::SetHitMode, 0, 0},
        {26, 30, ScriptOp::SetHitMode, 2, 0},     {26, 40, ScriptOp::SetHitMode, 0, 0},
        {30, 10, ScriptOp::SetPhaseWords, 1, -1}, {30, 11, ScriptOp::SetHitMode, 0, 0},
        {39, 10, ScriptOp::SetPhaseWords, 1, -1}, {39, 11, ScriptOp::SetHitMode, 0, 0},
        {39, 20, ScriptOp::SetHitMode, 2, 0},     {39, 38, ScriptOp::SetPhaseWords, 6, -1},
        {39, 39, ScriptOp::SetHitMode, 0, 0},     {39, 50, ScriptOp::SetHitMode, 2, 0},
        {39, 61, ScriptOp::SetHitMode, 0, 0},
    };
    for (const auto& c : cases) {
        const ScriptStep& s = ScriptTable[c.pattern][c.step];
        SCOPED_TRACE(testing::Message() << "cell (" << c.pattern << ", " << c.step << ")");
        EXPECT_EQ(s.opcode, c.opcode);
        EXPECT_EQ(s.p0, c.value);
        if (c.opcode == ScriptOp::SetPhaseWords) {
            EXPECT_EQ(s.p1, -1) << "the state is kept";
            EXPECT_EQ(s.p2, c.countdown);
        }
    }
}

// The written steps of each pattern of the first half.
TEST_F(ScriptCheckerTest, Patterns0To39HaveTheirWrittenStepCounts)
{
    const int counts[40] = {13, 20, 9,  25, 17, 5,  14, 12, 19, 59, 20, 48, 53, 48, 39, 28, 36, 32, 22, 34,
                            37, 22, 39, 62, 34, 93, 91, 16, 35, 86, 22, 51, 11, 26, 24, 88, 71, 55, 24, 51};
    std::map<int, int> perPattern;
    for (auto [pattern, step] : written) {
        perPattern[pattern]++;
    }
    for (int pattern = 0; pattern < 40; pattern++) {
        EXPECT_EQ(perPattern[pattern], counts[pattern]) << "pattern " << pattern;
    }
}

// The figures of the whole table; they need both halves of the rows.
TEST_F(ScriptCheckerTest, TheWholeTableHasItsCellsDurationsAndJumps)
{
    EXPECT_EQ(written.size(), 3084u);
    EXPECT_EQ(AllRows().size() + (ScatterLastStep - ScatterFirstStep + 1), 3091u) << "writes of the builder";
    int zeroDuration = 0;
    int highestStep = 0;
    int jumps = 0;
    int jumpsInPattern59 = 0;
    std::set<std::pair<Cell, Cell>> crossJumps;
    for (auto [pattern, step] : written) {
        const ScriptStep& s = ScriptTable[pattern][step];
        zeroDuration += s.duration == 0 ? 1 : 0;
        highestStep = std::max(highestStep, step);
        if (s.opcode != ScriptOp::Jump) {
            continue;
        }
        jumps++;
        jumpsInPattern59 += pattern == ScatterPattern && s.p0 == ScatterPattern ? 1 : 0;
        if (s.p0 != pattern) {
            crossJumps.insert({{pattern, step}, {s.p0, s.p1}});
        }
    }
    EXPECT_EQ(zeroDuration, 1608);
    EXPECT_EQ(static_cast<int>(written.size()) - zeroDuration, 1476);
    EXPECT_EQ(highestStep, 98);
    EXPECT_EQ(jumps, 158);
    EXPECT_EQ(jumpsInPattern59, 37);
    const std::set<std::pair<Cell, Cell>> expectedCross{
        {{0, 11}, {10, 0}}, {{0, 22}, {20, 0}}, {{0, 32}, {20, 0}}, {{0, 92}, {90, 0}},
        {{26, 91}, {25, 30}}, {{39, 63}, {37, 0}}, {{73, 27}, {0, 0}},
    };
    EXPECT_EQ(crossJumps, expectedCross);
}

TEST_F(ScriptCheckerTest, TheWholeTableHasItsStepsByOpcode)
{
    std::map<int, int> byOpcode;
    for (auto [pattern, step] : written) {
        byOpcode[ScriptTable[pattern][step].opcode]++;
    }
    const std::map<int, int> expected{
        {ScriptOp::SetMotion, 716},          {ScriptOp::SetDepthSpeed, 323},
        {ScriptOp::MoveToPoint, 309},        {ScriptOp::FireAimedShot, 288},
        {ScriptOp::WaitUntil, 272},          {ScriptOp::SetTimedControllers, 249},
        {ScriptOp::SetSpareF, 160},          {ScriptOp::Jump, 158},
        {ScriptOp::PlayAppearSound, 116},    {ScriptOp::SetAnimation, 104},
        {ScriptOp::SetHitMode, 75},          {ScriptOp::SetPosition, 53},
        {ScriptOp::FlipMirror, 45},          {ScriptOp::SetPhaseWords, 45},
        {ScriptOp::PlaySound, 35},           {ScriptOp::SetTurnRate, 26},
        {ScriptOp::SetFade, 14},             {ScriptOp::SetFireTimer, 13},
        {ScriptOp::SaveMotion, 10},          {ScriptOp::RestoreMotion, 10},
        {ScriptOp::SetAccel, 8},             {ScriptOp::SetDrawPriority, 7},
        {ScriptOp::MirrorIfPlayerLeft, 7},   {ScriptOp::SetAgeAndTimer, 7},
        {ScriptOp::SetHitPointsAndClass, 6}, {ScriptOp::Remove, 4},
        {ScriptOp::MoveTowardPlayerX, 4},    {ScriptOp::MoveTowardPlayerY, 4},
        {ScriptOp::SetBlink, 3},             {ScriptOp::ReturnToAnchor, 3},
        {ScriptOp::AimAtPlayer, 2},          {ScriptOp::AimAtPlayer3D, 2},
        {ScriptOp::SetSpareH, 2},            {ScriptOp::TurnTowardPlayer, 1},
        {ScriptOp::Reverse, 1},              {ScriptOp::SetBelowGround, 1},
        {ScriptOp::SpawnChild, 1},
    };
    for (const auto& [opcode, count] : expected) {
        EXPECT_EQ(byOpcode[opcode], count) << "opcode " << opcode;
    }
    for (const auto& [opcode, count] : byOpcode) {
        EXPECT_EQ(expected.count(opcode), 1u) << "opcode " << opcode << " is not one the table uses";
    }
}

TEST_F(ScriptCheckerTest, TheWholeTableHasItsWaitTypesAndDurations)
{
    std::map<int, int> byWait;
    std::set<int> durations;
    std::map<int, int> lasting999;    // steps by opcode
    std::map<int, int> lasting9999;
    for (auto [pattern, step] : written) {
        const ScriptStep& s = ScriptTable[pattern][step];
        if (s.opcode == ScriptOp::WaitUntil) {
            byWait[s.p0]++;
        }
        if (s.duration > 0) {
            durations.insert(s.duration);
        }
        if (s.duration == 999) {
            lasting999[s.opcode]++;
        }
        if (s.duration == 9999) {
            lasting9999[s.opcode]++;
        }
    }
    const std::map<int, int> waits{{ScriptWait::DepthAtMost, 123}, {ScriptWait::DepthAtMostSnap, 64},
                                   {ScriptWait::DepthAtLeast, 42},  {ScriptWait::DepthAtLeastSnap, 39},
                                   {ScriptWait::XAtMost, 2},        {ScriptWait::XAtLeast, 2}};
    EXPECT_EQ(byWait, waits);
    EXPECT_EQ(durations.size(), 52u);
    EXPECT_EQ(*durations.begin(), 1);
    EXPECT_EQ(*durations.rbegin(), 9999);
    // Every wait times out at 999; the other steps of 999 and 9999 ticks are
    // the practically endless holds.
    const std::map<int, int> expected999{
        {ScriptOp::WaitUntil, 272}, {ScriptOp::SetMotion, 16},    {ScriptOp::MoveToPoint, 7},
        {ScriptOp::SetHitMode, 6},  {ScriptOp::FireAimedShot, 3}, {ScriptOp::SetDepthSpeed, 2},
        {ScriptOp::SetPhaseWords, 2},
    };
    EXPECT_EQ(lasting999, expected999);
    const std::map<int, int> expected9999{
        {ScriptOp::SetDepthSpeed, 5}, {ScriptOp::SetMotion, 4}, {ScriptOp::AimAtPlayer, 1}};
    EXPECT_EQ(lasting9999, expected9999);
}

}  // namespace
