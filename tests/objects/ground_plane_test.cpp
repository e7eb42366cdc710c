// The ground scroller's fades, ceiling edge and scroll phases, its painter's
// requests, and the ground plane as it lands in the frame buffer.
#include <climits>
#include <filesystem>
#include <vector>

#include "framework/draw_queue.h"
#include "framework/game_loop.h"
#include "framework/screen_modes.h"
#include "objects/effects.h"
#include "objects/ground_plane.h"
#include "platform/platform.h"
#include "support/golden_image.h"
#include "world_fixture.h"

namespace {

// Every test builds the ground scroller in this pool slot; the slot test passes other slots to
// show that only a ground scroller there is touched.
constexpr int Slot = 7;
// Column of the white marker in each 512-wide labelled strip; a shift test expects the marker on
// screen at MarkerColumn plus the row's shift, so a shift of -96 puts it at column 160.
constexpr int MarkerColumn = 256;

// Saves the horizon and vanishing point, clears the tints, ceiling, stereo view and shake, and
// turns slot 7 into a ground scroller with draw priority 10, the layer its plane request lands on.
class GroundPlaneTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // Tests overwrite both globals freely, and TearDown puts these copies back so later tests
        // see the values they had.
        savedHorizonY = HorizonY;
        savedVanishingPointX = VanishingPointX;
        HorizonY = 230;
        VanishingPointX = 160;
        GroundTints = GroundTintRecord{};
        CeilingOn = 0;
        // -1 is the withdrawn ceiling, where the ceiling test's edge comes to rest and a draw
        // shows no ceiling rows.
        CeilingY = -1;
        StereoViewMode = 0;
        ScreenShakeX = 0;
        ScreenShakeY = 0;
        GameObject& scroller = ObjectPool[Slot];
        scroller.kind = ObjectKind::GroundScroller;
        scroller.drawPriority = 10;
        // The painter test asserts an exact request count, so the queue must start empty.
        ClearDrawQueue();
    }

    void TearDown() override
    {
        HorizonY = savedHorizonY;
        VanishingPointX = savedVanishingPointX;
        // Resets the tints and ceiling again so a fade or edge left half done cannot leak into the
        // next test.
        GroundTints = GroundTintRecord{};
        CeilingOn = 0;
        CeilingY = -1;
        ClearDrawQueue();
        WorldTest::TearDown();
    }

    static GameObject& Scroller() { return ObjectPool[Slot]; }

    static void SetRgb(int* rgb, int r, int g, int b)
    {
        rgb[0] = r;
        rgb[1] = g;
        rgb[2] = b;
    }

    // Strips whose pixels tell what was drawn: row i of set s is the colour
    // (i, 200, 100 + 100 s) with a white pixel at MarkerColumn. Made on a
    // 640 x 480 screen and cut as the loader cuts the sheet.
    static void MakeLabelledStrips()
    {
        // Both strip sets stacked need 512 columns and 2 × GroundStripRows rows, more than the 320
        // × 240 mode holds, so they are painted on a larger screen first.
        SetScreenMode(640, 480, 32, 60);
        ClearDrawTarget();
        for (int s = 0; s < 2; s++) {
            for (int i = 0; i < GroundStripRows; i++) {
                const int y = GroundStripRows * s + i;
                // Red carries the row index and blue the set (100 for set 0, 200 for set 1), so a
                // read-back pixel tells which strip row of which set was drawn; green 200 lets the
                // ceiling's zero green tint show.
                DrawRectangle(0, y, 512, y + 1, MakeColour(i, 200, 100 + 100 * s), 1);
                DrawPixel(MarkerColumn, y, MakeColour(255, 255, 255));
            }
        }
        // The screen is copied into one sheet and each one-pixel row is cut out as its own handle,
        // so every strip row draws independently.
        const int sheet = MakeImage(512, 2 * GroundStripRows, 0);
        CopyScreenToImage(0, 0, 512, 2 * GroundStripRows, sheet, 0);
        for (int s = 0; s < 2; s++) {
            for (int i = 0; i < GroundStripRows; i++) {
                GroundStripHandles[s][i] = CutImage(0, GroundStripRows * s + i, 512, 1, sheet);
            }
        }
        // Back to the 320 × 240 screen the other tests read, whose width MarkerAt scans.
        SetScreenMode(320, 240, 32, 60);
        ClearDrawTarget();
    }

    static int Pixel(int x, int y)
    {
        const PixelSurface& s = BackBuffer();
        // pitch counts elements of pixels, so row y starts at y × pitch.
        return static_cast<int>(s.pixels[y * s.pitch + x]);
    }
    // Assumes a packed colour with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
    static int Red(int colour) { return (colour >> 16) & 255; }
    static int Green(int colour) { return (colour >> 8) & 255; }
    static int Blue(int colour) { return colour & 255; }

    // Column of the white marker in a screen row, -1 when there is none.
    static int MarkerAt(int y)
    {
        // Returns the leftmost pure white pixel, so a row with two markers reports only the first.
        for (int x = 0; x < 320; x++) {
            if (Pixel(x, y) == MakeColour(255, 255, 255)) {
                return x;
            }
        }
        return -1;
    }

    int savedHorizonY = 0;
    int savedVanishingPointX = 0;
};

