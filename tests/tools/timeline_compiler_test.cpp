// The timeline compiler: what it refuses and where, the file image it writes
// and reads back, and stage 1's own timeline.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/level_parameters.h"
#include "objects/spawn.h"
#include "objects/update_dispatch.h"
#include "objects/world_fixture.h"
#include "scripts/script_table.h"
#include "stages/stage_controller.h"
#include "stages/stage_events.h"
#include "timeline_compiler/timeline_source.h"
#include "tools/stage_pictures.h"
#include "tools/timeline_sources.h"

namespace {

// Read once when the program starts. Both stage 1 fixtures compile this path and pass it to the
// compiler as the file name that begins their error messages.
const std::string Stage1Source = TimelineSourcePath(1);

// Each case gives the compiler a small source text under the name t.txt and expects it to fail
// with an error that contains the case's message, in the form name:line: reason. Line numbers
// count every text line, comment and blank lines included; 0 is reported when there is no line at
// all. Names and numbers are looked up in the named stage's own table, so the same number can be
// valid on one stage and unknown on another.
TEST(TimelineCompiler, RefusesWithFileLineAndReason)
{
    struct Case {
        // Only labels the case in failure output.
        const char* what;
        // The whole file text, with every line ending in a newline.
        const char* source;
        const char* message;  // the whole error must contain it
    };
    const Case cases[] = {
        {"unknown name", "stage 1\n@10 Fish 320 240\n@20 Boss 320 360\n",
         "t.txt:2: unknown event \"Fish\" for stage 1"},
        {"code of another stage", "stage 1\n@10 6 320 240\n@20 Boss 320 360\n", "t.txt:2: unknown event \"6\""},
        {"code 0", "stage 1\n@10 0 320 240\n@20 Boss 320 360\n", "t.txt:2: unknown event \"0\""},
        {"negative code", "stage 1\n@10 -20 320 240\n@20 Boss 320 360\n", "t.txt:2: unknown event \"-20\""},
        {"last entry", "stage 1\n@4999 Boss 320 360\n", "t.txt:2: frame 4999 outside 0..4998"},
        {"negative frame", "stage 1\n@-1 Boss 320 360\n", "t.txt:2: frame -1 outside 0..4998"},
        {"relative past the end", "stage 1\n@4990 Boss 320 360\n@+9 Gate 320 360\n", "t.txt:3: frame 4999 outside"},
        {"relative overflow", "stage 1\n@4990 Boss 320 360\n@+2147483647 Gate 320 360\n",
         "t.txt:3: frame 2147483647 outside"},
        {"relative first", "stage 1\n@+10 Boss 320 360\n", "t.txt:2: a relative frame needs an event before it"},
        {"two on one frame", "stage 1\n@100 Gate 320 360\n\n@100 Boss 320 360\n",
         "t.txt:4: frame 100 already holds the event of line 2"},
        {"relative zero", "stage 1\n@100 Gate 320 360\n@+0 Boss 320 360\n", "t.txt:3: frame 100 already holds"},
        {"x right of the frame", "stage 1\n@10 Gate 1280 360\n@20 Boss 320 360\n",
         "t.txt:2: position (1280, 360) outside x -640..1279, y -480..959"},
        {"x left of the frame", "stage 1\n@10 Gate -641 360\n@20 Boss 320 360\n", "t.txt:2: position (-641, 360)"},
        {"y above the frame", "stage 1\n@10 Gate 320 -481\n@20 Boss 320 360\n", "t.txt:2: position (320, -481)"},
        {"y below the frame", "stage 1\n@10 Gate 320 960\n@20 Boss 320 360\n", "t.txt:2: position (320, 960)"},
        {"no boss", "stage 1\n@10 Gate 320 360\n# the end\n", "t.txt:3: stage 1 has no Boss event (20)"},
        {"no stage line", "# nothing\n@10 Boss 320 360\n", "t.txt:2: the stage line must come before the first event"},
        {"empty file", "", "t.txt:0: no stage line"},
        {"stage without a table", "stage 19\n@10 Boss 320 360\n", "t.txt:1: no event table for stage 19"},
        {"stage 1's code in stage 2", "stage 2\n@10 16 320 240\n@20 Boss 320 360\n",
         "t.txt:2: unknown event \"16\" for stage 2"},
        {"stage 1's name in stage 3", "stage 3\n@10 Gate 320 360\n@20 Boss 320 360\n",
         "t.txt:2: unknown event \"Gate\" for stage 3"},
        {"stage 1's boss code in stage 3", "stage 3\n@10 20 320 360\n", "t.txt:2: unknown event \"20\""},
        {"stage 4 without its boss", "stage 4\n@10 Carrier 320 240\n", "stage 4 has no Boss event (50)"},
        {"second stage line", "stage 1\nstage 1\n@10 Boss 320 360\n", "t.txt:2: a second stage line"},
        {"missing y", "stage 1\n@10 Boss 320\n", "t.txt:2: expected \"@frame code x y\": 3 words instead of 4"},
        {"trailing word", "stage 1\n@10 Boss 320 360 9\n", "t.txt:2: expected \"@frame code x y\": 5 words"},
        {"no at sign", "stage 1\n10 Boss 320 360\n", "t.txt:2: expected \"@frame code x y\", got \"10\""},
        {"frame not a number", "stage 1\n@1o Boss 320 360\n", "t.txt:2: bad frame \"@1o\""},
        {"fractional x", "stage 1\n@10 Boss 3.5 360\n", "t.txt:2: x and y must be whole numbers"},
        {"x beyond 32 bits", "stage 1\n@10 Boss 4294967616 360\n", "t.txt:2: x and y must be whole numbers"},
        // Each stage's own codes, its boss once, nothing that keeps it from being clear.
        {"second boss", "stage 1\n@10 Boss 320 360\n@20 Gate 320 360\n@30 20 320 360\n",
         "t.txt:4: a second Boss event; the first is on line 2"},
        {"stage 2 second boss", "stage 2\n@10 Boss 320 360\n@20 Boss 320 360\n", "t.txt:3: a second Boss event"},
        {"stage 2 code 6", "stage 2\n@10 6 320 360\n@20 Boss 320 360\n", "t.txt:2: unknown event \"6\" for stage 2"},
        {"stage 2 code 16", "stage 2\n@10 16 320 360\n@20 Boss 320 360\n", "t.txt:2: unknown event \"16\""},
        {"stage 2 stage 3's boss", "stage 2\n@10 50 320 360\n@20 Boss 320 360\n", "t.txt:2: unknown event \"50\""},
        {"stage 3 code 9", "stage 3\n@10 9 320 360\n@20 Boss 320 360\n", "t.txt:2: unknown event \"9\" for stage 3"},
        {"stage 3 code 20", "stage 3\n@10 Boss 320 360\n@20 20 320 360\n", "t.txt:3: unknown event \"20\""},
        {"stage 3 second boss", "stage 3\n@10 Boss 320 360\n@20 50 320 360\n", "t.txt:3: a second Boss event"},
        {"stage 4 code 10", "stage 4\n@10 10 320 360\n@20 Boss 320 360\n", "t.txt:2: unknown event \"10\" for stage 4"},
        {"stage 4 code 24", "stage 4\n@10 GlowingTrio 320 360\n@20 Boss 320 360\n",
         "t.txt:2: unknown event \"GlowingTrio\" for stage 4"},
        {"stage 4 corner four", "stage 4\n@10 CornerFour 320 240\n@20 Boss 320 360\n",
         "t.txt:2: CornerFour (49) is not for stage 4: its four enemies stop at depth 400 for good"},
        {"stage 4 corner four by number", "stage 4\n@10 49 320 240\n@20 Boss 320 360\n",
         "t.txt:2: CornerFour (49) is not for stage 4"},
        {"stage 4 second boss", "stage 4\n@10 Boss 320 360\n@4000 Boss 320 360\n", "t.txt:3: a second Boss event"},
        {"stage 5 corner four", "stage 5\n@10 Boss 320 360\n@20 CornerFour 320 240\n",
         "t.txt:3: CornerFour (49) is not for stage 5"},
        {"stage 5 code 25", "stage 5\n@10 25 320 360\n@20 Boss 320 360\n", "t.txt:2: unknown event \"25\" for stage 5"},
        {"stage 5 code 40", "stage 5\n@10 40 320 360\n@20 Boss 320 360\n", "t.txt:2: unknown event \"40\""},
        {"stage 5 code 61", "stage 5\n@10 61 320 360\n@20 Boss 320 360\n", "t.txt:2: unknown event \"61\""},
        {"stage 5 code 71", "stage 5\n@10 71 320 360\n@20 Boss 320 360\n", "t.txt:2: unknown event \"71\""},
        {"stage 5 without its boss", "stage 5\n@10 Wall06 320 360\n", "t.txt:2: stage 5 has no Boss event (50)"},
        {"stage 5 second boss", "stage 5\n@10 Boss 320 360\n@20 50 320 360\n", "t.txt:3: a second Boss event"},
        // Stages 6 to 9: nothing after the last cue the controller plays,
        // boss 6's visits apart, stage 9's recall once after its boss.
        {"stage 6 code 4", "stage 6\n@10 4 320 240\n@20 Tally 320 240\n", "t.txt:2: unknown event \"4\" for stage 6"},
        {"stage 6 code 49", "stage 6\n@10 49 320 240\n@20 Tally 320 240\n", "t.txt:2: unknown event \"49\""},
        {"stage 6 without its tally", "stage 6\n@10 BigItem 320 240\n", "t.txt:2: stage 6 has no Tally event (50)"},
        {"stage 6 second tally", "stage 6\n@10 Tally 320 240\n@20 50 320 240\n", "t.txt:3: a second Tally event"},
        {"stage 6 item after the tally", "stage 6\n@10 Tally 320 240\n@20 SmallItem 320 300\n",
         "t.txt:3: SmallItem (1) comes after Tally (50) of line 2 and is never played"},
        {"stage 6 later frame on an earlier line", "stage 6\n@500 MiddleItem 320 300\n@20 Tally 320 240\n",
         "t.txt:2: MiddleItem (2) comes after Tally (50) of line 3"},
        {"stage 7 code 10", "stage 7\n@10 10 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"10\" for stage 7"},
        {"stage 7 code 25", "stage 7\n@10 25 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"25\""},
        {"stage 7 code 29", "stage 7\n@10 29 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"29\""},
        {"stage 7 code 40", "stage 7\n@10 40 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"40\""},
        {"stage 7 code 47", "stage 7\n@10 47 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"47\""},
        {"stage 7 second visit of a kind", "stage 7\n@10 BossVisitFar 320 240\n@1200 48 320 240\n@3000 Boss 320 240\n",
         "t.txt:3: a second BossVisitFar (48) event; the first is on line 2"},
        {"stage 7 visits too close", "stage 7\n@10 BossVisitFar 320 240\n@900 BossVisitNear 320 240\n@3000 Boss 320 240\n",
         "t.txt:3: BossVisitNear (49) only 890 frames after the visit of line 2; at least 1000 apart"},
        {"stage 7 visits too close, later line first", "stage 7\n@1500 48 320 240\n@700 49 320 240\n@3000 Boss 320 240\n",
         "t.txt:2: BossVisitFar (48) only 800 frames after the visit of line 3"},
        {"stage 7 boss too close to a visit", "stage 7\n@10 BossVisitNear 320 240\n@1009 Boss 320 240\n",
         "t.txt:3: Boss (50) only 999 frames after the visit of line 2"},
        {"stage 7 visit after the boss", "stage 7\n@10 Boss 320 240\n@2000 BossVisitNear 320 240\n",
         "t.txt:3: BossVisitNear (49) comes after Boss (50) of line 2 and is never played"},
        {"stage 7 second boss", "stage 7\n@10 Boss 320 240\n@2000 50 320 240\n", "t.txt:3: a second Boss event"},
        {"stage 8 code 25", "stage 8\n@10 25 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"25\" for stage 8"},
        {"stage 8 code 29", "stage 8\n@10 29 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"29\""},
        {"stage 8 code 49", "stage 8\n@10 49 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"49\""},
        {"stage 8 code 51", "stage 8\n@10 51 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"51\""},
        {"stage 8 spawner after the boss", "stage 8\n@10 Boss 320 240\n@20 Spawner00 320 240\n",
         "t.txt:3: Spawner00 (33) comes after Boss (50) of line 2"},
        {"stage 8 without its boss", "stage 8\n@10 TargetLine 320 360\n", "t.txt:2: stage 8 has no Boss event (50)"},
        {"stage 9 boss 8 alone", "stage 9\n@10 BossAlone 320 240\n@20 Boss 320 240\n@30 Recall 320 240\n",
         "t.txt:2: BossAlone (50) is not for stage 9: the fight opens with the first form"},
        {"stage 9 boss 8 alone by number", "stage 9\n@10 Boss 320 240\n@20 50 320 240\n@30 Recall 320 240\n",
         "t.txt:3: BossAlone (50) is not for stage 9"},
        {"stage 9 code 49", "stage 9\n@10 49 320 240\n@20 Boss 320 240\n@30 Recall 320 240\n",
         "t.txt:2: unknown event \"49\" for stage 9"},
        {"stage 9 code 61", "stage 9\n@10 61 320 240\n@20 Boss 320 240\n@30 Recall 320 240\n",
         "t.txt:2: unknown event \"61\""},
        {"stage 9 code 63", "stage 9\n@10 63 320 240\n@20 Boss 320 240\n@30 Recall 320 240\n",
         "t.txt:2: unknown event \"63\""},
        {"stage 9 code 78", "stage 9\n@10 78 320 240\n@20 Boss 320 240\n@30 Recall 320 240\n",
         "t.txt:2: unknown event \"78\""},
        {"stage 9 without its boss", "stage 9\n@10 Recall 320 240\n", "t.txt:2: stage 9 has no Boss event (51)"},
        {"stage 9 second boss", "stage 9\n@10 Boss 320 240\n@20 51 320 240\n@30 Recall 320 240\n",
         "t.txt:3: a second Boss event"},
        {"stage 9 recall before the boss", "stage 9\n@10 Recall 320 240\n@20 Boss 320 240\n",
         "t.txt:2: Recall (62) before the Boss (51) event would be taken for the boss"},
        {"stage 9 without a recall", "stage 9\n@10 Boss 320 240\n@20 RedGround 320 240\n# end\n",
         "t.txt:4: stage 9 has no Recall (62) event: the boss would stay away"},
        {"stage 9 second recall", "stage 9\n@10 Boss 320 240\n@20 Recall 320 240\n@30 62 320 240\n",
         "t.txt:4: Recall (62) comes after Recall (62) of line 3 and is never played"},
        {"stage 9 event after the recall", "stage 9\n@10 Boss 320 240\n@20 Recall 320 240\n@30 Spinner 320 240\n",
         "t.txt:4: Spinner (29) comes after Recall (62) of line 3"},
        {"stage 10 code 5", "stage 10\n@10 5 320 240\n@20 HoppingBomb 320 240\n@30 Boss 320 240\n",
         "t.txt:2: unknown event \"5\" for stage 10"},
        {"stage 10 code 83", "stage 10\n@10 83 320 240\n@20 HoppingBomb 320 240\n@30 Boss 320 240\n",
         "t.txt:2: unknown event \"83\""},
        {"stage 10 boss before any bomb", "stage 10\n@10 Boss 320 240\n@20 HoppingBomb 320 240\n",
         "t.txt:2: Boss (50) before any HoppingBomb (51): its slot would only start the boss theme"},
        {"stage 10 without a bomb", "stage 10\n@10 Post 320 360\n@20 Boss 320 240\n",
         "t.txt:3: Boss (50) before any HoppingBomb (51)"},
        {"stage 10 bomb after the boss", "stage 10\n@10 HoppingBomb 320 240\n@20 Boss 320 240\n@30 51 320 240\n",
         "t.txt:4: HoppingBomb (51) comes after Boss (50) of line 3 and is never played"},
        {"stage 10 second boss", "stage 10\n@10 HoppingBomb 320 240\n@20 Boss 320 240\n@30 50 320 240\n",
         "t.txt:4: a second Boss event; the first is on line 3"},
        {"stage 11 code 60", "stage 11\n@10 60 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"60\""},
        {"stage 11 code 78", "stage 11\n@10 78 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"78\""},
        {"stage 11 without a boss", "stage 11\n@10 Post 320 360\n", "t.txt:2: stage 11 has no Boss event (51)"},
        {"stage 11 first form and boss alone", "stage 11\n@10 Boss 320 240\n@20 BossAlone 320 240\n",
         "t.txt:3: a second BossAlone event; the first is on line 2"},
        {"stage 11 rising group nearer than 100", "stage 11\n@10 RisingGroupA 320 99\n@20 Boss 320 240\n",
         "t.txt:2: RisingGroupA takes y as its depth: 99 outside 100..800"},
        {"stage 12 rising group deeper than 800", "stage 12\n@10 RisingGroupB 320 801\n@20 Boss 320 240\n",
         "t.txt:2: RisingGroupB takes y as its depth: 801 outside 100..800"},
        {"stage 12 code 52", "stage 12\n@10 52 320 240\n@20 Boss 320 240\n",
         "t.txt:2: unknown event \"52\" for stage 12"},
        {"stage 12 event after the boss alone", "stage 12\n@10 BossAlone 320 240\n@20 Gate 320 360\n",
         "t.txt:3: Gate (3) comes after BossAlone (50) of line 2 and is never played"},
        // Stage 13 counts distance, one entry per 15 units, places its "Rel"
        // entries from the last item or gate, and plays nothing after its goal.
        {"stage 13 between two entries", "stage 13\n@20 SmallItem 320 300\n@30 Goal 320 240\n",
         "t.txt:2: distance 20 between two entries: one is read every 15 units"},
        {"stage 13 relative between two entries", "stage 13\n@15 SmallItem 320 300\n@+10 Goal 320 240\n",
         "t.txt:3: distance 25 between two entries"},
        {"stage 13 last entry", "stage 13\n@74985 Goal 320 240\n", "t.txt:2: distance 74985 outside 0..74970"},
        {"stage 13 same entry", "stage 13\n@30 SmallItem 320 300\n@30 GateA 320 297\n@45 Goal 320 240\n",
         "t.txt:3: distance 30 already holds the event of line 2"},
        {"stage 13 relative first", "stage 13\n@15 SmallItemRel 320 240\n@30 SmallItem 320 300\n@45 Goal 320 240\n",
         "t.txt:2: SmallItemRel (51) comes before any item or gate it could be placed from"},
        {"stage 13 relative after posts only", "stage 13\n@15 PostA 200 360\n@30 56 320 240\n@45 Goal 320 240\n",
         "t.txt:3: PostBRel (56) comes before any item or gate"},
        {"stage 13 relative earlier on a later line",
         "stage 13\n@60 GateA 320 297\n@30 GateARel 320 240\n@90 Goal 320 240\n",
         "t.txt:3: GateARel (60) comes before any item or gate"},
        {"stage 13 code 4", "stage 13\n@15 4 320 240\n@30 Goal 320 240\n", "t.txt:2: unknown event \"4\" for stage 13"},
        {"stage 13 code 37", "stage 13\n@15 37 320 240\n@30 Goal 320 240\n", "t.txt:2: unknown event \"37\""},
        {"stage 13 code 54", "stage 13\n@15 BigItem 320 240\n@30 54 320 240\n@45 Goal 320 240\n",
         "t.txt:3: unknown event \"54\""},
        {"stage 13 code 87", "stage 13\n@15 BigItem 320 240\n@30 87 320 240\n@45 Goal 320 240\n",
         "t.txt:3: unknown event \"87\""},
        {"stage 13 relative goal", "stage 13\n@15 BigItem 320 240\n@30 100 320 240\n@45 Goal 320 240\n",
         "t.txt:3: unknown event \"100\""},
        {"stage 13 negative code", "stage 13\n@15 -1 320 240\n@30 Goal 320 240\n", "t.txt:2: unknown event \"-1\""},
        {"stage 13 without its goal", "stage 13\n@15 GateA 320 297\n", "t.txt:2: stage 13 has no Goal event (50)"},
        {"stage 13 second goal", "stage 13\n@15 Goal 320 240\n@30 50 320 240\n", "t.txt:3: a second Goal event"},
        {"stage 13 item after the goal", "stage 13\n@15 Goal 320 240\n@30 SmallItem 320 300\n",
         "t.txt:3: SmallItem (1) comes after Goal (50) of line 2 and is never played"},
        {"stage 14 code 25", "stage 14\n@10 25 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"25\""},
        {"stage 14 code 53", "stage 14\n@10 53 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"53\""},
        {"stage 14 code 78", "stage 14\n@10 78 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"78\""},
        {"stage 14 without its boss", "stage 14\n@10 MidBoss 320 240\n", "t.txt:2: stage 14 has no Boss event (51)"},
        {"stage 14 both ways into the fight", "stage 14\n@10 Boss 320 240\n@20 BossAlone 320 240\n",
         "t.txt:3: a second BossAlone event"},
        {"stage 14 mid-stage boss after the boss", "stage 14\n@10 BossAlone 320 240\n@20 MidBoss 320 240\n",
         "t.txt:3: MidBoss (52) comes after BossAlone (50) of line 2 and is never played"},
        {"stage 14 second mid-stage boss",
         "stage 14\n@10 MidBoss 320 240\n@300 MidBoss 320 240\n@600 Boss 320 240\n",
         "t.txt:3: a second MidBoss (52) event; the first is on line 2"},
        {"stage 14 post just before the mid-stage boss",
         "stage 14\n@10 Post 320 360\n@109 MidBoss 320 240\n@600 Boss 320 240\n",
         "t.txt:2: Post (2) 99 entries before MidBoss (52) of line 3"},
        {"stage 14 gate pair just before the mid-stage boss",
         "stage 14\n@200 MidBoss 320 240\n@150 GatesAtEdgesStraight 320 360\n@600 Boss 320 240\n",
         "t.txt:3: GatesAtEdgesStraight (6) 50 entries"},
        {"stage 14 soft obstacle just before the mid-stage boss",
         "stage 14\n@10 SoftObstacleAlt 320 360\n@11 MidBoss 320 240\n@600 Boss 320 240\n",
         "t.txt:2: SoftObstacleAlt (9) 1 entries"},
        {"stage 14 flier just after the mid-stage boss",
         "stage 14\n@10 MidBoss 320 240\n@20 WideFlier 320 240\n@600 Boss 320 240\n",
         "t.txt:3: WideFlier (11) 10 entries after MidBoss (52) of line 2"},
        {"stage 14 stage boss just after the mid-stage boss", "stage 14\n@10 MidBoss 320 240\n@11 Boss 320 240\n",
         "t.txt:3: Boss (51) 1 entries after MidBoss (52)"},
        {"stage 14 shallow rising group", "stage 14\n@10 RisingGroupA 320 99\n@20 Boss 320 240\n",
         "t.txt:2: RisingGroupA takes y as its depth: 99 outside 100..800"},
        {"stage 14 deep rising group", "stage 14\n@10 RisingGroupB 320 801\n@20 Boss 320 240\n",
         "t.txt:2: RisingGroupB takes y as its depth: 801"},
        {"stage 15 code 29", "stage 15\n@10 29 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"29\""},
        {"stage 15 code 40", "stage 15\n@10 40 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"40\""},
        {"stage 15 code 52", "stage 15\n@10 52 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"52\""},
        {"stage 15 code 64", "stage 15\n@10 64 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"64\""},
        {"stage 15 without its boss", "stage 15\n@10 Tint1 320 240\n", "t.txt:2: stage 15 has no Boss event (50)"},
        {"stage 15 second boss", "stage 15\n@10 Boss 320 240\n@20 50 320 240\n", "t.txt:3: a second Boss event"},
        {"stage 15 tint after the boss", "stage 15\n@10 Boss 320 240\n@20 Tint4 320 240\n",
         "t.txt:3: Tint4 (63) comes after Boss (50) of line 2 and is never played"},
        {"stage 16 code 6", "stage 16\n@10 6 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"6\""},
        {"stage 16 code 18", "stage 16\n@10 18 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"18\""},
        {"stage 16 code 28", "stage 16\n@10 28 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"28\""},
        {"stage 16 code 53", "stage 16\n@10 53 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"53\""},
        {"stage 16 code 78", "stage 16\n@10 78 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"78\""},
        {"stage 16 parking corners", "stage 16\n@10 CornerFour 320 240\n@20 Boss 320 240\n",
         "t.txt:2: CornerFour (49) is not for stage 16: its four enemies stop at depth 400"},
        {"stage 16 without its boss", "stage 16\n@10 MidBoss 320 240\n", "t.txt:2: stage 16 has no Boss event (51)"},
        {"stage 16 both ways into the fight", "stage 16\n@10 BossAlone 320 240\n@20 Boss 320 240\n",
         "t.txt:3: a second Boss event"},
        {"stage 16 mid-stage boss after the boss", "stage 16\n@10 Boss 320 240\n@20 MidBoss 320 240\n",
         "t.txt:3: MidBoss (52) comes after Boss (51) of line 2 and is never played"},
        {"stage 16 second mid-stage boss", "stage 16\n@10 MidBoss 320 240\n@20 MidBoss 320 240\n@30 Boss 320 240\n",
         "t.txt:3: a second MidBoss (52) event; the first is on line 2"},
        {"stage 16 post between the two bosses",
         "stage 16\n@10 MidBoss 320 240\n@200 PostRow 320 360\n@300 BossAlone 320 240\n",
         "t.txt:3: PostRow (4) between MidBoss (52) of line 2 and the boss: boss 14 comes as soon as boss 16 is gone"},
        {"stage 17 code 9", "stage 17\n@10 9 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"9\""},
        {"stage 17 code 25", "stage 17\n@10 25 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"25\""},
        {"stage 17 code 37", "stage 17\n@10 37 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"37\""},
        {"stage 17 code 54", "stage 17\n@10 54 320 240\n@20 Boss 320 240\n", "t.txt:2: unknown event \"54\""},
        {"stage 17 parking corners", "stage 17\n@10 49 320 240\n@20 Boss 320 240\n",
         "t.txt:2: CornerFour (49) is not for stage 17"},
        {"stage 17 backdrop", "stage 17\n@10 Backdrop 320 240\n@20 Boss 320 240\n",
         "t.txt:2: Backdrop (53) is not for stage 17: boss 15's first form places it"},
        {"stage 17 without its boss", "stage 17\n@10 MidBoss 320 240\n", "t.txt:2: stage 17 has no Boss event (51)"},
        {"stage 17 mid-stage boss after the boss", "stage 17\n@10 BossAlone 320 240\n@20 MidBoss 320 240\n",
         "t.txt:3: MidBoss (52) comes after BossAlone (50) of line 2 and is never played"},
        {"stage 17 second mid-stage boss",
         "stage 17\n@10 MidBoss 320 240\n@200 Spinner 320 240\n@300 MidBoss 320 240\n@400 Boss 320 240\n",
         "t.txt:4: a second MidBoss (52) event; the first is on line 2"},
    };
    // entries, stage and error are fresh for each case, so no case sees what an earlier one left.
    // After a refusal only the error text is checked, not what entries or stage hold.
    for (const Case& c : cases) {
        std::vector<TimelineEntry> entries;
        int stage = 0;
        std::string error;
        // The case's what string labels failures. The second expectation also prints the whole
        // error, so a reworded message shows what was produced.
        EXPECT_FALSE(CompileTimelineSource(c.source, "t.txt", entries, stage, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

// Accepts a source at every border the refusal cases probe: the first and last frames, 0 and 4998,
// and the corners (-640, -480) and (1279, 959) of the position range. A leading comment line, a
// comment after # on any line and a blank line are all skipped. Lines need not be in frame order:
// frame 200 comes last in the text.
TEST(TimelineCompiler, PlacesEventsOnTheirFramesAtTheBordersOfTheFrame)
{
    // @+1 follows @0, so it lands on frame 1; @+298 then counts from 1 and lands on 299, the frame
    // the expected map checks. Gate, Boss and CornerSquad are stage 1's names for 4, 20 and 16,
    // GroundTargetB compiles to 2, and 3 is written as a bare number.
    const char* source =
        "# a comment line\n"
        "stage 1   # the stage\n"
        "\n"
        "@0 GroundTargetB -640 -480\n"
        "@+1 3 1279 959\n"
        "@+298 Gate 320 360  # 300\n"
        "@4998 Boss 320 360\n"
        "@200 CornerSquad 0 0\n";
    std::vector<TimelineEntry> entries;
    int stage = 0;
    std::string error;
    // ASSERT stops the test here, so the loop below never indexes entries from a failed compile.
    ASSERT_TRUE(CompileTimelineSource(source, "t.txt", entries, stage, error)) << error;
    EXPECT_EQ(stage, 1);
    // The compiler fills a vector of TimelineLength entries. Frames without an event are {0, 0,
    // 0}, which the loop below checks for every frame not in the map.
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(TimelineLength));
    const std::map<int, TimelineEntry> expected = {
        {0, {2, -640, -480}}, {1, {3, 1279, 959}}, {299, {4, 320, 360}}, {4998, {20, 320, 360}}, {200, {16, 0, 0}},
    };
    for (int i = 0; i < TimelineLength; ++i) {
        auto it = expected.find(i);
        TimelineEntry want = it != expected.end() ? it->second : TimelineEntry{0, 0, 0};
        EXPECT_EQ(entries[i].code, want.code) << "frame " << i;
        EXPECT_EQ(entries[i].x, want.x) << "frame " << i;
        EXPECT_EQ(entries[i].y, want.y) << "frame " << i;
    }
}

// Each stage reads its codes by its own names; the boss is not the same code
// everywhere.
TEST(TimelineCompiler, NamesAreTheStagesOwn)
{
    struct Case {
        int stage;
        const char* name;
        int code;
    };
    // Each row pairs a stage, one of its names and the code that name compiles to. Gate is 4 on
    // stage 1 while Post is 3 on stage 3, and the boss is 20 on stages 1 and 2 but 50 on stages 3
    // to 5.
    const Case cases[] = {
        {1, "Gate", 4},          {1, "CornerSquad", 16}, {1, "Boss", 20},         {2, "PostRow", 4},
        {2, "DroppersTrio", 13}, {2, "Boss", 20},        {3, "Post", 3},          {3, "CarrierWithOrbiters", 18},
        {3, "Boss", 50},         {4, "CrawlerNest", 1},  {4, "RunnersLeft", 20},   {4, "Boss", 50},
        {5, "Wall48", 48},       {5, "Boss", 50},        {5, "RidersInner", 70},  {5, "GlowingCarrier", 60},
    };
    for (const Case& c : cases) {
        // By name on frame 5 and by number on frame 6; the boss event stands
        // once, so a boss row is read by name alone.
        const TimelineStageCodes* table = FindTimelineStage(c.stage);
        ASSERT_NE(table, nullptr);
        // A boss row is recognised by the table's bossCode, not by its name, because a second boss
        // event on the same stage would be refused.
        const bool boss = c.code == table->bossCode;
        // A non-boss row is written twice, by name on frame 5 and by number on frame 6, and a Boss
        // is added on frame 7 because a timeline without one is refused. Example: stage 2
        // DroppersTrio gives "@5 DroppersTrio", "@6 13" and "@7 Boss".
        const std::string source = "stage " + std::to_string(c.stage) + "\n@5 " + c.name + " 320 240\n" +
                                   (boss ? "" : "@6 " + std::to_string(c.code) + " 320 240\n@7 Boss 320 360\n");
        std::vector<TimelineEntry> entries;
        int stage = 0;
        std::string error;
        ASSERT_TRUE(CompileTimelineSource(source, "t.txt", entries, stage, error)) << error;
        EXPECT_EQ(stage, c.stage);
        const int last = boss ? 5 : 6;
        for (int frame = 5; frame <= last; frame++) {
            EXPECT_EQ(entries[frame].code, c.code) << c.stage << " " << c.name;
        }
        const std::string text = DecompileTimeline(entries, c.stage);
        EXPECT_NE(text.find("@" + std::to_string(last) + " " + c.name + " 320 240\n"), std::string::npos) << text;
    }
}

// Each entry is written as 12 bytes: its code, x and y as little-endian 32-bit words. The whole
// image is therefore 60000 bytes, 5000 entries. The image is then read back, and taken through
// source text and back again.
TEST(TimelineCompiler, FileImageIsLittleEndianWordsAndRoundTrips)
{
    std::vector<TimelineEntry> entries(TimelineLength, TimelineEntry{0, 0, 0});
    // Values chosen so each byte can be checked: -1 gives four 0xFF bytes in two's complement, and
    // 0x01020304 comes out lowest byte first as 4, 3, 2, 1.
    entries[0] = {4, -1, 0x01020304};
    entries[7] = {20, 320, 360};
    entries[4998] = {16, -640, 959};
    std::vector<unsigned char> bytes = TimelineFileImage(entries);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(60000));
    const std::vector<unsigned char> first(bytes.begin(), bytes.begin() + 12);
    EXPECT_EQ(first, (std::vector<unsigned char>{4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
    // Entry 7 starts at byte 7 × 12 = 84 with its code. Its x follows at byte 88, and 320 = 0x140
    // is written as 0x40 and then 0x01.
    EXPECT_EQ(bytes[84], 20);
    EXPECT_EQ(bytes[88], 320 & 0xFF);
    EXPECT_EQ(bytes[89], 320 >> 8);

    std::vector<TimelineEntry> read;
    std::string error;
    ASSERT_TRUE(ReadTimelineFileImage(bytes, read, error)) << error;
    // Reading the image and writing it again reproduces it byte for byte.
    EXPECT_EQ(TimelineFileImage(read), bytes);

    // Text and back: the same image, and the same text a second time.
    entries[0].y = 200;  // within the frame, so that the text compiles again
    // The image is rebuilt after the change, so the read entries, the text and the recompiled
    // entries all start from the same bytes.
    bytes = TimelineFileImage(entries);
    ASSERT_TRUE(ReadTimelineFileImage(bytes, read, error)) << error;
    const std::string text = DecompileTimeline(read, 1);
    EXPECT_NE(text.find("@7 Boss 320 360\n"), std::string::npos) << text;
    std::vector<TimelineEntry> again;
    int stage = 0;
    ASSERT_TRUE(CompileTimelineSource(text, "round.txt", again, stage, error)) << error << "\n" << text;
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(TimelineFileImage(again), bytes);
    EXPECT_EQ(DecompileTimeline(again, 1), text);
}

TEST(TimelineCompiler, DecompilesCodesTheStageDoesNotNameAsNumbers)
{
    std::vector<TimelineEntry> entries(TimelineLength, TimelineEntry{0, 0, 0});
    entries[3] = {50, 10, 20};
    entries[4] = {0, 99, 99};  // empty, whatever its position
    entries[4999] = {20, 1, 2};
    EXPECT_EQ(DecompileTimeline(entries, 1), "stage 1\n@3 50 10 20\n@4999 Boss 1 2\n");
    EXPECT_EQ(DecompileTimeline(entries, 3), "stage 3\n@3 Boss 10 20\n@4999 20 1 2\n");
    EXPECT_EQ(DecompileTimeline(entries, 19), "stage 19\n@3 50 10 20\n@4999 20 1 2\n");
}

// Only an image of exactly 60000 bytes is read. An empty image, one a byte short and one a whole
// entry too long (60012 bytes) are all refused, with an error that names both sizes.
TEST(TimelineCompiler, ReadsOnlyWholeImages)
{
    for (std::size_t size : {std::size_t{0}, std::size_t{59999}, std::size_t{60012}}) {
        std::vector<TimelineEntry> entries;
        std::string error;
        // The bytes are all zero, so only the size can be the reason for the refusal.
        EXPECT_FALSE(ReadTimelineFileImage(std::vector<unsigned char>(size, 0), entries, error)) << size;
        EXPECT_NE(error.find("60000 bytes, not " + std::to_string(size)), std::string::npos) << error;
    }
}

// Compiles stage 1's real source before each test and lists, in ascending order, every frame whose
// code is not 0. The tests below only read entries_ and events_.
class Stage1Timeline : public testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        int stage = 0;
        // An ASSERT in SetUp ends the test before its body runs when the source does not compile
        // or names another stage.
        ASSERT_TRUE(CompileTimelineSource(ReadTextFile(Stage1Source), Stage1Source, entries_, stage, error)) << error;
        ASSERT_EQ(stage, 1);
        for (int i = 0; i < TimelineLength; ++i) {
            if (entries_[i].code != 0) {
                events_.push_back(i);
            }
        }
        // The tests call front() and search events_ for the boss, so an empty list must stop the
        // test here.
        ASSERT_FALSE(events_.empty());
    }
    std::vector<TimelineEntry> entries_;
    std::vector<int> events_;  // frames that hold an event
};

// The controller stops playing at the boss event: nothing may follow it.
TEST_F(Stage1Timeline, EndsInItsBossEventsAndUsesEveryEvent)
{
    // Codes seen anywhere on the timeline; they are compared with stage 1's table after the loop.
    std::set<int> used;
    int firstBoss = -1;
    for (int f : events_) {
        used.insert(entries_[f].code);
        // firstBoss is the earliest frame holding 20, stage 1's Boss. From that frame on, every
        // event, the boss frame itself included, must also be 20.
        if (entries_[f].code == 20 && firstBoss < 0) {
            firstBoss = f;
        }
        if (firstBoss >= 0) {
            EXPECT_EQ(entries_[f].code, 20) << "only boss events after the first, frame " << f;
        }
    }
    EXPECT_GE(firstBoss, 0);
    const TimelineStageCodes* table = FindTimelineStage(1);
    ASSERT_NE(table, nullptr);
    // Every code in the table must appear. When the table lists each code once, the count check
    // also catches any code from outside the table.
    for (int i = 0; i < table->eventCount; ++i) {
        EXPECT_TRUE(used.count(table->events[i].code)) << table->events[i].name << " is never used";
    }
    EXPECT_EQ(static_cast<int>(used.size()), table->eventCount);
}

// A static budget of what each event brings into the pool: its objects and
// the aimed shots of its scripted members (darters one each, benders and
// risers two, the corner squad three).
TEST_F(Stage1Timeline, LeavesRoomInThePoolAndAQuietRunUpToTheBoss)
{
    // Budget per code: single objects weigh 1, Gate (4) weighs 3, codes 10 to 15 weigh 12 and
    // CornerSquad (16) weighs 16. weight.at throws for a code not listed, which fails the test, so
    // each new stage 1 code needs a weight here.
    const std::map<int, int> weight = {
        {1, 1}, {2, 1}, {3, 1}, {4, 3}, {5, 1}, {10, 12}, {11, 12}, {12, 12}, {13, 12}, {14, 12}, {15, 12}, {16, 16},
    };
    // Frame of the first stage 1 Boss (20). The windows and distances below are measured against
    // it.
    const int boss = *std::find_if(events_.begin(), events_.end(), [&](int f) { return entries_[f].code == 20; });
    // A scripted group lives up to about 600 frames from its event.
    for (int start = 0; start + 600 <= boss; start += 10) {
        int sum = 0;
        for (int f : events_) {
            if (f >= start && f < start + 600 && entries_[f].code != 20) {
                sum += weight.at(entries_[f].code);
            }
        }
        EXPECT_LE(sum, 100) << "frames " << start << " to " << start + 599;
    }
    // Codes 10 and up are the groups of weight 12 and 16. None may start in the last 600 frames
    // before the boss, and only codes up to 5 may appear in its last 300 frames.
    for (int f : events_) {
        if (f < boss && f >= boss - 300) {
            EXPECT_LE(entries_[f].code, 5) << "no flier group within 300 frames of the boss, frame " << f;
        }
        if (f < boss && entries_[f].code >= 10) {
            EXPECT_LE(f, boss - 600) << "a flier group should be gone before the boss, frame " << f;
        }
    }
    // events_ is ascending, so front() is the first frame that holds an event.
    EXPECT_GE(events_.front(), 120) << "a moment to settle before the first event";
}

// The build compiles the file into the generated asset folder.
TEST_F(Stage1Timeline, IsTheGeneratedData01)
{
    // ZV_ASSET_DIR comes from the build. The file, read in binary, must equal the image of the
    // freshly compiled source byte for byte, so a source edit that is not rebuilt into the asset
    // fails here.
    std::ifstream in(std::string(ZV_ASSET_DIR) + "/data/data01.dat", std::ios::binary);
    ASSERT_TRUE(in) << "data/data01.dat in " << ZV_ASSET_DIR;
    // The extra parentheses make this a vector built from the stream rather than the declaration
    // of a function.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, TimelineFileImage(entries_));
}

// Stage 1's events played frame by frame through its own handler into a
// world whose heroine shoots nothing: every enemy lives its whole script and
// fires every shot, so the pool holds more than in any real run.
class Stage1TimelineRun : public WorldTest {};

// Plays stage 1 until its boss is dispatched, counting live pool slots each frame.
TEST_F(Stage1TimelineRun, PoolKeepsRoomThroughTheStageAndForTheBoss)
{
    std::vector<TimelineEntry> entries;
    int stage = 0;
    std::string error;
    ASSERT_TRUE(CompileTimelineSource(ReadTextFile(Stage1Source), Stage1Source, entries, stage, error)) << error;
    // The run needs a built script table; the test requires 0 from BuildScriptTable before it goes
    // on.
    ASSERT_EQ(BuildScriptTable(), 0);
    // Stage number and sequence counter are set before ComputeLevelParameters is called. The
    // assert checks that stage 1 is left with a forward speed of 5.
    StageNumber = 1;
    StageSequenceCounter = 0;
    ComputeLevelParameters();
    ASSERT_EQ(ScrollState.forwardSpeed, 5);
    // Every run in this file uses this same player position.
    PlayerRecord.posX = 1280;
    PlayerRecord.posY = 1600;
    PlayerRecord.posZ = 40;
    // Counts the pool slots whose kind is not FreeSlot.
    const auto live = [] {
        return static_cast<int>(std::count_if(ObjectPool, ObjectPool + ObjectPoolSize,
                                              [](const GameObject& o) { return o.kind != ObjectKind::FreeSlot; }));
    };
    int most = 0;
    int mostFrame = 0;
    int bossSlot = -1;
    // Stops once the boss has been dispatched: bossSlot is set inside the body, that frame's
    // update still runs, and then the condition ends the loop.
    for (int frame = 0; frame < TimelineLength && bossSlot < 0; frame++) {
        const TimelineEntry& e = entries[frame];
        // Live objects are counted before the boss event is dispatched, so the boss itself is not
        // among the at most 40.
        if (e.code == 20) {
            EXPECT_LE(live(), 40) << "the field has mostly cleared when the boss comes, frame " << frame;
        }
        if (e.code != 0) {
            // The last argument is 0 in every run here. The result is kept only for the boss, as
            // the slot it was placed in.
            const int result = DispatchStageEvent(e.code, e.x, e.y, 0);
            if (e.code == 20) {
                bossSlot = result;
            }
        }
        // Objects move once per timeline frame, after that frame's event has been dispatched.
        UpdateAllObjects();
        // most is the peak count and mostFrame the frame where it was first reached; later frames
        // with an equal count keep the earlier frame.
        if (live() > most) {
            most = live();
            mostFrame = frame;
        }
    }
    // ObjectOfKind requires the slot to hold a Boss1 object, so a boss event that placed something
    // else fails.
    EXPECT_NE(ObjectOfKind(bossSlot, ObjectKind::Boss1), nullptr);
    // Room left for the heroine's side, the explosions of what she downs and
    // the boss's parts within about half the pool.
    EXPECT_LE(most, 100) << "most live objects, at frame " << mostFrame;
    // EffectPlays counts the Refused sound; any play means some spawn found no free slot during
    // the run.
    EXPECT_EQ(EffectPlays(SoundId::Refused), 0) << "no spawn found the pool full";
}

// Stages 2 to 5: each timeline compiles, uses every event its stage may hold,
// ends in its one boss event and is the generated data file of its stage.
class StageTimeline : public testing::TestWithParam<int> {
protected:
    // Same as the stage 1 fixture, but for the stage given as the parameter, and it also keeps
    // that stage's code table.
    void SetUp() override
    {
        std::string error;
        int stage = 0;
        const std::string path = TimelineSourcePath(GetParam());
        ASSERT_TRUE(CompileTimelineSource(ReadTextFile(path), path, entries_, stage, error)) << error;
        ASSERT_EQ(stage, GetParam());
        table_ = FindTimelineStage(stage);
        ASSERT_NE(table_, nullptr);
        for (int i = 0; i < TimelineLength; ++i) {
            if (entries_[i].code != 0) {
                events_.push_back(i);
            }
        }
        ASSERT_FALSE(events_.empty());
    }
    std::vector<TimelineEntry> entries_;
    std::vector<int> events_;
    // Set in SetUp once the compiled stage matches the parameter; null until then.
    const TimelineStageCodes* table_ = nullptr;
};

TEST_P(StageTimeline, UsesEveryEventItMayHoldAndEndsInTheBoss)
{
    // The set of codes the real timeline uses.
    std::set<int> used;
    for (int f : events_) {
        used.insert(entries_[f].code);
    }
    // Not every table code must be used here. Codes for which TimelineRefusal returns a message,
    // and codes CodesPlacingUndrawn lists for the stage, are skipped; every other code must appear
    // at least once.
    const std::set<int> undrawn = CodesPlacingUndrawn(GetParam());
    for (int i = 0; i < table_->eventCount; ++i) {
        const int code = table_->events[i].code;
        if (TimelineRefusal(GetParam(), code) == nullptr && undrawn.count(code) == 0) {
            EXPECT_TRUE(used.count(code)) << table_->events[i].name << " is never used";
        }
    }
    // The controller plays nothing after the boss event.
    EXPECT_EQ(entries_[events_.back()].code, table_->bossCode);
    EXPECT_GE(events_.front(), 120) << "a moment to settle before the first event";
}

TEST_P(StageTimeline, IsTheGeneratedDataFile)
{
    // The number is written as one digit after "data0", giving data02.dat to data08.dat for the
    // parameters this suite is given.
    const std::string path = std::string(ZV_ASSET_DIR) + "/data/data0" + std::to_string(GetParam()) + ".dat";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, TimelineFileImage(entries_));
}

INSTANTIATE_TEST_SUITE_P(Stages2To5, StageTimeline, testing::Values(2, 3, 4, 5));

// Each stage's events played frame by frame through its own handler into a
// world whose heroine shoots nothing, at the stage's own forward speed.
class StageTimelineRun : public WorldTest, public testing::WithParamInterface<int> {};

// The same run as for stage 1, for any stage with a code table. The boss code comes from the
// table, and every other event must return -1 from DispatchStageEvent.
TEST_P(StageTimelineRun, PoolKeepsRoomThroughTheStageAndForTheBoss)
{
    const int stageNumber = GetParam();
    const std::string path = TimelineSourcePath(stageNumber);
    std::vector<TimelineEntry> entries;
    int stage = 0;
    std::string error;
    ASSERT_TRUE(CompileTimelineSource(ReadTextFile(path), path, entries, stage, error)) << error;
    const TimelineStageCodes* table = FindTimelineStage(stage);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(BuildScriptTable(), 0);
    StageNumber = stageNumber;
    // The sequence counter is set one below the stage number, as the stage 1 run uses 0.
    StageSequenceCounter = stageNumber - 1;
    ComputeLevelParameters();
    PlayerRecord.posX = 1280;
    PlayerRecord.posY = 1600;
    PlayerRecord.posZ = 40;
    const auto live = [] {
        return static_cast<int>(std::count_if(ObjectPool, ObjectPool + ObjectPoolSize,
                                              [](const GameObject& o) { return o.kind != ObjectKind::FreeSlot; }));
    };
    int most = 0;
    int mostFrame = 0;
    int bossSlot = -1;
    for (int frame = 0; frame < TimelineLength && bossSlot < 0; frame++) {
        const TimelineEntry& e = entries[frame];
        // Compared with the table's bossCode, since the boss is 20 on stages 1 and 2 but 50 on
        // stages 3 to 5.
        if (e.code == table->bossCode) {
            EXPECT_LE(live(), 40) << "the field has mostly cleared when the boss comes, frame " << frame;
        }
        if (e.code != 0) {
            const int result = DispatchStageEvent(e.code, e.x, e.y, 0);
            if (e.code == table->bossCode) {
                bossSlot = result;
            } else {
                EXPECT_EQ(result, -1) << "frame " << frame;
            }
        }
        UpdateAllObjects();
        if (live() > most) {
            most = live();
            mostFrame = frame;
        }
    }
    // Here the boss slot only has to hold a live object; no boss kind is checked, unlike the stage
    // 1 run.
    EXPECT_NE(LiveObject(bossSlot), nullptr);
    // The ceiling here is 120, looser than stage 1's 100.
    EXPECT_LE(most, 120) << "most live objects, at frame " << mostFrame;
    EXPECT_EQ(EffectPlays(SoundId::Refused), 0) << "no spawn found the pool full";
}

INSTANTIATE_TEST_SUITE_P(Stages2To5, StageTimelineRun, testing::Values(2, 3, 4, 5));


// Stages 6 to 9: their own names, and where their cue events may stand.
TEST(TimelineCompiler, StagesSixToNineReadTheirOwnNamesAndCueLayouts)
{
    struct Case {
        int stage;
        const char* name;
        int code;
    };
    const Case cases[] = {
        {6, "SmallItem", 1},       {6, "BigItem", 3},           {7, "PostGate", 4},       {7, "MineFollowingY", 8},
        {7, "WideFlier", 11},      {7, "LowFlierRight", 32},    {8, "TargetLine", 4},     {8, "CornerSquad", 10},
        {8, "Spawner35", 44},      {8, "CloseDiverLeft", 48},   {9, "GroundSpinner", 7},  {9, "HangingSpinner", 25},
        {9, "Spinner", 29},        {9, "FlierAtPointLate", 18}, {9, "RedGround", 60},     {9, "WaitingSquadB", 71},
        {9, "CloseFlier30", 77},
    };
    // Each row is written by name on frame 5 and by number on frame 6, then closed as its stage
    // requires. Stage 6 gets a Tally at 2000 and the others a Boss at 2000. Stage 9 also gets a
    // Recall at 2100, because it refuses a timeline without a Recall after its boss.
    for (const Case& c : cases) {
        // SCOPED_TRACE labels every failure in this iteration with the stage and the name.
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " " << c.name);
        const std::string source = "stage " + std::to_string(c.stage) + "\n@5 " + c.name + " 320 240\n@6 " +
                                   std::to_string(c.code) + " 320 240\n@2000 " +
                                   (c.stage == 6 ? "Tally" : "Boss") + " 320 240\n" +
                                   (c.stage == 9 ? "@2100 Recall 320 240\n" : "");
        std::vector<TimelineEntry> entries;
        int stage = 0;
        std::string error;
        ASSERT_TRUE(CompileTimelineSource(source, "t.txt", entries, stage, error)) << error;
        EXPECT_EQ(entries[5].code, c.code);
        EXPECT_EQ(entries[6].code, c.code);
        // The number on frame 6 must come back as the stage's name.
        EXPECT_NE(DecompileTimeline(entries, c.stage).find("@6 " + std::string(c.name) + " 320 240\n"),
                  std::string::npos);
    }

    // The least spacing of boss 6's visits, and stage 9's fight in its order.
    const char* accepted[] = {
        "stage 7\n@100 BossVisitNear 320 240\n@1100 BossVisitFar 320 240\n@2100 Boss 320 240\n",
        "stage 7\n@100 Boss 320 240\n",
        "stage 9\n@10 Boss 320 240\n@20 RedGround 320 240\n@30 Recall 320 240\n",
        "stage 6\n@10 SmallItem 320 300\n@20 Tally 320 240\n",
    };
    // Layouts just inside the rules. On stage 7, visits at 100 and 1100 and the boss at 2100 are
    // exactly 1000 apart, where gaps of 890 and 999 were refused, and a stage 7 timeline may have
    // no visit at all. On stage 9, RedGround may stand between Boss and Recall. On stage 6, an
    // item before the Tally is accepted.
    for (const char* source : accepted) {
        std::vector<TimelineEntry> entries;
        int stage = 0;
        std::string error;
        EXPECT_TRUE(CompileTimelineSource(source, "t.txt", entries, stage, error)) << source << error;
    }
}

// Stage 9 is left out of both suites because its timeline ends in Recall (62), not its boss; it
// has its own tests below.
INSTANTIATE_TEST_SUITE_P(Stages6To8, StageTimeline, testing::Values(6, 7, 8));
INSTANTIATE_TEST_SUITE_P(Stages6To8, StageTimelineRun, testing::Values(6, 7, 8));

// Compiles a stage's real source. It uses EXPECT rather than ASSERT because gtest's ASSERT macros
// only work in functions that return void; a failure is reported and the entries are returned as
// they stand.
std::vector<TimelineEntry> CompiledTimeline(int stageNumber)
{
    std::vector<TimelineEntry> entries;
    int stage = 0;
    std::string error;
    const std::string path = TimelineSourcePath(stageNumber);
    EXPECT_TRUE(CompileTimelineSource(ReadTextFile(path), path, entries, stage, error)) << error;
    EXPECT_EQ(stage, stageNumber);
    return entries;
}

// Frames holding the given code, in ascending order; an empty result means the code is never used.
std::vector<int> FramesOf(const std::vector<TimelineEntry>& entries, int code)
{
    std::vector<int> frames;
    for (int f = 0; f < static_cast<int>(entries.size()); ++f) {
        if (entries[f].code == code) {
            frames.push_back(f);
        }
    }
    return frames;
}

// Stage 6 has exactly one Tally (50). It stands 200 to 300 frames after the last frame holding an
// item code 1 to 3, and all three item codes are used. Example: a last item at frame 4000 allows
// the Tally anywhere from 4200 to 4300.
TEST(StageTimelines, SixTalliesAboutAQuarterOfAMinuteAfterItsLastItem)
{
    const std::vector<TimelineEntry> entries = CompiledTimeline(6);
    const std::vector<int> tally = FramesOf(entries, 50);
    ASSERT_EQ(tally.size(), 1u);
    int lastItem = -1;
    std::set<int> types;
    for (int f = 0; f < TimelineLength; ++f) {
        // The loop runs forward through every frame, so lastItem ends as the latest item frame.
        if (entries[f].code >= 1 && entries[f].code <= 3) {
            lastItem = f;
            types.insert(entries[f].code);
        }
    }
    EXPECT_GE(tally[0] - lastItem, 200);
    EXPECT_LE(tally[0] - lastItem, 300);
    EXPECT_EQ(types.size(), 3u);
}

// Stage 7 holds BossVisitFar (48), BossVisitNear (49) and Boss (50) once each, each at least 1000
// frames after the one before. A negative difference also fails, so the order far, near, boss is
// checked as well.
TEST(StageTimelines, SevenBringsBossSixByTwiceWellApartBeforeItWaits)
{
    const std::vector<TimelineEntry> entries = CompiledTimeline(7);
    const std::vector<int> far = FramesOf(entries, 48);
    const std::vector<int> near = FramesOf(entries, 49);
    const std::vector<int> boss = FramesOf(entries, 50);
    ASSERT_EQ(far.size(), 1u);
    ASSERT_EQ(near.size(), 1u);
    ASSERT_EQ(boss.size(), 1u);
    EXPECT_GE(near[0] - far[0], 1000);
    EXPECT_GE(boss[0] - near[0], 1000);
}

// Stage 9's real timeline: Boss (51) and RedGround (60) once each, Recall (62) as the very last
// event, the boss before frame 2500, at least 2000 frames from boss to recall, and the red ground
// after the boss.
TEST(StageTimelines, NineFightsItsFirstFormEarlyAndEndsInTheRecall)
{
    const std::vector<TimelineEntry> entries = CompiledTimeline(9);
    const TimelineStageCodes* table = FindTimelineStage(9);
    ASSERT_NE(table, nullptr);
    std::set<int> used;
    int last = -1;
    for (int f = 0; f < TimelineLength; ++f) {
        if (entries[f].code != 0) {
            used.insert(entries[f].code);
            last = f;
        }
    }
    const std::set<int> undrawn = CodesPlacingUndrawn(9);
    for (int i = 0; i < table->eventCount; ++i) {
        const int code = table->events[i].code;
        const bool mayHold = TimelineRefusal(9, code) == nullptr && undrawn.count(code) == 0;
        // Unlike the stage 2 to 8 suite, this compares both ways: a code the stage may hold must
        // appear, and any other code must not.
        EXPECT_EQ(used.count(code) != 0, mayHold) << table->events[i].name;
    }
    const std::vector<int> boss = FramesOf(entries, 51);
    const std::vector<int> tint = FramesOf(entries, 60);
    ASSERT_EQ(boss.size(), 1u);
    ASSERT_EQ(tint.size(), 1u);
    EXPECT_EQ(entries[last].code, 62);
    EXPECT_LT(boss[0], 2500) << "the first form comes in the first stretch";
    EXPECT_GE(last - boss[0], 2000) << "a long stretch before the recall";
    EXPECT_GT(tint[0], boss[0]) << "the ground turns red once the boss has withdrawn";
}

// data09.dat must equal the image of the compiled stage 9 source.
TEST(StageTimelines, NineIsTheGeneratedData09)
{
    std::ifstream in(std::string(ZV_ASSET_DIR) + "/data/data09.dat", std::ios::binary);
    ASSERT_TRUE(in);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, TimelineFileImage(CompiledTimeline(9)));
}

// Stage 9 played through both stretches: the first form is taken off the
// field at once, as if its fight were over when the timeline goes on.
class Stage9TimelineRun : public WorldTest {};

// Plays stage 9 from frame 0 to its Recall. When Boss (51) is dispatched, the returned slot must
// hold Boss8FirstForm, which the test frees at once. Recall must return 999 and ends the run.
TEST_F(Stage9TimelineRun, PoolKeepsRoomAndIsQuietForTheBossAndTheRecall)
{
    const std::vector<TimelineEntry> entries = CompiledTimeline(9);
    ASSERT_EQ(BuildScriptTable(), 0);
    StageNumber = 9;
    // The sequence counter is 8, one below the stage number, as in the stage 2 to 8 run.
    StageSequenceCounter = 8;
    ComputeLevelParameters();
    PlayerRecord.posX = 1280;
    PlayerRecord.posY = 1600;
    PlayerRecord.posZ = 40;
    const auto live = [] {
        return static_cast<int>(std::count_if(ObjectPool, ObjectPool + ObjectPoolSize,
                                              [](const GameObject& o) { return o.kind != ObjectKind::FreeSlot; }));
    };
    int most = 0;
    int mostFrame = 0;
    for (int frame = 0; frame < TimelineLength; frame++) {
        const TimelineEntry& e = entries[frame];
        // Both the boss and the recall must find at most 40 live objects, counted before the event
        // is dispatched.
        if (e.code == 51 || e.code == 62) {
            EXPECT_LE(live(), 40) << "the field has mostly cleared for the boss, frame " << frame;
        }
        if (e.code != 0) {
            const int result = DispatchStageEvent(e.code, e.x, e.y, 0);
            if (e.code == 51) {
                GameObject* form = ObjectOfKind(result, ObjectKind::Boss8FirstForm);
                // ASSERT ends the test when the slot does not hold the first form, before the
                // write below.
                ASSERT_NE(form, nullptr);
                // Setting the kind alone frees the slot, so the first form leaves the pool on that
                // same frame.
                form->kind = ObjectKind::FreeSlot;
            } else if (e.code == 62) {
                EXPECT_EQ(result, 999);
                // break skips the update for the recall frame, so the peak covers only the frames
                // before it.
                break;
            } else {
                EXPECT_EQ(result, -1) << "frame " << frame;
            }
        }
        UpdateAllObjects();
        if (live() > most) {
            most = live();
            mostFrame = frame;
        }
    }
    EXPECT_LE(most, 120) << "most live objects, at frame " << mostFrame;
    EXPECT_EQ(EffectPlays(SoundId::Refused), 0) << "no spawn found the pool full";
}

// Stages 10 to 12: their names, where their boss events may stand, and their
// own timelines.
TEST(TimelineCompiler, StagesTenToTwelveReadTheirOwnNamesAndBossLayouts)
{
    struct Case {
        int stage;
        const char* name;
        int code;
    };
    const Case cases[] = {
        {10, "PanelWallCentre", 4}, {10, "PanelWallD", 63},     {10, "WarpIn100", 33},   {10, "WarpIn400", 39},
        {10, "GroundPacedFlier", 40}, {10, "CarrierWithOrbiters", 52}, {10, "SoftEdgesStraight", 82},
        {11, "PostAndBar", 3},      {11, "PostBarPair", 5},     {11, "HeavySquad", 10},  {11, "RisingGroupB", 23},
        {11, "LateFlier", 40},      {11, "GlowingCarrier", 52}, {12, "Gate", 3},         {12, "GatesAbreast", 5},
        {12, "TargetsAbreast", 9},  {12, "SpinnerB", 17},       {12, "RunnerRight", 21}, {12, "CloseFlier30", 77},
    };
    // Stage 10 also gets a HoppingBomb at 1000, since a Boss before any bomb is refused there.
    // Stages 11 and 12 need only the Boss at 2000.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " " << c.name);
        const std::string source = "stage " + std::to_string(c.stage) + "\n@5 " + c.name + " 320 240\n@6 " +
                                   std::to_string(c.code) + " 320 240\n" +
                                   (c.stage == 10 ? "@1000 HoppingBomb 320 240\n" : "") + "@2000 Boss 320 240\n";
        std::vector<TimelineEntry> entries;
        int stage = 0;
        std::string error;
        ASSERT_TRUE(CompileTimelineSource(source, "t.txt", entries, stage, error)) << error;
        EXPECT_EQ(entries[5].code, c.code);
        EXPECT_EQ(entries[6].code, c.code);
        EXPECT_NE(DecompileTimeline(entries, c.stage).find("@6 " + std::string(c.name) + " 320 240\n"),
                  std::string::npos);
    }

