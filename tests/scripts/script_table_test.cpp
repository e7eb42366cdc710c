// The script table after the build: the cells whose operands follow the
// world's constants, pattern 59's loop-made scatter directions, the cells no
// pattern writes, SetScriptStep, and the row lists the builder writes from.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "framework/geometry.h"
#include "scripts/script_cells.h"
#include "scripts/script_table.h"

namespace {

using Fields = std::array<int, 11>;  // opcode, duration, p0 to p8

Fields FieldsOf(const ScriptStep& s)
{
    // Packs the eleven fields in declaration order, opcode, duration, then p0 to p8, so a table
    // step and a source row compare with a single EXPECT_EQ, which also prints both arrays on a
    // mismatch.
    return {s.opcode, s.duration, s.p0, s.p1, s.p2, s.p3, s.p4, s.p5, s.p6, s.p7, s.p8};
}

Fields FieldsOf(const ScriptCell& c)
{
    return {c.opcode, c.duration, c.p0, c.p1, c.p2, c.p3, c.p4, c.p5, c.p6, c.p7, c.p8};
}

// Every field is 0, the value ClearTable writes into each cell; any cell the builder never writes
// must compare equal to this.
constexpr Fields Unwritten{};

void ClearTable()
{
    // The table is a namespace-scope array that lives across tests, so it is reset to zeros before
    // each build; otherwise an edit made by SetScriptStep in one test would still be there in the
    // next.
    for (auto& pattern : ScriptTable) {
        for (ScriptStep& step : pattern) {
            step = ScriptStep{};
        }
    }
}

// Every row in the order the builder writes them (the loop-made steps of
// pattern 59 excepted).
std::vector<ScriptCell> AllRows()
{
    std::vector<ScriptCell> rows;
    // Appends the three lists in the order the builder writes them, so later code can read the
    // vector's order as build order and treat a later row as one that overwrites an earlier row
    // for the same cell.
    for (auto list : {ScriptCellsPatterns0To39(), ScriptCellsPatterns40To59(),
                      ScriptCellsPatterns60To79()}) {
        rows.insert(rows.end(), list.begin(), list.end());
    }
    return rows;
}

class ScriptTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearTable();
        // The build reports 0 on success; an ASSERT failure here stops the test before it reads a
        // half-built table.
        ASSERT_EQ(BuildScriptTable(), 0);
    }
};

TEST_F(ScriptTableTest, CellsGivenStepByStepHoldTheirValues)
{
    const struct {
        int pattern;
        int step;
        Fields fields;
    } cases[] = {
        // Staff-roll carriers: to (1280, 640) on the player plane at 6 per tick.
        {11, 0, {ScriptOp::MoveToPoint, 0, 1280, 640, 40, 6}},
        {11, 1, {ScriptOp::WaitUntil, 999, ScriptWait::DepthAtMostSnap, 40}},
        {11, 60, {ScriptOp::MoveToPoint, 0, 1280, 640, 40, 6}},
        {11, 61, {ScriptOp::WaitUntil, 999, ScriptWait::DepthAtMostSnap, 40}},
        // Pausing bullets, mounts and boss shots stop on the player plane.
        {23, 0, {ScriptOp::WaitUntil, 999, ScriptWait::DepthAtMostSnap, 40}},
        {49, 65, {ScriptOp::WaitUntil, 999, ScriptWait::DepthAtMost, 40}},
        {49, 75, {ScriptOp::WaitUntil, 999, ScriptWait::DepthAtMost, 40}},
        {52, 0, {ScriptOp::WaitUntil, 999, ScriptWait::DepthAtMostSnap, 40}},
        {52, 30, {ScriptOp::WaitUntil, 999, ScriptWait::DepthAtMost, 40}},
        {52, 70, {ScriptOp::WaitUntil, 999, ScriptWait::DepthAtMost, 40}},
    };
    // Fields left out of a case's braced list are zero, so {MoveToPoint, 0, 1280, 640, 40, 6} also
    // requires p4 to p8 to be 0.
    for (const auto& c : cases) {
        EXPECT_EQ(FieldsOf(ScriptTable[c.pattern][c.step]), c.fields)
            << "cell (" << c.pattern << ", " << c.step << ")";
    }
}