// Worked from the table: X wraps into 0 to 47 and Z into 0 to 39, so 1 - 3 = -2 gives 46, 47 + 1
// gives 0, 38 + 6 = 44 gives 4, and 0 - 40 gives 0.
TEST_F(GroundPlaneTest, ScrollPhasesWrapAndFollowTheHorizon)
{
    struct Case { int posX, lateral, wantX, posZ, forward, wantZ; };
    const Case cases[] = {
        {1, -3, 46, 38, 6, 4},
        {47, 1, 0, 39, 1, 0},
        {0, 0, 0, 0, 0, 0},
        {10, 48, 10, 0, -40, 0},
        {20, -5, 15, 5, 6, 11},
    };
    for (const Case& c : cases) {
        Scroller().posX = c.posX;
        Scroller().posZ = c.posZ;
        ScrollState.lateralSpeed = c.lateral;
        ScrollState.forwardSpeed = c.forward;
        // The horizon differs in each case, so the posY check shows it is copied from HorizonY on
        // every update, not only the first.
        HorizonY = 100 + c.posX;
        UpdateGroundScroller(Slot);
        EXPECT_EQ(Scroller().posX, c.wantX) << c.posX << " " << c.lateral;
        EXPECT_EQ(Scroller().posZ, c.wantZ) << c.posZ << " " << c.forward;
        EXPECT_EQ(Scroller().posY, 100 + c.posX);
    }
}

// Floor and ceiling channels after each tick, in the order red, green, blue.
struct FadeRow {
    // The scroller's state after the tick, its countdown, then the six channels ExpectTints reads.
    int state;
    int countdown;
    int channels[6];
};

static void ExpectTints(const FadeRow& row, int tick)
{
    // Compares all six current channels at once, floor first, then ceiling.
    const int got[6] = {GroundTints.floorCurrent[0],   GroundTints.floorCurrent[1],
                        GroundTints.floorCurrent[2],   GroundTints.ceilingCurrent[0],
                        GroundTints.ceilingCurrent[1], GroundTints.ceilingCurrent[2]};
    for (int c = 0; c < 6; c++) {
        EXPECT_EQ(got[c], row.channels[c]) << "tick " << tick << " channel " << c;
    }
}