    // Accepted layouts: two bombs and a post before stage 10's boss; BossAlone alone as the whole
    // of stage 11; RisingGroup depths taken from y at exactly 100 and 800, the ends of the allowed
    // range, before a BossAlone on stage 12; and a plain Boss alone on stage 12.
    const char* accepted[] = {
        "stage 10\n@10 HoppingBomb 320 240\n@20 HoppingBomb 320 240\n@30 Post 320 360\n@40 Boss 320 240\n",
        "stage 11\n@10 BossAlone 320 240\n",
        "stage 12\n@10 RisingGroupA 320 100\n@20 RisingGroupB 320 800\n@30 BossAlone 320 240\n",
        "stage 12\n@10 Boss 320 240\n",
    };
    for (const char* source : accepted) {
        std::vector<TimelineEntry> entries;
        int stage = 0;
        std::string error;
        EXPECT_TRUE(CompileTimelineSource(source, "t.txt", entries, stage, error)) << source << error;
    }
}

// Like StageTimeline, but also a WorldTest, so the same fixture can play the compiled timeline
// through the world.
class LaterStageTimeline : public WorldTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base's, so WorldTest::SetUp is called first to prepare the
        // world.
        WorldTest::SetUp();
        std::string error;
        int stage = 0;
        const std::string path = TimelineSourcePath(GetParam());
        ASSERT_TRUE(CompileTimelineSource(ReadTextFile(path), path, entries_, stage, error)) << error;
        ASSERT_EQ(stage, GetParam());
        table_ = FindTimelineStage(stage);
        ASSERT_NE(table_, nullptr);
        for (int i = 0; i < TimelineLength; ++i) {
            if (entries_[i].code != 0) {
                events_.push_back(i);
            }
        }
        ASSERT_FALSE(events_.empty());
    }
    std::vector<TimelineEntry> entries_;
    std::vector<int> events_;
    const TimelineStageCodes* table_ = nullptr;
};

