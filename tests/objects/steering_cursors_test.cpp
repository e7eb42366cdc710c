// The steering cursors: direction bits at a fixed speed, the stick mapped to
// the screen, pitch inversion, the bounds and the steering point.
#include <climits>
#include <vector>

#include "framework/input.h"
#include "framework/key_codes.h"
#include "objects/player_side.h"
#include "world_fixture.h"

namespace {

// Pool slot every test here fills with its cursor and passes to the update calls.
constexpr int CursorSlot = 3;
// Bounds come from the player's size: halves 80 and 120.
constexpr int LowX = 80 - 1;
// 120 - 1 = 119: a cursor pushed past the top margin rests one unit outside it, as LowX does at
// 79.
constexpr int LowY = 120 - 1;
// 2560 - 80 + 1 = 2481, and HighY is 1920 - 120 + 1 = 1801, the rest points one unit past the far
// margins.
constexpr int HighX = 2560 - 80 + 1;
constexpr int HighY = 1920 - 120 + 1;

class SteeringCursorTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The bounds constants above hold only for this 160 by 240 size.
        SetKindSize(ObjectKind::PlayerShip, 160, 240);
        InputFlags = 0;
        PitchInversion = 0;
        StickMode = 0;
        StickX = 0;
        StickY = 0;
        // -1 matches no expected position, so ExpectAt passing shows the update wrote the steering
        // point.
        CursorTargetX = -1;
        CursorTargetY = -1;
    }

    // The input globals are cleared again so no held bits or stick position reach the next test.
    void TearDown() override
    {
        InputFlags = 0;
        PitchInversion = 0;
        StickMode = 0;
        StickX = 0;
        StickY = 0;
        WorldTest::TearDown();
    }

    // The cursor as the stage start leaves it.
    static GameObject& PutCursor(int kind, int x, int y)
    {
        GameObject& cursor = ObjectPool[CursorSlot];
        // Resetting the whole object clears the velocity and phase left by an earlier case.
        cursor = GameObject{};
        cursor.kind = kind;
        cursor.posX = x;
        cursor.posY = y;
        // The digital step per update; the diagonal cases expect 33, which is 48 × 0.7071 = 33.9
        // with the fraction dropped.
        cursor.speed = 48;
        // A stick position no case uses, so the first analog update always treats the stick as
        // moved.
        cursor.anchorX = 9999;
        cursor.anchorY = 9999;
        return cursor;
    }

    // Checks the cursor and the global steering point together, since each update is expected to
    // set both to the same place.
    static void ExpectAt(const GameObject& cursor, int x, int y, const char* name)
    {
        EXPECT_EQ(cursor.posX, x) << name;
        EXPECT_EQ(cursor.posY, y) << name;
        EXPECT_EQ(CursorTargetX, x) << name;
        EXPECT_EQ(CursorTargetY, y) << name;
    }
};

TEST_F(SteeringCursorTest, DigitalDirectionsAndPitchInversion)
{
    using namespace GameButton;
    // When opposite bits are both held, down beats up and left beats right, so three or four bits
    // still give one diagonal.
    const struct {
        const char* name;
        int flags;
        int vx, vy;   // without inversion; inversion turns vy round
    } cases[] = {
        {"none", 0, 0, 0},
        {"up", Up, 0, -48},
        {"down", Down, 0, 48},
        {"right", Right, 48, 0},
        {"left", Left, -48, 0},
        {"up and down: down", Up | Down, 0, 48},
        {"left and right: left", Left | Right, -48, 0},
        {"up right", Up | Right, 33, -33},
        {"down right", Down | Right, 33, 33},
        {"up left", Up | Left, -33, -33},
        {"up, down and left: 225", Up | Down | Left, -33, 33},
        {"all four: down left", Up | Down | Left | Right, -33, 33},
        {"other buttons do not steer", Shot | AutoShot | Pause, 0, 0},
    };
    // Every case runs twice; with inversion on, only the vertical velocity changes sign.
    for (int inversion : {0, 1}) {
        for (const auto& c : cases) {
            PitchInversion = inversion;
            GameObject& cursor = PutCursor(ObjectKind::DigitalCursor, 1280, 960);
            InputFlags = c.flags;
            EXPECT_EQ(UpdateDigitalCursor(CursorSlot), 0);
            const int vy = inversion == 1 ? -c.vy : c.vy;
            EXPECT_EQ(cursor.velX, c.vx) << c.name << " inversion " << inversion;
            EXPECT_EQ(cursor.velY, vy) << c.name << " inversion " << inversion;
            // One update moves the cursor by its velocity, e.g. "up" from 960 to 912.
            ExpectAt(cursor, 1280 + c.vx, 960 + vy, c.name);
        }
    }
}

TEST_F(SteeringCursorTest, DigitalCursorRestsOneUnitPastTheMargins)
{
    using namespace GameButton;
    // Each case overshoots a margin, e.g. 100 - 48 = 52 on the left, which is below 79 and so
    // rests at LowX; the far-off point would overflow if the step were added unchecked.
    const struct {
        const char* name;
        int x, y, flags;
        int wantX, wantY;
    } cases[] = {
        {"left edge", 100, 960, Left, LowX, 960},
        {"top edge", 1280, 130, Up, 1280, LowY},
        {"right edge", 2470, 960, Right, HighX, 960},
        {"ground", 1280, 1790, Down, 1280, HighY},
        {"already resting outside stays", LowX, HighY, 0, LowX, HighY},
        {"pushing on from the rest point", LowX, LowY, Up | Left, LowX, LowY},
        {"a diagonal into the corner", 80, 1800, Down | Left, LowX, HighY},
        {"a far-off point comes back, never wraps", INT_MAX - 10, INT_MIN + 10, Up | Right, HighX, LowY},
    };
    for (const auto& c : cases) {
        GameObject& cursor = PutCursor(ObjectKind::DigitalCursor, c.x, c.y);
        InputFlags = c.flags;
        UpdateDigitalCursor(CursorSlot);
        ExpectAt(cursor, c.wantX, c.wantY, c.name);
    }
}