TEST_F(GroundPlaneTest, ATargetChangeFadesThroughBlackAndUpToTheTarget)
{
    // Only the floor's target changes; the ceiling dips through black with it.
    SetRgb(GroundTints.floorCurrent, 100, 170, 100);
    SetRgb(GroundTints.floorTarget, 50, 50, 100);
    SetRgb(GroundTints.ceilingCurrent, 40, 80, 120);
    SetRgb(GroundTints.ceilingTarget, 40, 80, 120);
    // Each row is read after one more update: the first sees the new target and enters state 1
    // unchanged, the floor then falls 7, 12, 7 a tick and the ceiling 3, 6, 8 through counts 0 to
    // 15, state 2 climbs for 16 ticks, and the 33rd update lands exactly on the targets.
    const FadeRow rows[] = {
        {1, 0, {100, 170, 100, 40, 80, 120}},
        {1, 1, {93, 158, 93, 37, 74, 112}},
        {1, 2, {86, 146, 86, 34, 68, 104}},
        {1, 3, {79, 134, 79, 31, 62, 96}},
        {1, 4, {72, 122, 72, 28, 56, 88}},
        {1, 5, {65, 110, 65, 25, 50, 80}},
        {1, 6, {58, 98, 58, 22, 44, 72}},
        {1, 7, {51, 86, 51, 19, 38, 64}},
        {1, 8, {44, 74, 44, 16, 32, 56}},
        {1, 9, {37, 62, 37, 13, 26, 48}},
        {1, 10, {30, 50, 30, 10, 20, 40}},
        {1, 11, {23, 38, 23, 7, 14, 32}},
        {1, 12, {16, 26, 16, 4, 8, 24}},
        {1, 13, {9, 14, 9, 1, 2, 16}},
        {1, 14, {2, 2, 2, -1, -3, 8}},
        {1, 15, {-4, -9, -4, -3, -8, 0}},   // stored past black, drawn as black
        {2, 0, {0, 0, 1, 0, 0, 1}},
        {2, 1, {3, 3, 7, 2, 5, 8}},
        {2, 2, {6, 6, 13, 4, 10, 15}},
        {2, 3, {9, 9, 19, 6, 15, 22}},
        {2, 4, {12, 12, 25, 8, 20, 29}},
        {2, 5, {15, 15, 31, 10, 25, 36}},
        {2, 6, {18, 18, 37, 12, 30, 43}},
        {2, 7, {21, 21, 43, 14, 35, 50}},
        {2, 8, {24, 24, 49, 16, 40, 57}},
        {2, 9, {27, 27, 55, 18, 45, 64}},
        {2, 10, {30, 30, 61, 20, 50, 71}},
        {2, 11, {33, 33, 67, 22, 55, 78}},
        {2, 12, {36, 36, 73, 24, 60, 85}},
        {2, 13, {39, 39, 79, 26, 65, 92}},
        {2, 14, {42, 42, 85, 28, 70, 99}},
        {2, 15, {45, 45, 91, 30, 75, 106}},
        {0, 0, {50, 50, 100, 40, 80, 120}},
        {0, 0, {50, 50, 100, 40, 80, 120}},
    };
    int tick = 0;
    for (const FadeRow& row : rows) {
        UpdateGroundScroller(Slot);
        EXPECT_EQ(Scroller().state, row.state) << "tick " << tick;
        EXPECT_EQ(Scroller().countdown, row.countdown) << "tick " << tick;
        ExpectTints(row, tick);
        tick++;
    }
}

TEST_F(GroundPlaneTest, ATargetChangedDuringAFadeIsReachedAtItsEnd)
{
    // The full fade takes 33 updates, so changing the target at tick 5 or 20 and still ending on
    // it after 33 shows that a mid-fade change adds no ticks.
    for (int changeAt : {5, 20}) {   // while fading down, while fading up
        SetRgb(GroundTints.floorCurrent, 100, 170, 100);
        SetRgb(GroundTints.floorTarget, 50, 50, 100);
        // The second pass starts from where the first ended, so state and count are reset by hand.
        Scroller().state = 0;
        Scroller().countdown = 0;
        for (int tick = 0; tick < 33; tick++) {
            if (tick == changeAt) {
                SetRgb(GroundTints.floorTarget, 200, 10, 30);
            }
            UpdateGroundScroller(Slot);
        }
        EXPECT_EQ(Scroller().state, 0) << changeAt;
        EXPECT_EQ(GroundTints.floorCurrent[0], 200) << changeAt;
        EXPECT_EQ(GroundTints.floorCurrent[1], 10) << changeAt;
        EXPECT_EQ(GroundTints.floorCurrent[2], 30) << changeAt;
    }
}