// altBossCode is left out of what the stage may hold. The timeline enters the fight by bossCode
// and must never use the other way in, which the both-ways EXPECT_EQ enforces.
TEST_P(LaterStageTimeline, UsesEveryEventButTheOtherWayIntoTheFightAndEndsInTheBoss)
{
    std::set<int> used;
    for (int f : events_) {
        used.insert(entries_[f].code);
    }
    const std::set<int> undrawn = CodesPlacingUndrawn(GetParam());
    for (int i = 0; i < table_->eventCount; ++i) {
        const int code = table_->events[i].code;
        const bool mayHold = code != table_->altBossCode && TimelineRefusal(GetParam(), code) == nullptr &&
                             undrawn.count(code) == 0;
        EXPECT_EQ(used.count(code) != 0, mayHold) << table_->events[i].name;
    }
    EXPECT_EQ(entries_[events_.back()].code, table_->bossCode);
    EXPECT_GE(events_.front(), 120) << "a moment to settle before the first event";
    // Stage 10's first HoppingBomb (51) must come no more than 900 frames before the last event,
    // the boss.
    if (GetParam() == 10) {
        // The first bomb starts the boss theme: it belongs to the last push.
        EXPECT_GE(FramesOf(entries_, 51).front(), events_.back() - 900);
    }
}