TEST_F(ScriptTableTest, EveryConstantOperandFollowsItsConstant)
{
    using Cells = std::vector<std::pair<int, int>>;
    const struct {
        const char* operand;
        int constant;     // read from the world's constants
        int documented;   // the value those constants hold
        int opcode;
        // A pointer to the one ScriptStep member that holds the constant, read at each cell
        // through cell.*c.field.
        int ScriptStep::*field;
        Cells cells;
    } cases[] = {
        {"ViewDepth as target depth", ViewDepth, 40, ScriptOp::MoveToPoint, &ScriptStep::p2,
         {{11, 0}, {11, 10}, {11, 20}, {11, 30}, {11, 40}, {11, 50}, {11, 60}, {11, 70}, {11, 80},
          {12, 40}, {78, 44}, {78, 64}, {79, 13}, {79, 34}, {79, 53}, {79, 84}}},
        {"ViewDepth as wait depth", ViewDepth, 40, ScriptOp::WaitUntil, &ScriptStep::p1,
         {{11, 1}, {11, 11}, {11, 21}, {11, 31}, {11, 41}, {11, 51}, {11, 61}, {11, 71}, {11, 81},
          {12, 41}, {12, 90}, {23, 0}, {23, 5}, {49, 65}, {49, 75},
          {52, 0}, {52, 10}, {52, 20}, {52, 30}, {52, 40}, {52, 50}, {52, 60}, {52, 70}}},
        {"ViewDepth + 4 as wait depth", ViewDepth + 4, 44, ScriptOp::WaitUntil, &ScriptStep::p1,
         {{51, 50}}},
        {"FarDepthLimit as target depth", FarDepthLimit, 1000, ScriptOp::MoveToPoint,
         &ScriptStep::p2, {{13, 10}, {13, 30}, {13, 50}, {13, 70}, {70, 30}, {70, 91}}},
        {"SpawnDepth as target depth", SpawnDepth, 800, ScriptOp::MoveToPoint, &ScriptStep::p2,
         {{36, 68}, {74, 46}, {74, 66}}},
        {"SpawnDepth as wait depth", SpawnDepth, 800, ScriptOp::WaitUntil, &ScriptStep::p1,
         {{36, 69}, {70, 31}, {70, 92}}},
        {"SpawnDepth - 20 as target depth", SpawnDepth - 20, 780, ScriptOp::MoveToPoint,
         &ScriptStep::p2, {{39, 21}}},
        {"SpawnDepth - 20 as wait depth", SpawnDepth - 20, 780, ScriptOp::WaitUntil,
         &ScriptStep::p1, {{39, 22}}},
        {"left x [0][0] + 1000", OffscreenPoints[0][0] + 1000, -4120, ScriptOp::MoveToPoint,
         &ScriptStep::p0, {{22, 32}, {62, 22}, {62, 72}, {79, 22}, {79, 72}}},
        {"right x [1][0] - 1000", OffscreenPoints[1][0] - 1000, 6680, ScriptOp::MoveToPoint,
         &ScriptStep::p0, {{22, 1}, {24, 41}, {62, 1}, {62, 41}, {79, 1}, {79, 41}}},
        {"ground y [3][0]", OffscreenPoints[3][0], 1920, ScriptOp::MoveToPoint, &ScriptStep::p1,
         {{24, 46}, {62, 9}, {62, 30}, {62, 50}, {62, 81}}},
        {"ground y [3][1]", OffscreenPoints[3][1], 1920, ScriptOp::MoveToPoint, &ScriptStep::p1,
         {{22, 1}, {22, 32}, {24, 41}, {62, 1}, {62, 22}, {62, 41}, {62, 72}}},
        {"high y [4][0]", OffscreenPoints[4][0], -1000, ScriptOp::MoveToPoint, &ScriptStep::p1,
         {{79, 7}, {79, 28}, {79, 47}, {79, 78}}},
        {"high y [4][1]", OffscreenPoints[4][1], -2500, ScriptOp::MoveToPoint, &ScriptStep::p1,
         {{79, 1}, {79, 22}, {79, 41}, {79, 72}}},
    };
    std::size_t operands = 0;
    for (const auto& c : cases) {
        // Pinning the constant to its expected number first separates two failures: a change in
        // the world's constant fails here, while a builder that hard-codes a number instead of
        // using the constant fails at the cell check below.
        EXPECT_EQ(c.constant, c.documented) << c.operand;
        for (auto [pattern, step] : c.cells) {
            const ScriptStep& cell = ScriptTable[pattern][step];
            EXPECT_EQ(cell.opcode, c.opcode) << c.operand << " at (" << pattern << ", " << step << ")";
            EXPECT_EQ(cell.*c.field, c.constant) << c.operand << " at (" << pattern << ", " << step << ")";
        }
        operands += c.cells.size();
    }
    // The cell counts add up to 85 (16 + 23 + 1 + 6 + 3 + 3 + 1 + 1 + 5 + 6 + 5 + 7 + 4 + 4), so
    // dropping a cell from a list fails here even though no cell check would. A cell listed in two
    // cases, such as (22, 1) for p0 and p1, counts twice.
    EXPECT_EQ(operands, 85u);
}