TEST_F(GroundPlaneTest, ABlendGoesStraightFromTheCurrentTintsToTheTargetsInSixtyTicks)
{
    SetRgb(GroundTints.floorCurrent, 0, 0, 0);
    SetRgb(GroundTints.floorTarget, 60, 120, 240);
    SetRgb(GroundTints.ceilingCurrent, 255, 10, 10);
    SetRgb(GroundTints.ceilingTarget, 0, 200, 10);
    Scroller().state = 3;
    // The preset count of 77 is dropped: after the first update the state is 4 and the count 0,
    // with the tints not yet moved.
    Scroller().countdown = 77;
    struct Row { int tick; FadeRow after; };
    // Each step is a sixtieth of the distance, truncated: at count 59 the ceiling red is 255 - 58
    // × 4.25 = 8.5, so 8, and the green is 10 + 58 × 190 / 60 = 193.67, so 193; the next update
    // snaps to the targets.
    const Row rows[] = {
        {1, {4, 0, {0, 0, 0, 255, 10, 10}}},
        {2, {4, 1, {0, 0, 0, 255, 10, 10}}},
        {3, {4, 2, {1, 2, 4, 250, 13, 10}}},
        {31, {4, 30, {29, 58, 116, 131, 101, 10}}},
        {32, {4, 31, {30, 60, 120, 127, 105, 10}}},   // the tick with countdown 30
        {45, {4, 44, {43, 86, 172, 72, 146, 10}}},
        {60, {4, 59, {58, 116, 232, 8, 193, 10}}},
        {61, {0, 0, {60, 120, 240, 0, 200, 10}}},
        {62, {0, 0, {60, 120, 240, 0, 200, 10}}},
    };
    int tick = 0;
    for (const Row& row : rows) {
        // Ticks accumulate across rows, so each row only runs the updates between its tick and the
        // one before.
        while (tick < row.tick) {
            UpdateGroundScroller(Slot);
            tick++;
        }
        EXPECT_EQ(Scroller().state, row.after.state) << "tick " << tick;
        EXPECT_EQ(Scroller().countdown, row.after.countdown) << "tick " << tick;
        ExpectTints(row.after, tick);
    }
}

// A fade whose count was left past its last tick (a word set from outside)
// ends in its next update, the way a count running up to the end does.
TEST_F(GroundPlaneTest, AFadeCountPastItsEndEndsTheFadeAtOnce)
{
    const struct {
        int state;
        int countdown;
        int stateAfter;
        int floorAfter[3];
    } cases[] = {
        {1, INT_MAX, 2, {0, 0, 1}},
        {1, 15, 2, {0, 0, 1}},
        {2, INT_MAX, 0, {50, 60, 70}},
        {4, INT_MAX, 0, {50, 60, 70}},
        {4, 60, 0, {50, 60, 70}},
        {4, 59, 0, {50, 60, 70}},
        {4, 58, 4, {48, 58, 67}},
    };
    for (const auto& c : cases) {
        SetRgb(GroundTints.floorCurrent, 0, 0, 0);
        SetRgb(GroundTints.floorTarget, 50, 60, 70);
        // Zeroes the steps so no case depends on steps left by the case before it.
        for (double& step : GroundTints.floorStep) {
            step = 0.0;
        }
        Scroller().state = c.state;
        Scroller().countdown = c.countdown;
        UpdateGroundScroller(Slot);
        EXPECT_EQ(Scroller().state, c.stateAfter) << c.state << " " << c.countdown;
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(GroundTints.floorCurrent[k], c.floorAfter[k]) << c.state << " " << c.countdown << " " << k;
        }
    }
}

TEST_F(GroundPlaneTest, TheCeilingEdgeFollowsTheHorizonAndWithdrawsUpward)
{
    // Each row runs some ticks on from the row before.
    struct Step { int ceilingOn, horizonY, ticks, wantY; };
    // Worked from the table: the edge moves 2 a tick toward a rest 6 rows above the horizon (224
    // for 230, 213 for 219) and takes a last step of 1 when 1 short; when off, it climbs 2 a tick
    // while it is 0 or more, so 1 goes to -1, where it stays.
    const Step steps[] = {
        {1, 230, 1, 1},
        {1, 230, 110, 221},
        {1, 230, 1, 223},
        {1, 230, 1, 224},      // the last step is 1
        {1, 230, 5, 224},
        {1, 219, 1, 222},
        {1, 219, 4, 214},
        {1, 219, 1, 213},      // 1 short of the edge: the last step is 1
        {1, 240, 1, 215},
        {2, 100, 3, 215},      // neither on nor off: kept
        {0, 100, 1, 213},
        {0, 100, 106, 1},
        {0, 100, 1, -1},
        {0, 100, 3, -1},
        {0, 100, 0, -1},
    };
    // Starts withdrawn, so the first row's 1 is a single step of 2 down from -1.
    CeilingY = -1;
    int row = 0;
    for (const Step& s : steps) {
        CeilingOn = s.ceilingOn;
        HorizonY = s.horizonY;
        for (int t = 0; t < s.ticks; t++) {
            UpdateGroundScroller(Slot);
        }
        EXPECT_EQ(CeilingY, s.wantY) << "row " << row;
        row++;
    }
    CeilingY = 0;   // withdraws from 0 too, to -2
    UpdateGroundScroller(Slot);
    EXPECT_EQ(CeilingY, -2);
}