TEST_P(LaterStageTimeline, IsTheGeneratedDataFile)
{
    // No zero before the number: data10.dat to data17.dat for the parameters this suite is given.
    const std::string path = std::string(ZV_ASSET_DIR) + "/data/data" + std::to_string(GetParam()) + ".dat";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, TimelineFileImage(entries_));
}

// Played frame by frame through the stage's handler into a world whose
// heroine shoots nothing, at the stage's own forward speed.
TEST_P(LaterStageTimeline, PoolKeepsRoomThroughTheStageAndForTheBoss)
{
    // Runs in the world the fixture has already prepared, on the entries_ compiled in SetUp.
    const int stageNumber = GetParam();
    ASSERT_EQ(BuildScriptTable(), 0);
    StageNumber = stageNumber;
    // This suite sets the sequence counter to the stage number itself, while the stage 2 to 8 run
    // uses one less.
    StageSequenceCounter = stageNumber;
    ComputeLevelParameters();
    PlayerRecord.posX = 1280;
    PlayerRecord.posY = 1600;
    PlayerRecord.posZ = 40;
    const auto live = [] {
        return static_cast<int>(std::count_if(ObjectPool, ObjectPool + ObjectPoolSize,
                                              [](const GameObject& o) { return o.kind != ObjectKind::FreeSlot; }));
    };
    int most = 0;
    int mostFrame = 0;
    int bossSlot = -1;
    for (int frame = 0; frame < TimelineLength && bossSlot < 0; frame++) {
        const TimelineEntry& e = entries_[frame];
        if (e.code == table_->bossCode) {
            EXPECT_LE(live(), 40) << "the field has mostly cleared when the boss comes, frame " << frame;
        }
        if (e.code != 0) {
            const int result = DispatchStageEvent(e.code, e.x, e.y, 0);
            if (e.code == table_->bossCode) {
                bossSlot = result;
            } else if (stageNumber == 10 && e.code == 51) {
                EXPECT_NE(ObjectOfKind(result, ObjectKind::HoppingBomb), nullptr) << "frame " << frame;
            } else if (stageNumber == 14 && e.code == 52) {
                EXPECT_NE(ObjectOfKind(result, ObjectKind::Boss7), nullptr) << "frame " << frame;
            } else if (stageNumber >= 16 && e.code == 52) {
                const int midBoss = stageNumber == 16 ? ObjectKind::Boss16 : ObjectKind::Boss17;
                EXPECT_NE(ObjectOfKind(result, midBoss), nullptr) << "frame " << frame;
                // The timeline waits until the fight has left nothing to hit.
                for (GameObject& object : ObjectPool) {
                    if (object.collisionClass != 0) {
                        object.kind = ObjectKind::FreeSlot;
                    }
                }
            } else {
                EXPECT_EQ(result, -1) << "frame " << frame;
            }
        }
        UpdateAllObjects();
        if (live() > most) {
            most = live();
            mostFrame = frame;
        }
    }
    // Indexed by stage number minus 10: stage 10 expects Boss9, 11 Boss10FirstForm, 12
    // Boss11FirstForm, 14 Boss12FirstForm, 15 Boss13, 16 Boss14FirstForm and 17 Boss15FirstForm.
    // Index 3, stage 13, holds 0 and is never used, since stage 13 is in none of these suites.
    const int bossKinds[8] = {ObjectKind::Boss9,           ObjectKind::Boss10FirstForm, ObjectKind::Boss11FirstForm,
                              0,                           ObjectKind::Boss12FirstForm, ObjectKind::Boss13,
                              ObjectKind::Boss14FirstForm, ObjectKind::Boss15FirstForm};
    EXPECT_NE(ObjectOfKind(bossSlot, bossKinds[stageNumber - 10]), nullptr);
    EXPECT_LE(most, 120) << "most live objects, at frame " << mostFrame;
    EXPECT_EQ(EffectPlays(SoundId::Refused), 0) << "no spawn found the pool full";
}