TEST_F(ScriptTableTest, Pattern59ScatterDirectionsComeFromTheLoop)
{
    const struct {
        int step;
        Fields fields;
    } named[] = {
        {12, {ScriptOp::SetMotion, 0, 0, 10, 0, -1}},
        {13, {ScriptOp::Jump, 0, 59, 0}},
        {82, {ScriptOp::SetMotion, 0, 330, 12, 0, -1}},
        {83, {ScriptOp::Jump, 0, 59, 0}},
    };
    for (const auto& c : named) {
        EXPECT_EQ(FieldsOf(ScriptTable[59][c.step]), c.fields) << "step " << c.step;
    }
    // All 36 pairs: speeds 10, 11, 12, each through the directions 0 to 330.
    for (int pair = 0; pair < 36; pair++) {
        // Pair n occupies steps 12 + 2n and 13 + 2n. For example, pair 13 is at step 38 with
        // direction 30 * (13 % 12) = 30 and speed 10 + 13 / 12 = 11. Pair 35 gives step 82,
        // direction 330 and speed 12, which matches the named case above.
        const int step = 12 + 2 * pair;
        const Fields motion{ScriptOp::SetMotion, 0, 30 * (pair % 12), 10 + pair / 12, 0, -1};
        EXPECT_EQ(FieldsOf(ScriptTable[59][step]), motion) << "step " << step;
        EXPECT_EQ(FieldsOf(ScriptTable[59][step + 1]), (Fields{ScriptOp::Jump, 0, 59, 0}))
            << "step " << step + 1;
    }
    // The loop stops after pair 35 ends at step 83, so the next cell must still be zero.
    EXPECT_EQ(FieldsOf(ScriptTable[59][84]), Unwritten);
}

TEST_F(ScriptTableTest, Patterns80To99AndEveryStep99StayUnwritten)
{
    for (int pattern = 0; pattern < ScriptPatternCount; pattern++) {
        // From pattern 80 onward every step is checked; below 80 only step 99 and any step after
        // it.
        const int firstStep = pattern >= 80 ? 0 : 99;
        for (int step = firstStep; step < ScriptStepCount; step++) {
            EXPECT_EQ(FieldsOf(ScriptTable[pattern][step]), Unwritten)
                << "cell (" << pattern << ", " << step << ")";
        }
    }
}