// Each stick unit moves the cursor 1.6 from the centre (1280, 960), e.g. 500 gives 1280 + 800 =
// 2080; inversion negates the vertical offset before the bounds and truncation.
TEST_F(SteeringCursorTest, StickMapsOntoTheScreen)
{
    const struct {
        int stickX, stickY, inversion;
        int wantX, wantY;
    } cases[] = {
        {0, 0, 0, 1280, 960},
        {500, -500, 0, 2080, 160},
        {500, -500, 1, 2080, 1760},       // stick up moves the cursor down
        {0, -1000, 1, 1280, HighY},
        {1000, 1000, 0, HighX, HighY},    // (2880, 2560) before the bounds
        {-1000, -1000, 0, LowX, LowY},    // (-320, -640)
        {123, 37, 0, 1476, 1019},         // 1476.8, 1019.2 truncated
        {-123, 37, 1, 1083, 900},         // 1083.2, 900.8
        {-123, -37, 0, 1083, 900},
    };
    for (const auto& c : cases) {
        PitchInversion = c.inversion;
        // Starting at 1912 shows the analog update replaces the position outright instead of
        // stepping it.
        GameObject& cursor = PutCursor(ObjectKind::AnalogCursor, 1280, 1912);
        StickX = c.stickX;
        StickY = c.stickY;
        EXPECT_EQ(UpdateAnalogCursor(CursorSlot), 0);
        ExpectAt(cursor, c.wantX, c.wantY, "");
        // The anchor keeps the stick position last seen; the next update compares against it to
        // tell a still stick from a moved one.
        EXPECT_EQ(cursor.anchorX, c.stickX);
        EXPECT_EQ(cursor.anchorY, c.stickY);
    }
}

TEST_F(SteeringCursorTest, AStillStickLeavesAMovedCursorAndTheSteeringPointAlone)
{
    GameObject& cursor = PutCursor(ObjectKind::AnalogCursor, 1280, 1912);
    UpdateAnalogCursor(CursorSlot);
    ExpectAt(cursor, 1280, 960, "the first update places the cursor");

    cursor.posX = 500;
    cursor.posY = 700;
    // Values no update would produce, so any write to the steering point by a still stick shows
    // up.
    CursorTargetX = 11;
    CursorTargetY = 12;
    for (int tick = 0; tick < 3; tick++) {
        UpdateAnalogCursor(CursorSlot);
    }
    EXPECT_EQ(cursor.posX, 500);
    EXPECT_EQ(cursor.posY, 700);
    EXPECT_EQ(CursorTargetX, 11);
    EXPECT_EQ(CursorTargetY, 12);

    StickX = 10;
    // 10 stick units give 1280 + 16 = 1296; StickY is still 0, so y returns to 960.
    UpdateAnalogCursor(CursorSlot);
    ExpectAt(cursor, 1296, 960, "a moved stick places it again");
}

// Input read the way the game reads it: the arrows steer the digital cursor
// through the direction bits, and with the analog stick mode through the
// stick position they force.
TEST_F(SteeringCursorTest, ArrowsSteerInBothStickModes)
{
    const struct {
        const char* name;
        int stickMode;
        int cursorKind;
        int key;
        int inversion;
        int wantX, wantY;
    } cases[] = {
        {"digital, left", 0, ObjectKind::DigitalCursor, KeyLeft, 0, 1232, 960},
        {"digital, up", 0, ObjectKind::DigitalCursor, KeyUp, 0, 1280, 912},
        {"digital, up inverted", 0, ObjectKind::DigitalCursor, KeyUp, 1, 1280, 1008},
        {"analog, left", 1, ObjectKind::AnalogCursor, KeyLeft, 0, LowX, 960},
        {"analog, numpad 2", 1, ObjectKind::AnalogCursor, KeyNumpad2, 0, 1280, HighY},
        {"analog, up inverted", 1, ObjectKind::AnalogCursor, KeyUp, 1, 1280, HighY},
    };
    for (const auto& c : cases) {
        // A fresh platform per case keeps the keys held in the earlier case out of this frame's
        // input.
        StartFreshPlatform();
        StickMode = c.stickMode;
        PitchInversion = c.inversion;
        StickX = 0;
        StickY = 0;
        GameObject& cursor = PutCursor(c.cursorKind, 1280, 960);
        cursor.anchorX = 0;   // the stick at rest has been seen
        cursor.anchorY = 0;
        // One scripted frame holding the key, which ReadInputFrame turns into direction bits or,
        // in analog mode, a full stick deflection that clamps at a bound, e.g. left gives 1280 -
        // 1600, held at LowX.
        HeadlessSetInputScript({Keys({c.key})});
        ReadInputFrame();
        if (c.cursorKind == ObjectKind::DigitalCursor) {
            UpdateDigitalCursor(CursorSlot);
            EXPECT_EQ(StickX, 0) << c.name << ": the stick is not read in digital mode";
        } else {
            UpdateAnalogCursor(CursorSlot);
        }
        ExpectAt(cursor, c.wantX, c.wantY, c.name);
    }
}

}  // namespace