INSTANTIATE_TEST_SUITE_P(Stages10To12, LaterStageTimeline, testing::Values(10, 11, 12));
// Stage 13 is skipped because it is read by distance; it has its own tests below.
INSTANTIATE_TEST_SUITE_P(Stages14And15, LaterStageTimeline, testing::Values(14, 15));
INSTANTIATE_TEST_SUITE_P(Stages16And17, LaterStageTimeline, testing::Values(16, 17));

// Stages 14 and 15 read their own names, with a Boss at 2000 closing each row's source.
TEST(TimelineCompiler, StagesFourteenAndFifteenReadTheirOwnNamesAndBossLayouts)
{
    struct Case {
        int stage;
        const char* name;
        int code;
    };
    const Case cases[] = {
        {14, "Gate", 3},          {14, "GatesAtEdges", 5},   {14, "SoftObstacleAlt", 9}, {14, "ArmouredTrio", 24},
        {14, "Spawner35", 44},    {14, "WaitingSquadB", 71}, {14, "CloseFlier30", 77},   {15, "OuterBars", 2},
        {15, "WallB", 4},         {15, "TargetsGround", 8},  {15, "SweepersLeft", 25},   {15, "PacedFlier", 33},
        {15, "LaunchedWall", 38}, {15, "Tint1", 60},         {15, "Tint4", 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " " << c.name);
        const std::string source = "stage " + std::to_string(c.stage) + "\n@5 " + c.name + " 320 240\n@6 " +
                                   std::to_string(c.code) + " 320 240\n@2000 Boss 320 240\n";
        std::vector<TimelineEntry> entries;
        int stage = 0;
        std::string error;
        ASSERT_TRUE(CompileTimelineSource(source, "t.txt", entries, stage, error)) << error;
        EXPECT_EQ(entries[5].code, c.code);
        EXPECT_EQ(entries[6].code, c.code);
        EXPECT_NE(DecompileTimeline(entries, c.stage).find("@6 " + std::string(c.name) + " 320 240\n"),
                  std::string::npos);
    }

    // Accepted layouts on stage 14: BossAlone alone; a Post 101 entries before MidBoss and a Gate
    // 11 after it, where 99 before and 10 or 1 after were refused; rising groups at depths 100 and
    // 800 eleven entries after MidBoss. On stage 15, Tint1 on two consecutive frames is accepted,
    // so a tint may repeat.
    const char* accepted[] = {
        "stage 14\n@10 BossAlone 320 240\n",
        "stage 14\n@7 Post 320 360\n@108 MidBoss 320 240\n@119 Gate 320 360\n@300 Boss 320 240\n",
        "stage 14\n@10 MidBoss 320 240\n@21 RisingGroupA 320 100\n@30 RisingGroupB 320 800\n@40 Boss 320 240\n",
        "stage 15\n@10 Tint1 320 240\n@11 Tint1 320 240\n@20 Boss 320 240\n",
    };
    for (const char* source : accepted) {
        std::vector<TimelineEntry> entries;
        int stage = 0;
        std::string error;
        EXPECT_TRUE(CompileTimelineSource(source, "t.txt", entries, stage, error)) << source << error;
    }
}