TEST_F(GroundPlaneTest, OnlyALiveGroundScrollerIsUpdatedOrQueued)
{
    // The target and CeilingOn are set so that any wrong update would start a fade in the slot's
    // state or move CeilingY off -1.
    SetRgb(GroundTints.floorTarget, 9, 9, 9);
    CeilingOn = 1;
    ObjectPool[3].kind = ObjectKind::SmallEnemyA;
    ObjectPool[3].posX = 5;
    // -1 and 300 test out-of-range slots, 3 holds an enemy and 4 is left as the fixture made it.
    for (int slot : {-1, 300, 3, 4}) {
        UpdateGroundScroller(slot);
        QueueGroundPlaneRequest(slot);
    }
    EXPECT_EQ(ObjectPool[3].posX, 5);
    EXPECT_EQ(ObjectPool[3].state, 0);
    EXPECT_EQ(GroundTints.floorCurrent[0], 0);
    EXPECT_EQ(CeilingY, -1);
    EXPECT_EQ(DrawRequestCount, 0);
}

TEST_F(GroundPlaneTest, ThePainterQueuesThePlaneAndAHalfTransparentBracketAboveIt)
{
    Scroller().posX = 17;
    Scroller().posY = 140;
    Scroller().posZ = 33;
    QueueGroundPlaneRequest(Slot);
    // The plane request, then a pair of blend requests that bracket layers 11 to 13.
    ASSERT_EQ(DrawRequestCount, 3);
    const DrawRequest& plane = DrawRequestPool[0];
    EXPECT_EQ(plane.kind, DrawRequestKind::GroundPlane);
    EXPECT_EQ(plane.layer, 10);
    EXPECT_EQ(plane.x, 17);
    EXPECT_EQ(plane.y, 140);
    // The Z phase travels in x2 of the request.
    EXPECT_EQ(plane.x2, 33);
    EXPECT_EQ(plane.fixed, 0);
    const DrawRequest& open = DrawRequestPool[1];
    EXPECT_EQ(open.kind, DrawRequestKind::Blend);
    EXPECT_EQ(open.layer, 11);
    EXPECT_EQ(open.trans, BlendAlpha);
    // 128 is the bracket's alpha: layer 12 lands half transparent, as the pixel checks below show.
    EXPECT_EQ(open.handle, 128);
    const DrawRequest& close = DrawRequestPool[2];
    EXPECT_EQ(close.kind, DrawRequestKind::Blend);
    EXPECT_EQ(close.layer, 13);
    EXPECT_EQ(close.trans, BlendNone);
    EXPECT_EQ(close.handle, 0);

    // A shadow at layer 12 lands half transparent on the plane; one above the
    // bracket does not.
    MakeLabelledStrips();
    // The horizon and posY are both 20, so plane row i lands on screen row 20 + i.
    HorizonY = 20;
    Scroller().posX = 0;
    Scroller().posY = 20;
    Scroller().posZ = 0;
    SetRgb(GroundTints.floorCurrent, 255, 255, 255);
    ClearDrawQueue();
    QueueGroundPlaneRequest(Slot);
    const int white = MakeColour(255, 255, 255);
    // Box coordinates are given as 8 × the pixel, so this box lands on pixel (10, 200), inside the
    // bracket; the layer 14 box at (20, 200) lies above it.
    QueueBox(12, 8 * 10, 8 * 200, 8 * 10, 8 * 200, white, 1, -1, 0);
    QueueBox(14, 8 * 20, 8 * 200, 8 * 20, 8 * 200, white, 1, -1, 0);
    FlushDrawQueue();
    // With a white floor tint the plane's red at screen row 200 is its row index, 180, so the
    // blended pixel is about (180 + 255) / 2.
    const int under = Pixel(30, 200);   // row 180 of the plane
    EXPECT_EQ(Red(under), 180);
    EXPECT_NEAR(Red(Pixel(10, 200)), (180 + 255) / 2, 1);
    EXPECT_NEAR(Green(Pixel(10, 200)), (Green(under) + 255) / 2, 1);
    EXPECT_EQ(Pixel(20, 200), white);
}