TEST_F(ScriptTableTest, SetScriptStepReplacesAllElevenFields)
{
    ASSERT_NE(FieldsOf(ScriptTable[11][0]), Unwritten);
    // The arguments are pattern, step and then the eleven field values; a return of 0 means the
    // write was accepted.
    EXPECT_EQ(SetScriptStep(11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(FieldsOf(ScriptTable[11][0]), Unwritten) << "zeros replace written values";

    EXPECT_EQ(SetScriptStep(11, 0, 69, 7, -1, -2, -3, -4, -5, -6, -7, -8, -9), 0);
    EXPECT_EQ(FieldsOf(ScriptTable[11][0]), (Fields{69, 7, -1, -2, -3, -4, -5, -6, -7, -8, -9}))
        << "the eleven values land in field order";
    // Only the addressed cell changes; (11, 1) still holds exactly what the build wrote.
    EXPECT_EQ(FieldsOf(ScriptTable[11][1]), (Fields{ScriptOp::WaitUntil, 999, 12, 40}))
        << "the next cell is untouched";
}

TEST_F(ScriptTableTest, BuildingTwiceGivesTheSameTable)
{
    static ScriptStep first[ScriptPatternCount][ScriptStepCount];
    // The copy is taken from a table that is already full rather than cleared, so equal bytes
    // after a second build mean the build writes each cell the same way regardless of what the
    // cell held before.
    std::memcpy(first, ScriptTable, sizeof first);
    EXPECT_EQ(BuildScriptTable(), 0);
    EXPECT_EQ(std::memcmp(first, ScriptTable, sizeof first), 0);
}

TEST_F(ScriptTableTest, TheLastRowOfEachCellIsTheOneThatStands)
{
    std::set<std::pair<int, int>> seen;
    const std::vector<ScriptCell> rows = AllRows();
    // The walk runs from the last row backwards, so the first time a cell is seen is its final
    // write, the one the table must hold. Earlier rows for the same cell, such as pattern 9's
    // second run from step 0, are skipped.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (!seen.insert({row->pattern, row->step}).second) {
            continue;   // written again later
        }
        EXPECT_EQ(FieldsOf(ScriptTable[row->pattern][row->step]), FieldsOf(*row))
            << "cell (" << row->pattern << ", " << row->step << ")";
    }
}

TEST(ScriptCells, RowsComeInBuildOrder)
{
    const struct {
        std::span<const ScriptCell> rows;
        int firstPattern;
        int lastPattern;
    } lists[] = {
        {ScriptCellsPatterns0To39(), 0, 39},
        {ScriptCellsPatterns40To59(), 40, 59},
        {ScriptCellsPatterns60To79(), 60, 79},
    };
    for (const auto& list : lists) {
        for (const ScriptCell& row : list.rows) {
            EXPECT_GE(row.pattern, list.firstPattern) << "row (" << row.pattern << ", " << row.step << ")";
            EXPECT_LE(row.pattern, list.lastPattern) << "row (" << row.pattern << ", " << row.step << ")";
            // Rows for the scatter pattern must end before the first step the loop writes, or the
            // loop would overwrite them, or they would overwrite the loop, depending on which runs
            // later.
            if (row.pattern == ScatterPattern) {
                EXPECT_LT(row.step, ScatterFirstStep) << "the loop writes pattern 59 from step 12";
            }
        }
    }
    // Patterns ascending, and steps ascending within a pattern; only pattern 9
    // starts again from step 0, once.
    const std::vector<ScriptCell> rows = AllRows();
    int restarts = 0;
    for (std::size_t i = 1; i < rows.size(); i++) {
        const ScriptCell& before = rows[i - 1];
        const ScriptCell& row = rows[i];
        SCOPED_TRACE(testing::Message() << "row (" << row.pattern << ", " << row.step
                                        << ") after (" << before.pattern << ", " << before.step << ")");
        // A change of pattern must go upward, so a pattern never returns after another pattern has
        // begun; within one pattern a step that does not rise is a restart.
        if (row.pattern != before.pattern) {
            EXPECT_GT(row.pattern, before.pattern);
        } else if (row.step <= before.step) {
            // Only (9, 0) may restart. For example, (9, 40) followed by (9, 0) counts one restart,
            // and a second restart fails the limit below.
            EXPECT_TRUE(row.pattern == 9 && row.step == 0);
            restarts++;
        }
    }
    EXPECT_LE(restarts, 1);
}