// Stages 16 and 17 read their own names, with a Boss at 2000 closing each row's source.
TEST(TimelineCompiler, StagesSixteenAndSeventeenReadTheirOwnNamesAndBossLayouts)
{
    struct Case {
        int stage;
        const char* name;
        int code;
    };
    const Case cases[] = {
        {16, "CrawlerNest", 1},     {16, "BlinkingTarget", 2},   {16, "DroppedObstacle", 5},
        {16, "HoppersRight", 12},   {16, "NearSixD", 27},        {16, "WaitingSquadB", 71},
        {16, "CloseFlier30", 77},   {17, "SoftObstacleA", 2},    {17, "WidePostRow", 8},
        {17, "SpinnerClose", 29},   {17, "QuietFlierB", 31},     {17, "ToughSquad", 32},
        {17, "HighDiverRightLate", 36}, {17, "CloseRiserA", 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " " << c.name);
        const std::string source = "stage " + std::to_string(c.stage) + "\n@5 " + c.name + " 320 240\n@6 " +
                                   std::to_string(c.code) + " 320 240\n@2000 Boss 320 240\n";
        std::vector<TimelineEntry> entries;
        int stage = 0;
        std::string error;
        ASSERT_TRUE(CompileTimelineSource(source, "t.txt", entries, stage, error)) << error;
        EXPECT_EQ(entries[5].code, c.code);
        EXPECT_EQ(entries[6].code, c.code);
        EXPECT_NE(DecompileTimeline(entries, c.stage).find("@6 " + std::string(c.name) + " 320 240\n"),
                  std::string::npos);
    }

    // Accepted on stage 16: BossAlone alone; a PostRow before the mid-stage boss with the Boss one
    // frame after it; MidBoss then BossAlone with nothing between them, where a PostRow in that
    // gap was refused. Accepted on stage 17: WidePostRow one entry after MidBoss, and ToughSquad
    // before BossAlone.
    const char* accepted[] = {
        "stage 16\n@10 BossAlone 320 240\n",
        "stage 16\n@10 PostRow 320 360\n@20 MidBoss 320 240\n@21 Boss 320 240\n",
        "stage 16\n@10 MidBoss 320 240\n@400 BossAlone 320 240\n",
        "stage 17\n@10 MidBoss 320 240\n@11 WidePostRow 320 360\n@30 Boss 320 240\n",
        "stage 17\n@10 ToughSquad 320 240\n@20 BossAlone 320 240\n",
    };
    for (const char* source : accepted) {
        std::vector<TimelineEntry> entries;
        int stage = 0;
        std::string error;
        EXPECT_TRUE(CompileTimelineSource(source, "t.txt", entries, stage, error)) << source << error;
    }
}