TEST_F(GroundPlaneTest, RowsTakeTheNearStripSetInBandsOfDepth)
{
    MakeLabelledStrips();
    struct Range { int first, last; };
    struct Case {
        int z;
        std::vector<Range> nearRows;
        // Cases that name no depths use 40 and 1000.
        int viewDepth = 40;
        int farDepthLimit = 1000;
    };
    const Case cases[] = {
        // z 0: the first band is depths 880 to 861, row 10.
        {0, {{10, 20}, {22, 25}, {27, 29}, {31, 33}, {36, 39}, {44, 48}, {55, 62}, {73, 87}, {110, 144}}},
        {20, {{10, 21}, {23, 27}, {29, 31}, {33, 36}, {40, 43}, {48, 54}, {62, 72}, {88, 108}, {146, 214}}},
        // z 39: from 841 to 822; the last band reaches the bottom row.
        {39, {{10, 25}, {27, 29}, {31, 33}, {36, 39}, {43, 48}, {54, 61}, {72, 86}, {108, 141}, {214, 219}}},
        // Damaged phases: every band past the table's far end is row 0; a
        // phase deeper than the view draws no band.
        {INT_MIN, {{0, 0}}},
        {INT_MAX, {}},
        {880, {}},
        // Tuned depths: bands from depth 377 (500 + 40 - 3 - 160) down to 57,
        // row 220 x 32 / d.
        {3, {{18, 19}, {20, 22}, {23, 25}, {27, 29}, {32, 35}, {39, 44}, {51, 59}, {72, 90}, {123, 185}}, 32, 500},
    };
    for (const Case& c : cases) {
        ViewDepth = c.viewDepth;
        FarDepthLimit = c.farDepthLimit;
        // The band boundaries come from the table, so it is rebuilt after the depths change.
        BuildPerspectiveTable();
        ClearDrawTarget();
        SetRgb(GroundTints.floorCurrent, 255, 255, 255);
        DrawGroundPlane(0, 20, c.z, 0, 0);   // row i on screen row 20 + i
        // Restored before any ASSERT can leave the test early, so the tuned table never leaks into
        // later cases or tests.
        ViewDepth = DefaultViewDepth;
        FarDepthLimit = DefaultFarDepthLimit;
        BuildPerspectiveTable();
        // Rows not listed are expected from the far set, blue 100; listed rows from the near set,
        // blue 200.
        int wanted[GroundStripRows] = {};
        for (const Range& r : c.nearRows) {
            for (int i = r.first; i <= r.last; i++) {
                wanted[i] = 1;
            }
        }
        for (int i = 0; i < GroundStripRows; i++) {
            const int colour = Pixel(0, 20 + i);
            // The red check first proves that screen row 20 + i holds strip row i, so the blue
            // check reads the right row.
            ASSERT_EQ(Red(colour), i) << "z " << c.z << " row " << i;
            EXPECT_EQ(Blue(colour), wanted[i] != 0 ? 200 : 100) << "z " << c.z << " row " << i;
        }
    }
}

TEST_F(GroundPlaneTest, RowsShiftByPhaseVanishingPointAndOffsetTruncatedTowardZero)
{
    MakeLabelledStrips();
    SetRgb(GroundTints.floorCurrent, 255, 255, 255);
    struct Case { int row, x, vanishingX, offsetX, offsetY, wantX; };
    const Case cases[] = {
        {0, 0, 160, 0, 0, -96},
        {219, 0, 160, 0, 0, -96},
        {1, 44, 160, 0, 0, -95},     // -95.8
        {219, 44, 160, 0, 0, -52},   // -52.2
        {0, 47, 160, 0, 0, -96},     // the phase does not move the far row
        {219, 47, 160, -3, 0, -52},
        {0, 0, 100, 0, 0, -156},
        {219, 0, 100, 0, 0, -96},
        {0, 0, 215, 0, 0, -41},
        {219, 30, 215, 0, 0, -65},
        {100, 30, 215, 5, 3, -47},
    };
    for (const Case& c : cases) {
        ClearDrawTarget();
        VanishingPointX = c.vanishingX;
        DrawGroundPlane(c.x, 20, 0, c.offsetX, c.offsetY);
        // offsetY moves the whole plane down by its value.
        const int y = 20 + c.row + c.offsetY;
        ASSERT_EQ(Red(Pixel(5, y)), c.row);
        // In row 0 with phase 0 the marker lands on the vanishing point itself (256 - 96 = 160,
        // 256 - 156 = 100); in the fractional cases -95.8 becomes -95 and -52.2 becomes -52.
        EXPECT_EQ(MarkerAt(y), MarkerColumn + c.wantX)
            << "row " << c.row << " x " << c.x << " vanishing " << c.vanishingX;
    }
}