TEST(ScriptCells, RowsHoldOperationsTheInterpreterRuns)
{
    // These are the opcode ranges this test accepts as runnable: 0 to 12, 50 to 76, and Jump.
    auto runnable = [](int opcode) {
        return (opcode >= 0 && opcode <= 12) || (opcode >= 50 && opcode <= 76) ||
               opcode == ScriptOp::Jump;
    };
    auto tested = [](int waitType) {
        return (waitType >= 1 && waitType <= 6) || (waitType >= 10 && waitType <= 17);
    };
    for (const ScriptCell& row : AllRows()) {
        SCOPED_TRACE(testing::Message() << "row (" << row.pattern << ", " << row.step << ")");
        // Rows stay in patterns 0 to 79 and steps 0 to 98, which agrees with the test that expects
        // patterns 80 to 99 and step 99 to stay zero.
        EXPECT_TRUE(row.pattern >= 0 && row.pattern < 80);
        EXPECT_TRUE(row.step >= 0 && row.step < 99);
        EXPECT_TRUE(runnable(row.opcode)) << "opcode " << row.opcode;
        EXPECT_GE(row.duration, 0);
        if (row.opcode == ScriptOp::WaitUntil) {
            // Every WaitUntil row carries duration 999 and a wait type from 1 to 6 or 10 to 17.
            EXPECT_EQ(row.duration, 999);
            EXPECT_TRUE(tested(row.p0)) << "wait type " << row.p0;
        }
        if (row.opcode == ScriptOp::Jump) {
            EXPECT_EQ(row.duration, 0);
            // A Jump runs in the same tick with duration 0, and its target must lie inside the
            // table so that the walk below can follow it.
            EXPECT_TRUE(row.p0 >= 0 && row.p0 < ScriptPatternCount && row.p1 >= 0 &&
                        row.p1 < ScriptStepCount)
                << "jump to (" << row.p0 << ", " << row.p1 << ")";
        }
    }
}

// The interpreter runs steps of duration 0 in the same tick without a guard,
// so a cycle of them would never end a tick.
TEST_F(ScriptTableTest, NoCycleOfZeroDurationSteps)
{
    for (int pattern = 0; pattern < ScriptPatternCount; pattern++) {
        // Every cell is tried as a start, unwritten cells included, and each start gets its own
        // visited set, so a cycle is reported once for each start that leads into it.
        for (int start = 0; start < ScriptStepCount; start++) {
            std::set<std::pair<int, int>> visited;
            int p = pattern;
            int s = start;
            while (true) {
                if (!visited.insert({p, s}).second) {
                    ADD_FAILURE() << "a cycle from (" << pattern << ", " << start
                                  << ") returns to (" << p << ", " << s << ")";
                    break;
                }
                const ScriptStep& cell = ScriptTable[p][s];
                // Either a Remove or a positive duration ends the tick, so the chain of same-tick
                // steps stops there.
                if (cell.opcode == ScriptOp::Remove || cell.duration > 0) {
                    break;
                }
                if (cell.opcode == ScriptOp::Jump) {
                    // Following a jump replaces both coordinates. For example, from (59, 13) the
                    // walk goes on at (59, 0) and continues until some cell ends the tick or a
                    // pair repeats.
                    p = cell.p0;
                    s = cell.p1;
                    if (p < 0 || p >= ScriptPatternCount || s < 0 || s >= ScriptStepCount) {
                        ADD_FAILURE() << "a jump from (" << pattern << ", " << start
                                      << ") leaves the table";
                        break;
                    }
                } else {
                    // Past the last step the walk wraps to step 0 of the same pattern, never into
                    // the next pattern, so a pattern with no tick-ending step shows up as a cycle.
                    s = (s + 1) % ScriptStepCount;
                }
            }
        }
    }
}

}  // namespace