// Stage 13: read by distance, its "Rel" entries placed from the last item or
// gate, the goal at the end.
std::vector<TimelineEntry> CompiledStage13()
{
    std::vector<TimelineEntry> entries;
    int stage = 0;
    std::string error;
    const std::string path = TimelineSourcePath(13);
    // Uses EXPECT, like CompiledTimeline, so that it can still return the entries.
    EXPECT_TRUE(CompileTimelineSource(ReadTextFile(path), path, entries, stage, error)) << error;
    EXPECT_EQ(stage, 13);
    return entries;
}

// Distances become entries of 15 units. @0 is entry 0; @+15 adds to the previous distance, giving
// 15 and entry 1; @45 is entry 3; @+150 from 45 gives 195 and entry 13; and 74970 is the last
// entry, 4998. Each Rel name is its plain code plus 50: SmallItemRel is 51 and GateCPostsCDRel is
// 88.
TEST(TimelineCompiler, StageThirteenCountsDistanceAndNamesItsRelativeEntries)
{
    const char* source =
        "stage 13\n"
        "@0 GateCPostsCD 320 297\n"
        "@+15 GateCPostsCDRel 320 240\n"
        "@45 SmallItemRel 330 230\n"
        "@+150 PostD 200 360\n"
        "@74970 Goal 320 240\n";
    std::vector<TimelineEntry> entries;
    int stage = 0;
    std::string error;
    ASSERT_TRUE(CompileTimelineSource(source, "t.txt", entries, stage, error)) << error;
    const std::map<int, TimelineEntry> expected = {
        {0, {38, 320, 297}}, {1, {88, 320, 240}}, {3, {51, 330, 230}}, {13, {8, 200, 360}}, {4998, {50, 320, 240}},
    };
    for (int i = 0; i < TimelineLength; ++i) {
        auto it = expected.find(i);
        const TimelineEntry want = it != expected.end() ? it->second : TimelineEntry{0, 0, 0};
        EXPECT_EQ(entries[i].code, want.code) << "entry " << i;
    }
    EXPECT_EQ(DecompileTimeline(entries, 13),
              "stage 13\n@0 GateCPostsCD 320 297\n@15 GateCPostsCDRel 320 240\n@45 SmallItemRel 330 230\n"
              "@195 PostD 200 360\n@74970 Goal 320 240\n");

    // The controller reads codes below 1 as empty entries: so does the text.
    entries[7] = {-5, 1, 2};
    // INT_MIN is written as -2147483647 - 1 because 2147483648 does not fit an int. Entries 7 and
    // 8 would be distances 105 and 120, and neither appears in the text.
    entries[8] = {-2147483647 - 1, 0, 0};
    EXPECT_EQ(DecompileTimeline(entries, 13).find("@105"), std::string::npos);
    EXPECT_EQ(DecompileTimeline(entries, 13).find("@120"), std::string::npos);
}