TEST_F(GroundPlaneTest, RowsSpreadFromTheHorizonAndTheCeilingMirrorsThem)
{
    MakeLabelledStrips();
    SetRgb(GroundTints.floorCurrent, 255, 255, 255);
    // The ceiling tint zeroes green and keeps red, so a probe tells ceiling from floor by green 0
    // against 200 while red still gives the row.
    SetRgb(GroundTints.ceilingCurrent, 255, 0, 255);
    struct Case { int horizonY, ceilingY, offsetY; };
    // A probe with row -1 expects an untouched black pixel.
    struct Probe { int y; int row; bool ceiling; };   // row -1: nothing drawn
    struct Expect { Case c; std::vector<Probe> probes; };
    const Expect cases[] = {
        {{130, -1, 0}, {{129, -1, false}, {130, 1, false}, {131, 3, false}, {239, 219, false}, {0, -1, false}}},
        {{20, -1, 4}, {{23, -1, false}, {24, 0, false}, {239, 215, false}}},
        // Ceiling edge 105: rows from 110 up to the top of the screen.
        {{130, 105, 0}, {{0, 219, true}, {1, 218, true}, {109, 2, true}, {110, 0, true}, {111, -1, false},
                         {129, -1, false}, {130, 1, false}}},
        // The ceiling is drawn after the floor and covers it where they meet.
        {{100, 115, 0}, {{100, 36, true}, {120, 0, true}, {121, 34, false}, {239, 219, false}}},
        {{130, 105, -2}, {{108, 0, true}, {128, 1, false}}},
    };
    for (const Expect& e : cases) {
        // Cleared each case, so a pixel expected undrawn reads 0 and not a leftover.
        ClearDrawTarget();
        CeilingY = e.c.ceilingY;
        DrawGroundPlane(0, e.c.horizonY, 0, 0, e.c.offsetY);
        for (const Probe& p : e.probes) {
            const int colour = Pixel(100, p.y);
            if (p.row < 0) {
                EXPECT_EQ(colour, 0) << "horizon " << e.c.horizonY << " y " << p.y;
                continue;
            }
            EXPECT_EQ(Red(colour), p.row) << "horizon " << e.c.horizonY << " y " << p.y;
            EXPECT_EQ(Green(colour), p.ceiling ? 0 : 200) << "horizon " << e.c.horizonY << " y " << p.y;
        }
    }
}

TEST_F(GroundPlaneTest, TintsOutsideAByteDrawClampedAndTheTintEndsWhite)
{
    MakeLabelledStrips();
    SetRgb(GroundTints.floorCurrent, -4, 300, 255);
    SetRgb(GroundTints.ceilingCurrent, 256, -9, 1000);
    CeilingY = 105;
    DrawGroundPlane(0, 130, 0, 0, 0);
    // The floor's -4, 300, 255 act as 0, 255, 255 on strip 219 of the far set, so red 219 becomes
    // 0 and green stays 200.
    EXPECT_EQ(Pixel(100, 239), MakeColour(0, 200, 100));   // row 219, far set
    // The ceiling's 256, -9, 1000 act as 255, 0, 255, so screen row 0, ceiling strip 219, keeps
    // its red 219.
    EXPECT_EQ(Pixel(100, 0), MakeColour(219, 0, 100));
    // Whatever comes after the plane is drawn untinted.
    ClearDrawTarget();
    // Strip 7 of set 1 drawn plainly must keep its own colour 7, 200, 200.
    DrawImage(0, 0, GroundStripHandles[1][7], 0);
    EXPECT_EQ(Pixel(0, 0), MakeColour(7, 200, 200));
}

TEST_F(GroundPlaneTest, AMissingStripLeavesOnlyItsOwnRowUndrawn)
{
    MakeLabelledStrips();
    SetRgb(GroundTints.floorCurrent, 255, 255, 255);
    // Only strip row 50 of the near set loses its handle; at phase 0 that row is drawn from the
    // near set, as the band table shows.
    GroundStripHandles[0][50] = -1;
    DrawGroundPlane(0, 20, 0, 0, 0);
    // Screen row 70 is strip row 50 with the horizon at 20.
    EXPECT_EQ(Pixel(100, 70), 0);
    EXPECT_EQ(Red(Pixel(100, 69)), 49);
    EXPECT_EQ(Red(Pixel(100, 71)), 51);
}

