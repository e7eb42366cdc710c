// The staff roll's ticks: the text cards of each tick, and in the roll call
// (ticks 11 to 51) one enemy kind re-cut from a stage picture and paraded
// before its caption.
#include <cstdint>

#include "flow/staff_roll_texts.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "platform/platform.h"
#include "stages/stage_events.h"

namespace {

// Cards and paraded figures both spawn at this point, and the depth is resolved again at each
// spawn through ResolveDepth, so it follows AtSpawnDepth as it is when the tick fires.
constexpr int CardStartX = 1280;
constexpr int CardStartY = -3000;
constexpr DepthTerm CardStartZ = AtSpawnDepth - 80;
// Script pattern 11 drives every card carrier and every paraded figure; cards enter it at their
// CardPath first step, figures at their figureStep.
constexpr int CardScript = 11;
// Any result other than -1 ends the roll in Roll, which then sends the heroine away and lets the
// field empty before the game-over screen.
constexpr int EndOfRoll = 99;

// count frames from frame, cut w x h from (x, y), each (dx, dy) further on.
struct FrameRun {
    // Example: Run(0, 4, 322, 0, 71, 38, 0, 41) cuts frames 0 to 3 as 71 x 38 pictures whose tops
    // lie at y 0, 41, 82 and 123.
    int frame;
    int count;
    int x, y, w, h;
    int dx, dy;
};

// Figure's static_assert stops the build when a table entry gives more runs than this.
constexpr int MostRuns = 4;
// A sentinel for the last three fields of RollCallFigure: with it ParadeFigure leaves what the
// spawn set up.
constexpr int Keep = -1;

// One roll-call entry: the tick it answers, the sprite set (kind) it recuts, the picture it cuts
// from and where, and how its figure is animated and scripted.
struct RollCallFigure {
    int tick;
    int kind;
    const char* picture;
    int runCount;
    FrameRun runs[MostRuns];
    // x, y, width and height of the shadow, cut from the same picture as the frames.
    int shadow[4];
    // Start step in script 11; 0 for the small enemies, while the bosses use 60, 70 and 80, the
    // same numbers as CardPath's UpperLeaving steps.
    int figureStep;
    int animFrameCount;   // Keep: the spawn's animation stays
    int animPeriod;
    int frameBase;        // Keep or the new frameBase
};

constexpr FrameRun Run(int frame, int count, int x, int y, int w, int h, int dx, int dy)
{
    return {frame, count, x, y, w, h, dx, dy};
}
constexpr FrameRun One(int frame, int x, int y, int w, int h)
{
    return {frame, 1, x, y, w, h, 0, 0};
}

// N comes from the braced run list, so runCount always matches it; runs past N stay zero and are
// never read because every loop stops at runCount.
template <int N>
constexpr RollCallFigure Figure(int tick, int kind, const char* picture, const FrameRun (&runs)[N], int sx, int sy,
                                int sw, int sh, int step, int frames = Keep, int period = Keep, int base = Keep)
{
    static_assert(N <= MostRuns);
    RollCallFigure figure{tick, kind, picture, N, {}, {sx, sy, sw, sh}, step, frames, period, base};
    for (int i = 0; i < N; i++) {
        figure.runs[i] = runs[i];
    }
    return figure;
}

namespace K = ObjectKind;
using R = FrameRun[];

// Exactly one entry per tick from 11 to 51, which RollCallIsWhole checks. Only ticks 19, 22, 23,
// 28, 29 and 39 override the animation, and only tick 39 sets a new frameBase (0).
constexpr RollCallFigure RollCall[] = {
    Figure(11, K::SmallEnemyD, "image\\ZV_STAGE02.bmp", R{One(0, 0, 558, 82, 62), One(1, 0, 621, 82, 62)},
           0, 684, 82, 25, 0),
    Figure(12, K::SmallEnemyD, "image\\ZV_STAGE02.bmp", R{One(0, 83, 558, 82, 77), One(1, 83, 636, 82, 77)},
           0, 684, 82, 25, 0),
    Figure(13, K::SmallEnemyD, "image\\ZV_STAGE04.bmp",
           R{One(0, 0, 468, 68, 77), One(1, 69, 468, 68, 77), One(2, 166, 600, 68, 77), One(3, 166, 678, 68, 77)},
           166, 756, 68, 21, 0),
    Figure(14, K::SmallEnemyB, "image\\ZV_STAGE01.bmp", R{One(0, 236, 437, 58, 63), One(1, 295, 437, 58, 63)},
           357, 487, 58, 16, 0),
    Figure(15, K::SmallEnemyF, "image\\ZV_STAGE03.bmp", R{One(0, 0, 333, 109, 109)}, 0, 443, 109, 24, 0),
    Figure(16, K::SmallEnemyF, "image\\ZV_STAGE12.bmp", R{One(0, 237, 543, 102, 102), One(1, 237, 646, 102, 102)},
           237, 749, 102, 28, 0),
    Figure(17, K::SmallEnemyA, "image\\ZV_STAGE03.bmp", R{Run(0, 4, 322, 0, 71, 38, 0, 41)}, 322, 164, 71, 15, 0),
    Figure(18, K::SmallEnemyA, "image\\ZV_STAGE11.bmp", R{Run(0, 4, 321, 0, 81, 46, 0, 47)}, 322, 188, 81, 19, 0),
    Figure(19, K::SmallEnemyA, "image\\ZV_STAGE09.bmp", R{Run(0, 8, 513, 0, 120, 120, 0, 121)}, 513, 968, 120, 27,
           0, 8, 2),
    Figure(20, K::SmallEnemyE, "image\\ZV_STAGE10.bmp",
           R{One(0, 83, 558, 82, 77), One(1, 83, 636, 82, 77), One(62, 138, 480, 82, 77)}, 0, 684, 82, 25, 0),
    Figure(21, K::SmallEnemyH, "image\\ZV_STAGE11.bmp", R{One(0, 0, 438, 102, 92), One(1, 103, 438, 102, 92)},
           0, 531, 102, 26, 0),
    Figure(22, K::SmallEnemyA, "image\\ZV_STAGE15.bmp", R{Run(0, 4, 158, 951, 86, 72, 88, 0)}, 69, 994, 86, 29, 0,
           4, 4),
    Figure(23, K::SmallEnemyA, "image\\ZV_STAGE05.bmp",
           R{Run(0, 3, 166, 333, 84, 84, 0, 85), One(3, 251, 436, 84, 84), One(4, 166, 503, 84, 84),
             One(5, 166, 418, 84, 84)},
           251, 521, 84, 16, 0, 6, 4),
    Figure(24, K::SmallEnemyA, "image\\ZV_STAGE01.bmp", R{Run(0, 4, 45, 655, 58, 63, 0, 64)}, 357, 487, 58, 16, 0),
    Figure(25, K::SmallEnemyC, "image\\ZV_STAGE01.bmp", R{Run(0, 4, 0, 437, 58, 63, 59, 0)}, 357, 487, 58, 16, 0),
    Figure(26, K::SmallEnemyC, "image\\ZV_STAGE16.bmp",
           R{Run(0, 2, 224, 750, 71, 92, 72, 0), Run(2, 2, 224, 843, 71, 92, 72, 0)}, 440, 574, 71, 25, 0),
    Figure(27, K::SmallEnemyD, "image\\ZV_STAGE16_2.bmp",
           R{One(0, 0, 558, 82, 62), One(1, 0, 621, 82, 62), One(62, 166, 621, 82, 62)}, 0, 684, 82, 25, 0),
    Figure(28, K::SmallEnemyC, "image\\ZV_STAGE07.bmp", R{One(0, 286, 951, 45, 45), One(1, 334, 951, 45, 45)},
           418, 780, 45, 22, 0, 2, 4),
    Figure(29, K::SmallEnemyC, "image\\ZV_STAGE07.bmp", R{One(0, 382, 951, 45, 45), One(1, 430, 951, 45, 45)},
           418, 780, 45, 22, 0, 2, 4),
    Figure(30, K::CarrierEnemy, "image\\ZV_STAGE03.bmp",
           R{Run(0, 4, 286, 602, 54, 72, 57, 0), Run(4, 4, 286, 677, 54, 72, 57, 0)}, 229, 1002, 54, 21, 0),
    Figure(31, K::CarrierEnemy, "image\\ZV_STAGE05.bmp", R{Run(0, 4, 286, 951, 54, 72, 57, 0)}, 418, 805, 54, 21, 0),
    Figure(32, K::CarrierEnemy, "image\\ZV_STAGE10.bmp", R{Run(0, 4, 286, 951, 54, 72, 57, 0)}, 418, 805, 54, 21, 0),
    Figure(33, K::CarrierEnemy, "image\\ZV_STAGE11.bmp", R{Run(0, 4, 1, 951, 54, 72, 57, 0)}, 418, 805, 54, 21, 0),
    Figure(34, K::CarrierEnemy, "image\\ZV_STAGE02.bmp",
           R{Run(0, 4, 286, 951, 54, 72, 57, 0), One(62, 71, 876, 155, 147)}, 229, 1002, 54, 21, 60),
    Figure(35, K::CarrierEnemy, "image\\ZV_STAGE03.bmp", R{Run(0, 4, 286, 876, 54, 72, 57, 0)}, 229, 1002, 54, 21,
           70),
    Figure(36, K::CarrierEnemy, "image\\ZV_STAGE04.bmp", R{Run(0, 4, 286, 876, 54, 72, 57, 0)}, 418, 805, 54, 21, 80),
    Figure(37, K::CarrierEnemy, "image\\ZV_STAGE05.bmp", R{Run(0, 4, 286, 876, 54, 72, 57, 0)}, 418, 805, 54, 21, 60),
    Figure(38, K::CarrierEnemy, "image\\ZV_STAGE07.bmp", R{Run(0, 4, 286, 876, 54, 72, 57, 0)}, 418, 805, 54, 21, 70),
    Figure(39, K::CarrierEnemy, "image\\ZV_STAGE08.bmp", R{Run(0, 4, 512, 730, 93, 72, 0, 73)}, 418, 805, 54, 21, 80,
           4, 4, 0),
    Figure(40, K::CarrierEnemy, "image\\ZV_STAGE09.bmp", R{Run(0, 4, 286, 876, 54, 72, 57, 0)}, 418, 805, 54, 21, 60),
    Figure(41, K::CarrierEnemy, "image\\ZV_STAGE10.bmp", R{Run(0, 4, 286, 876, 54, 72, 57, 0)}, 418, 805, 54, 21, 70),
    Figure(42, K::CarrierEnemy, "image\\ZV_STAGE11.bmp",
           R{Run(0, 4, 286, 876, 54, 72, 57, 0), Run(4, 4, 286, 951, 54, 72, 57, 0)}, 418, 805, 54, 21, 80),
    Figure(43, K::CarrierEnemy, "image\\ZV_STAGE12.bmp", R{Run(0, 4, 286, 951, 54, 72, 57, 0)}, 418, 805, 54, 21, 60),
    Figure(44, K::CarrierEnemy, "image\\ZV_STAGE14.bmp", R{Run(0, 4, 286, 876, 54, 72, 57, 0)}, 418, 805, 54, 21, 70),
    Figure(45, K::CarrierEnemy, "image\\ZV_STAGE15.bmp", R{Run(0, 4, 286, 876, 54, 72, 57, 0)}, 418, 805, 54, 21, 80),
    Figure(46, K::CarrierEnemy, "image\\ZV_STAGE16_2.bmp",
           R{Run(0, 4, 0, 853, 54, 72, 55, 0), Run(4, 3, 0, 926, 54, 72, 55, 0)}, 418, 805, 54, 21, 80),
    Figure(47, K::CarrierEnemy, "image\\ZV_STAGE16.bmp", R{Run(0, 4, 196, 939, 78, 84, 79, 0)}, 433, 915, 78, 23, 60),
    Figure(48, K::CarrierEnemy, "image\\ZV_STAGE17.bmp", R{Run(0, 4, 286, 876, 54, 72, 57, 0)}, 418, 805, 54, 21, 70),
    Figure(49, K::CarrierEnemy, "image\\ZV_STAGE17.bmp", R{Run(0, 4, 196, 951, 78, 72, 79, 0)}, 385, 756, 78, 23, 80),
    Figure(50, K::FlyingMount, "image\\ZV_STAGE06.bmp",
           R{Run(0, 4, 0, 879, 122, 72, 123, 0), Run(4, 2, 0, 952, 122, 72, 123, 0)}, 246, 952, 122, 23, 60),
    Figure(51, K::CarrierEnemy, "image\\ZV_STAGE18.bmp", R{Run(0, 4, 286, 876, 54, 72, 57, 0)}, 418, 805, 54, 21, 60),
};

// Every roll-call tick parades one figure and brings its caption.
constexpr bool RollCallIsWhole()
{
    // A tick with no figure, two figures, no caption entry, more than one card or a card that does
    // not start on the caption path makes the check false, and the static_assert below then fails
    // the build.
    for (int tick = 11; tick <= 51; tick++) {
        int figures = 0;
        for (const RollCallFigure& figure : RollCall) {
            figures += figure.tick == tick ? 1 : 0;
        }
        const int cards = StaffRollTickIndex(tick);
        if (figures != 1 || cards < 0 || StaffRollCards[cards].cardCount != 1 ||
            StaffRollCards[cards].cards[0].firstStep != CardPath::Caption) {
            return false;
        }
    }
    return true;
}
static_assert(RollCallIsWhole());

// The pictures the roll itself cut into a set: only these are deleted when
// the set is cut again. A set loaded afresh since then holds other handles,
// and a frame the roll has not cut belongs to the graphics set's load.
struct RollCutRecord {
    // The sprite set (object kind) these handles were cut for.
    int set;
    // Handles the roll cut into each frame of the set, -1 where it cut none.
    int frames[SpriteSetFrames];
    int shadow;
};

// The table uses nine distinct kinds, well within this limit; RollCutCount only grows, so each
// kind keeps one record for the rest of the run.
constexpr int MostRecutSets = 16;
RollCutRecord RollCuts[MostRecutSets];
int RollCutCount = 0;

// Returns the kind's record, or appends a new one with every handle at -1; once all 16 are used a
// new kind gets nullptr and is recut without being recorded or cleaned up.
RollCutRecord* RollCutsOf(int set)
{
    for (int i = 0; i < RollCutCount; i++) {
        if (RollCuts[i].set == set) {
            return &RollCuts[i];
        }
    }
    if (RollCutCount == MostRecutSets) {
        return nullptr;
    }
    RollCutRecord& record = RollCuts[RollCutCount++];
    record.set = set;
    for (int& handle : record.frames) {
        handle = -1;
    }
    record.shadow = -1;
    return &record;
}

// Deletes the roll's earlier picture at a place the set still gives it.
void DeleteRollCut(int& recorded, int held)
{
    // Example: recorded 42 while the set now holds 57, because the set was loaded again: 42 is
    // left alone, since it is no longer the roll's to delete, and the record is still cleared.
    if (recorded != -1 && recorded == held) {
        DeleteImage(recorded);
    }
    recorded = -1;
}

// Frees the roll's earlier cuts of the frames this figure touches, then loads the picture, cuts
// the runs and the shadow into the set, records the new handles and measures the set again.
void RecutSpriteSet(const RollCallFigure& figure)
{
    // A kind outside the set table leaves every set as it is; ParadeFigure is still called for it.
    if (figure.kind < 0 || figure.kind >= SpriteSetCount) {
        return;
    }
    SpriteSet& set = SpriteSetTable[figure.kind];
    RollCutRecord* record = RollCutsOf(figure.kind);
    if (record != nullptr) {
        for (int r = 0; r < figure.runCount; r++) {
            const FrameRun& run = figure.runs[r];
            // The bound on SpriteSetFrames keeps a run near the end of the set from indexing past
            // the frames array.
            for (int i = 0; i < run.count && run.frame + i < SpriteSetFrames; i++) {
                DeleteRollCut(record->frames[run.frame + i], set.frames[run.frame + i]);
            }
        }
        DeleteRollCut(record->shadow, set.shadow);
    }
    // The picture stays loaded until the next graphics-set load releases it.
    const int picture = LoadImageFile(figure.picture);
    for (int r = 0; r < figure.runCount; r++) {
        const FrameRun& run = figure.runs[r];
        CutFrameRun(set, run.frame, run.count, picture, run.x, run.y, run.w, run.h, run.dx, run.dy);
        for (int i = 0; record != nullptr && i < run.count && run.frame + i < SpriteSetFrames; i++) {
            record->frames[run.frame + i] = set.frames[run.frame + i];
        }
    }
    // The shadow is cut anew for every figure, so the one deleted just above is always replaced.
    set.shadow = CutImage(figure.shadow[0], figure.shadow[1], figure.shadow[2], figure.shadow[3], picture);
    if (record != nullptr) {
        record->shadow = set.shadow;
    }
    // Measured as a loader measures a centred set, but only the size, the
    // flag, the centre and the shadow height are the roll's to write: the
    // default hit box and the radius stay as the set's load left them.
    const SpriteSet loaded = set;
    // The snapshot must be taken before this call, because measuring overwrites the hit box and
    // the radius along with the size.
    MeasureSpriteSet(set, 0, true, false, SizeRule::Centred);
    set.hitX1 = loaded.hitX1;
    set.hitY1 = loaded.hitY1;
    set.hitX2 = loaded.hitX2;
    set.hitY2 = loaded.hitY2;
    set.radius = loaded.radius;
}

// The figure spawns where the cards do; the animation fields are changed only when the entry gives
// a frame count, and animFrame is reset to 0 with them so that it stays below the new count.
void ParadeFigure(const RollCallFigure& figure)
{
    const int slot = SpawnStageObject(figure.kind, CardStartX, CardStartY, ResolveDepth(CardStartZ));
    if (slot < 0) {
        return;
    }
    GameObject& enemy = ObjectPool[slot];
    // Runs from step figureStep of the card script, so the figure moves on the same paths as the
    // text cards.
    StartObjectScript(enemy, CardScript, figure.figureStep, 1);
    if (figure.animFrameCount != Keep) {
        enemy.animFrame = 0;
        enemy.animFrameCount = figure.animFrameCount;
        enemy.animPeriod = figure.animPeriod;
    }
    if (figure.frameBase != Keep) {
        enemy.frameBase = figure.frameBase;
    }
}

// One carrier object runs the card's path, and each glyph block is attached to it, so the whole
// card moves as one.
void SpawnCard(const TextCard& card)
{
    const int carrier = SpawnStageObject(ObjectKind::TextCardCarrier, CardStartX, CardStartY, ResolveDepth(CardStartZ));
    if (carrier < 0) {
        return;
    }
    StartObjectScript(ObjectPool[carrier], CardScript, card.firstStep, 1);
    for (int r = 0; r < card.rowCount; r++) {
        const CardRow& row = card.rows[r];
        for (int b = 0; b < row.blocks; b++) {
            switch (row.style) {
            case CardRowStyle::Centred:
                // A centred row needs its cell count to centre itself; row.cell is the 1-based
                // position of the glyph in the row's text.
                SpawnGlyphBlockCentred(carrier, row.glyph[b], row.cells, row.cell[b], row.y, 0);
                break;
            case CardRowStyle::LeftAligned:
                SpawnGlyphBlock(carrier, row.glyph[b], 0, row.cell[b], row.y, 0);
                break;
            // A row of any other style spawns no blocks.
            default:
                break;
            }
        }
    }
}

}  // namespace

// Called with the tick number: a roll-call tick recuts and parades its figure before its caption
// is spawned, and a tick with no entry in either table does nothing.
int HandleStaffRollEvent(int code)
{
    for (const RollCallFigure& figure : RollCall) {
        if (figure.tick == code) {
            RecutSpriteSet(figure);
            ParadeFigure(figure);
        }
    }
    const int cards = StaffRollTickIndex(code);
    if (cards >= 0) {
        for (int c = 0; c < StaffRollCards[cards].cardCount; c++) {
            SpawnCard(StaffRollCards[cards].cards[c]);
        }
    }
    // Tick 54 brings no card and no figure; it only returns EndOfRoll, which ends the roll.
    return code == StaffRollLastTick ? EndOfRoll : -1;
}