TEST(StageTimelines, ThirteenUsesEveryGateAndItemAndEndsInItsGoal)
{
    const std::vector<TimelineEntry> entries = CompiledStage13();
    const TimelineStageCodes* table = FindTimelineStage(13);
    ASSERT_NE(table, nullptr);
    std::set<int> used;
    int first = -1;
    int last = -1;
    int lastItem = -1;
    int relative = 0;
    for (int i = 0; i < TimelineLength; ++i) {
        const int code = entries[i].code;
        if (code == 0) {
            continue;
        }
        used.insert(code);
        first = first < 0 ? i : first;
        last = i;
        // Codes above 50 are Rel entries; own strips the 50 so that a Rel entry is classed like
        // its plain code.
        relative += code > 50 ? 1 : 0;
        const int own = code > 50 ? code - 50 : code;
        // Item or gate by code: own 1 to 3, or own 10 to 38 with a last digit of 1 to 4. Example:
        // 52 gives own 2 and counts; 88 gives 38, whose last digit is 8, and does not.
        if ((own >= 1 && own <= 3) || (own >= 10 && own <= 38 && own % 10 >= 1 && own % 10 <= 4)) {
            lastItem = i;
        }
    }
    // Walks the table only up to its first code above 50, so the Rel codes need not all be used.
    for (int i = 0; i < table->eventCount && table->events[i].code <= 50; ++i) {
        EXPECT_TRUE(used.count(table->events[i].code)) << table->events[i].name << " is never used";
    }
    EXPECT_GE(relative, 20) << "lines are drawn from item to item";
    EXPECT_EQ(entries[last].code, 50);
    // At the stage's 5 a frame, an entry every 3 frames.
    EXPECT_GE(first * 3, 120) << "a moment to settle before the first event";
    EXPECT_GE((last - lastItem) * 3, 200) << "the goal comes once the last item has gone by";
    EXPECT_LE((last - lastItem) * 3, 300);

    // Text and back: the same file image.
    const std::string text = DecompileTimeline(entries, 13);
    std::vector<TimelineEntry> again;
    int stage = 0;
    std::string error;
    ASSERT_TRUE(CompileTimelineSource(text, "round.txt", again, stage, error)) << error;
    EXPECT_EQ(TimelineFileImage(again), TimelineFileImage(entries));
    EXPECT_EQ(DecompileTimeline(again, 13), text);

    std::ifstream in(std::string(ZV_ASSET_DIR) + "/data/data13.dat", std::ios::binary);
    ASSERT_TRUE(in);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, TimelineFileImage(entries));
}

// Stage 13 played by its own controller at the stage's forward speed, with
// the gate and item sizes of its sheet: every item lands on the road in
// front of the vehicle, the pool keeps room and the goal ends the timeline.
class Stage13TimelineRun : public WorldTest {};

// Plays stage 13 through its own stage controller rather than DispatchStageEvent. Each frame,
// items newly placed on the road are checked for position. At the end the controller must have
// reached its Boss state, and the count in SceneWork[4] must match the timeline's placements.
TEST_F(Stage13TimelineRun, ItemsLandOnTheRoadAndTheGoalComes)
{
    const std::vector<TimelineEntry> entries = CompiledStage13();
    // ::StageTimeline names the global timeline. Without the qualifier the name would find this
    // namespace's test fixture class of the same name.
    std::copy(entries.begin(), entries.end(), ::StageTimeline);
    ASSERT_EQ(BuildScriptTable(), 0);
    StageNumber = 13;
    StageSequenceCounter = 13;
    ComputeLevelParameters();
    // A forward speed of 5 is what the three frames per entry used in this file rest on.
    ASSERT_EQ(ScrollState.forwardSpeed, 5);
    SetKindSize(ObjectKind::RampGate, 2560, 504);
    // The item height of 360 set here is the 360 taken off the upper y bound checked below.
    SetKindSize(ObjectKind::BonusItem, 360, 360);
    SetKindSize(ObjectKind::GroundTargetA, 320, 400);
    PlayerRecord.posX = 1280;
    PlayerRecord.posY = 1600;
    PlayerRecord.posZ = 40;
    SceneWork[0] = -1;
    // SceneWork[4] starts at 0 and must end equal to the number of item placements in the
    // timeline.
    SceneWork[4] = 0;
    // The controller is spawned and put straight into its Timeline state at posZ 0. posZ is the
    // distance reached, and divided by 15 it gives the entry in the failure messages. The loop
    // only calls UpdateAllObjects.
    const int controller = SpawnObject(ObjectKind::StageController, 0, 0, 0);
    ASSERT_NE(ObjectOfKind(controller, ObjectKind::StageController), nullptr);
    ObjectPool[controller].state = ControllerState::Timeline;
    ObjectPool[controller].posZ = 0;
    ObjectPool[controller].anchorZ = -1;
    // Counts the entries, Rel or not, that are an item or gate by the same rule as the test above.
    int placements = 0;
    for (const TimelineEntry& e : entries) {
        const int own = e.code > 50 ? e.code - 50 : e.code;
        placements += (own >= 1 && own <= 3) || (own >= 10 && own <= 38 && own % 10 >= 1 && own % 10 <= 4) ? 1 : 0;
    }
    int most = 0;
    int frame = 0;
    // Runs until the controller leaves Timeline or 20000 frames pass. At the stage's 5 units a
    // frame, the goal at distance 74970 comes near frame 14994, well inside the cap.
    for (; frame < 20000 && ObjectPool[controller].state == ControllerState::Timeline; frame++) {
        // Free slots before the update, so that a BonusItem found afterwards in a slot that was
        // free is known to be placed this frame.
        bool wasFree[ObjectPoolSize];
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            wasFree[slot] = ObjectPool[slot].kind == ObjectKind::FreeSlot;
        }
        UpdateAllObjects();
        int live = 0;
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            const GameObject& object = ObjectPool[slot];
            live += object.kind != ObjectKind::FreeSlot ? 1 : 0;
            if (wasFree[slot] && object.kind == ObjectKind::BonusItem) {
                // A new item must lie within x 0 to 2560 and y 900 to 1560.
                EXPECT_GE(object.posX, 0) << "item at entry " << ObjectPool[controller].posZ / 15;
                EXPECT_LE(object.posX, 2560) << "item at entry " << ObjectPool[controller].posZ / 15;
                EXPECT_GE(object.posY, 900) << "item at entry " << ObjectPool[controller].posZ / 15;
                EXPECT_LE(object.posY, 1920 - 360) << "item at entry " << ObjectPool[controller].posZ / 15;
            }
        }
        most = std::max(most, live);
    }
    // The goal ends the timeline: the controller moves to its Boss state, and its bossSlot must
    // hold a BonusTally.
    EXPECT_EQ(ObjectPool[controller].state, ControllerState::Boss) << "the goal ended the timeline";
    EXPECT_NE(ObjectOfKind(ObjectPool[controller].bossSlot, ObjectKind::BonusTally), nullptr);
    // Equality fails on too few items and on too many.
    EXPECT_EQ(SceneWork[4], placements) << "every item found room";
    EXPECT_LE(most, 120);
    EXPECT_EQ(EffectPlays(SoundId::Refused), 0) << "no spawn found the pool full";
}

} // namespace