TEST_F(GroundPlaneTest, DamagedWordsStayDefined)
{
    MakeLabelledStrips();
    struct Case { int posX, posZ, lateral, forward; };
    const Case cases[] = {
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
        {0, 0, INT_MIN, INT_MAX},
    };
    for (const Case& c : cases) {
        Scroller().posX = c.posX;
        Scroller().posZ = c.posZ;
        Scroller().drawPriority = INT_MAX;
        ScrollState.lateralSpeed = c.lateral;
        ScrollState.forwardSpeed = c.forward;
        HorizonY = INT_MIN;
        CeilingOn = 1;
        CeilingY = INT_MAX;
        SetRgb(GroundTints.floorCurrent, INT_MIN, INT_MAX, 0);
        SetRgb(GroundTints.floorTarget, 1, 2, 3);
        // 40 updates are more than the 33 a fade through black needs, so the floor blue must have
        // reached its target of 3.
        for (int tick = 0; tick < 40; tick++) {
            UpdateGroundScroller(Slot);
        }
        // Loose bounds of either sign, since the extreme speeds only need to leave phases inside
        // one period.
        EXPECT_GT(Scroller().posX, -48);
        EXPECT_LT(Scroller().posX, 48);
        EXPECT_GT(Scroller().posZ, -40);
        EXPECT_LT(Scroller().posZ, 40);
        EXPECT_EQ(GroundTints.floorCurrent[2], 3);
        ClearDrawQueue();
        QueueGroundPlaneRequest(Slot);
        FlushDrawQueue();
        // These draws expect nothing: with every word at an extreme they must just return.
        DrawGroundPlane(INT_MAX, INT_MIN, INT_MIN, INT_MIN, INT_MAX);
        DrawGroundPlane(INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MIN);
    }
}

// The plane as the game draws it, from the generated system sheet's strips.
TEST_F(GroundPlaneTest, GoldenPictures)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    // The asset loader reads from the working directory, so it is moved to the asset folder for
    // the load and moved back after it.
    std::filesystem::current_path(ZV_ASSET_DIR);
    const int loadedBefore = LoadedGraphicsSet;
    LoadGraphicsSet(GraphicsSet::Logo);
    // Restores the record of the loaded set, so only the strip handles change.
    LoadedGraphicsSet = loadedBefore;
    std::filesystem::current_path(previous);
    // Without the loaded strips the pictures would be blank, so this stops the test before any
    // golden comparison.
    ASSERT_GT(GroundStripHandles[1][219], 0);

    struct Case {
        const char* name;
        int posX, posZ, horizonY, vanishingX, ceilingY;
        int floor[3];
        int ceiling[3];
        int firstRow, rows;   // the part of the frame kept: the left half of these rows
    };
    const Case cases[] = {
        {"ground_plane_still_green", 0, 0, 130, 160, -1, {100, 170, 100}, {0, 0, 0}, 120, 120},
        {"ground_plane_scrolled_red_ceiling", 12, 25, 110, 190, 60, {255, 10, 10}, {130, 200, 130}, 0, 240},
    };
    for (const Case& c : cases) {
        ClearDrawTarget();
        ClearDrawQueue();
        Scroller().posX = c.posX;
        // The painter queues the plane at the scroller's posY, so it stands in for the horizon.
        Scroller().posY = c.horizonY;
        Scroller().posZ = c.posZ;
        VanishingPointX = c.vanishingX;
        CeilingY = c.ceilingY;
        SetRgb(GroundTints.floorCurrent, c.floor[0], c.floor[1], c.floor[2]);
        SetRgb(GroundTints.ceilingCurrent, c.ceiling[0], c.ceiling[1], c.ceiling[2]);
        QueueGroundPlaneRequest(Slot);
        FlushDrawQueue();
        // Keeps the full pitch while moving the start down firstRow rows and cutting the width to
        // 160, so the compared part is the left half of those rows.
        PixelSurface part = BackBuffer();
        part.pixels += static_cast<size_t>(c.firstRow) * part.pitch;
        part.height = c.rows;
        part.width = 160;
        golden::ExpectMatchesGolden(part, c.name);
    }
}

}  // namespace
