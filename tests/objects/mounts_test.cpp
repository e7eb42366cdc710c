/*
 * Tests the flying mount, the ground vehicle and the transfer object that carries the heroine
 * between her ship and a mount, by calling their update functions directly. MountTest empties the
 * pool and scene words before each table case, places a ship, cursor, mount or transfer as needed,
 * and advances time with Tick. Tick ages and updates only those three kinds, in slot order, so the
 * chosen slots decide whose update reads whose state first. The cases follow a ride from boarding
 * through the jump and the riding to the jump down to a new ship. They also cover steering, walls,
 * gravity and bounces, ramp gates signalled through scene words, and when the engine sounds start.
 */
#include <cstring>
#include <vector>

#include "framework/input.h"
#include "objects/player_side.h"
#include "platform/platform.h"
#include "script_world_fixture.h"

namespace {

constexpr int Ship = ObjectKind::PlayerShip;
constexpr int Crash = ObjectKind::PlayerCrash;
constexpr int Flyer = ObjectKind::FlyingMount;
constexpr int Transfer = ObjectKind::MountTransfer;
constexpr int Vehicle = ObjectKind::GroundVehicle;
constexpr int Gate = ObjectKind::RampGate;
// The script pattern every placed mount runs. Its steps are saved in SetUp and restored in
// ClearWorld and TearDown, so one case's Step edits do not leak into the next.
constexpr int MountPattern = 49;

// 16-bit mono WAV of a tenth of a second; the virtual clock stands still, so
// once started it keeps sounding.
std::vector<unsigned char> TenthOfASecondWav()
{
    std::vector<unsigned char> out;
    auto put = [&out](const char* text) { out.insert(out.end(), text, text + 4); };
    auto le = [&out](unsigned value, int bytes) {
        for (int i = 0; i < bytes; i++) {
            out.push_back(static_cast<unsigned char>(value >> (8 * i)));
        }
    };
    // 4410 samples at 44100 Hz last 0.1 s. At 2 bytes each the data chunk is 8820 bytes, and the
    // RIFF size is 36 + 8820.
    const unsigned samples = 4410;
    put("RIFF");
    le(36 + samples * 2, 4);
    put("WAVE");
    put("fmt ");
    le(16, 4);
    // The format chunk is PCM (1), mono (1), 44100 Hz, 88200 bytes per second = 44100 × 2, 2-byte
    // blocks and 16 bits per sample.
    le(1, 2);
    le(1, 2);
    le(44100, 4);
    le(88200, 4);
    le(2, 2);
    le(16, 2);
    put("data");
    le(samples * 2, 4);
    for (unsigned i = 0; i < samples; i++) {
        // Every sample has the constant value 1000, so the sound is not silent.
        le(1000, 2);
    }
    return out;
}

class MountTest : public ScriptWorldTest {
protected:
    static constexpr int ShipSlot = 3;
    static constexpr int CursorSlot = 4;
    static constexpr int MountSlot = 10;
    // Ground line less half the vehicle's height: where it rests.
    static constexpr int VehicleGroundY = 1920 - 64;

    void SetUp() override
    {
        ScriptWorldTest::SetUp();
        std::memcpy(savedPattern_, ScriptTable[MountPattern], sizeof(savedPattern_));
        // The ship's 80 × 40 size puts its centre at (+40, +20). This is the offset the transfer
        // starts from and that the new ship is placed back by.
        SetKindSize(Ship, 80, 40);
        SetKindSize(Crash, 80, 40);
        SetKindSize(Flyer, 160, 96);
        SetKindSize(Transfer, 48, 64);
        SetKindSize(Vehicle, 192, 128);
        ClearWorld();
    }

    void TearDown() override
    {
        std::memcpy(ScriptTable[MountPattern], savedPattern_, sizeof(savedPattern_));
        FocusObject = -1;
        CrosshairObject = -1;
        StickMode = 0;
        ScriptWorldTest::TearDown();
    }

    // An empty world again, for the next case of a table.
    void ClearWorld()
    {
        for (GameObject& object : ObjectPool) {
            object = GameObject{};
        }
        PoolCursor = 0;
        HitFreezeState = 0;
        ScrollState = ScrollStateRecord{};
        // −1 in a scene word means no object. Scene word 0 names the mount, and words 30 to 40
        // name ramp gates.
        std::fill(SceneWork, SceneWork + 64, -1);
        PlayerRecord = PlayerRecordWords{};
        PlayerRecord.kind = Ship;
        PlayerRecord.posX = 1000;
        PlayerRecord.posY = 800;
        PlayerRecord.posZ = ViewDepth;
        std::memcpy(ScriptTable[MountPattern], savedPattern_, sizeof(savedPattern_));
        ClearFixturePatterns();
        FocusObject = -1;
        CrosshairObject = -1;
        // The steering point starts at the centre of the 2560 × 1920 field whose walls the
        // flying-mount tests reach.
        CursorTargetX = 1280;
        CursorTargetY = 960;
        HorizonY = 230;
        StickMode = 0;
    }

    // A mount as its scene leaves it: centred circle, not yet shootable, its
    // script resting in a long step.
    static GameObject& PlaceMount(int slot, int kind, int x, int y, int z, int phase)
    {
        // hitMode 3 is what boarding changes: a landed ride sets hitMode 0 and speed 32. A
        // stepTimer of 1000 keeps the script from advancing on its own during a test.
        GameObject& mount = Place(slot, kind, x, y, z);
        mount.hitShape = 1;
        mount.hitMode = 3;
        mount.phase = phase;
        mount.scriptPattern = MountPattern;
        mount.stepTimer = 1000;
        // The transfer finds its mount only through scene word 0, as the test with a missing mount
        // shows.
        SceneWork[0] = slot;
        return mount;
    }

    // A mount already boarded and steered by the player.
    static GameObject& PlaceSteeredMount(int kind, int x, int y)
    {
        // Phase 3 is the ridden phase that a landing sets. Combined with the focus, it makes the
        // mount steer and copy itself into PlayerRecord.
        GameObject& mount = PlaceMount(MountSlot, kind, x, y, ViewDepth, 3);
        mount.hitMode = 0;
        mount.speed = 32;
        FocusObject = MountSlot;
        return mount;
    }

    static GameObject& PlaceShip(int slot, int x, int y)
    {
        GameObject& ship = Place(slot, Ship, x, y, ViewDepth);
        FocusObject = slot;
        // Keeps PlayerRecord matching the ship from the start.
        CopyObjectToPlayerRecord(ship);
        return ship;
    }

    static GameObject& PlaceCursor(int kind, int x, int y)
    {
        GameObject& cursor = Place(CursorSlot, kind, x, y, 0);
        CrosshairObject = CursorSlot;
        return cursor;
    }

    // One update walk over the mounts and transfers, aged as the dispatcher
    // ages them, in slot order.
    static void Tick()
    {
        for (int slot = 0; slot < ObjectPoolSize; slot++) {
            GameObject& object = ObjectPool[slot];
            if (object.kind != Flyer && object.kind != Transfer && object.kind != Vehicle) {
                continue;
            }
            // Ageing happens before the update and wraps at 65536, matching what the animation
            // test relies on.
            object.age = (object.age + 1) % 65536;
            switch (object.kind) {
            case Flyer:
                UpdateFlyingMount(slot);
                break;
            case Transfer:
                UpdateMountTransfer(slot);
                break;
            default:
                UpdateGroundVehicle(slot);
                break;
            }
        }
    }

    // Ticks until the condition holds; false after a limit of ticks.
    template <typename Condition>
    static bool TickUntil(Condition condition, int limit = 600)
    {
        for (int i = 0; i < limit; i++) {
            if (condition()) {
                return true;
            }
            Tick();
        }
        // One last check after the limit, so a condition met by the final tick still counts.
        return condition();
    }

private:
    ScriptStep savedPattern_[ScriptStepCount];
};

// ---- boarding ------------------------------------------------------------------

TEST_F(MountTest, BoardingReplacesTheShipByTheJumpingHeroine)
{
    struct Case {
        const char* what;
        int kind;
        int phase;
        int carryingPhase;
    };
    const Case cases[] = {
        {"flying mount", Flyer, 1, 2},
        {"ground vehicle", Vehicle, 1, 2},
        {"ground vehicle, scripted ride", Vehicle, 50, 51},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        PlaceShip(ShipSlot, 1000, 1500);
        GameObject& mount = PlaceMount(MountSlot, c.kind, 1800, 900, 300, c.phase);
        // A nonzero lateral speed shows that boarding stops the sideways scroll.
        ScrollState.lateralSpeed = 7;

        Tick();

        EXPECT_EQ(ObjectPool[ShipSlot].kind, ObjectKind::FreeSlot);
        EXPECT_EQ(FocusObject, -1);
        EXPECT_EQ(ScrollState.lateralSpeed, 0);
        EXPECT_EQ(mount.phase, c.carryingPhase);
        EXPECT_EQ(mount.stepTimer, 1000 - 2) << "the script steps twice in the boarding tick";
        const int transfer = FindKind(Transfer);
        // The ship is freed and the focus cleared in the same tick the transfer appears; the mount
        // holds the focus again only after the landing.
        ASSERT_NE(transfer, -1);
        // Spawned at the ship's centre on the player plane.
        EXPECT_EQ(ObjectPool[transfer].posZ, ViewDepth);
        EXPECT_EQ(CountKind(Transfer), 1);
        EXPECT_EQ(CountKind(Ship), 0);
    }
}

TEST_F(MountTest, TheTransferStartsFromTheShipsCentre)
{
    PlaceShip(ShipSlot, 1000, 1500);
    PlaceMount(MountSlot, Flyer, 1800, 900, 300, 1);
    PoolCursor = 0;   // the transfer takes slot 0 and is first updated next tick

    Tick();

    ASSERT_EQ(ObjectPool[0].kind, Transfer);
    // The transfer starts at the ship's centre: 1000 + 40 and 1500 + 20.
    EXPECT_EQ(ObjectPool[0].posX, 1040);
    EXPECT_EQ(ObjectPool[0].posY, 1520);
}

TEST_F(MountTest, BoardingFreesOnlyTheShip)
{
    struct Case {
        const char* what;
        int focus;
        int kindInFocusSlot;   // 0: none placed
    };
    // The ship in ShipSlot never holds the focus in these cases, so boarding must spawn the
    // transfer without freeing the ship or touching whatever the focus slot holds.
    const Case cases[] = {
        {"no focus during another jump", -1, 0},
        {"focus past the pool", ObjectPoolSize, 0},
        {"focus on a freed slot", 20, 0},
        {"focus on the crash object", 20, Crash},
        {"focus on an enemy that took the slot", 20, Enemy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        CopyObjectToPlayerRecord(Place(ShipSlot, Ship, 1000, 1500, ViewDepth));
        if (c.kindInFocusSlot != 0) {
            Place(c.focus, c.kindInFocusSlot, 500, 500, ViewDepth);
        }
        FocusObject = c.focus;
        PlaceMount(MountSlot, Flyer, 1800, 900, 300, 1);

        Tick();

        EXPECT_EQ(ObjectPool[ShipSlot].kind, Ship) << "a ship without the focus stays";
        if (c.kindInFocusSlot != 0) {
            EXPECT_EQ(ObjectPool[c.focus].kind, c.kindInFocusSlot);
        }
        EXPECT_EQ(CountKind(Transfer), 1);
        EXPECT_EQ(ObjectPool[MountSlot].phase, 2);
    }
}

// The script asks for boarding in the frame in which the player is hit; the
// frozen world must let the crash sequence run before anyone boards.
TEST_F(MountTest, BoardingWaitsForTheCrashToEnd)
{
    // This step sets the mount's phase to 1, the script's request to board, in the first tick.
    Step(PatternA, 0, ScriptOp::SetPhaseWords, 1000, {1, -1, -1});
    PlaceShip(ShipSlot, 1000, 1500);
    GameObject& mount = PlaceMount(MountSlot, Flyer, 1800, 900, 300, 0);
    StartScript(mount, PatternA, 0);

    Tick();
    ASSERT_EQ(mount.phase, 1);
    // The collision test of that frame turns the ship into the crash.
    ObjectPool[ShipSlot].kind = Crash;
    HitFreezeState = 1;

    for (int frame = 0; frame < 5; frame++) {
        // Freeze state 1 becomes 2 after its first frozen frame, as the crash sequence advances.
        // Throughout, the mount must keep phase 1 and spawn no transfer.
        if (HitFreezeState == 1) {
            HitFreezeState = 2;
        }
        Tick();
    }
    EXPECT_EQ(ObjectPool[ShipSlot].kind, Crash);
    EXPECT_EQ(FocusObject, ShipSlot);
    EXPECT_EQ(mount.phase, 1);
    EXPECT_EQ(CountKind(Transfer), 0);

    // The respawn turns the crash back into the ship and ends the freeze.
    ObjectPool[ShipSlot].kind = Ship;
    HitFreezeState = 0;
    Tick();
    // Once the freeze ends, boarding goes ahead in the very next tick.
    EXPECT_EQ(ObjectPool[ShipSlot].kind, ObjectKind::FreeSlot);
    EXPECT_EQ(mount.phase, 2);
    EXPECT_EQ(CountKind(Transfer), 1);
}

// ---- the whole ride ------------------------------------------------------------

TEST_F(MountTest, ARideFromBoardingToTheNewShip)
{
    struct Case {
        const char* what;
        int kind;
        int seatOffsetX;
        int landingRise;
        int ridingDepthOffset;
    };
    const Case cases[] = {
        {"flying mount", Flyer, 0, 0, 1},
        {"ground vehicle", Vehicle, 128, 256, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        GameObject& cursor = PlaceCursor(ObjectKind::DigitalCursor, 1280, 1900);
        PlaceShip(ShipSlot, 1000, 1500);
        GameObject& mount = PlaceMount(MountSlot, c.kind, 1800, 1200, 60, 1);

        Tick();
        // ClearWorld reset PoolCursor, so the transfer takes slot 0 and updates before the mount
        // in slot 10.
        ASSERT_EQ(ObjectPool[0].kind, Transfer);
        GameObject& transfer = ObjectPool[0];
        ASSERT_TRUE(TickUntil([&] { return transfer.phase == 3; }));
        // The landing test met in this tick and not in the one before.
        const int landingY = 1200 - c.landingRise;
        // posY − velY is the height checked in this tick, before the move. Gravity added 8 per
        // tick, so the previous tick checked testedAt − (velY − 8). The line (1200 − 256 = 944 for
        // the vehicle) must be crossed downward in exactly this tick.
        const int testedAt = transfer.posY - transfer.velY;
        EXPECT_GE(testedAt, landingY);
        EXPECT_LT(testedAt - (transfer.velY - 8), landingY);
        EXPECT_EQ(mount.phase, 3);
        EXPECT_EQ(mount.hitMode, 0);
        EXPECT_EQ(mount.speed, 32);
        EXPECT_EQ(FocusObject, MountSlot);
        EXPECT_EQ(transfer.animFrameCount, 4);
        EXPECT_EQ(transfer.frameBase, 1);

        // Riding: the transfer (slot 0) reads the mount before it moves.
        const int mountX = mount.posX;
        const int mountY = mount.posY;
        const int mountZ = mount.posZ;
        Tick();
        EXPECT_EQ(transfer.posX, mountX - c.seatOffsetX);
        EXPECT_EQ(transfer.posY, mountY);
        EXPECT_EQ(transfer.posZ, mountZ + c.ridingDepthOffset);
        EXPECT_EQ(PlayerRecord.kind, c.kind) << "the steered mount is the player now";

        // The stage ends the ride.
        mount.phase = 4;
        Tick();
        EXPECT_EQ(transfer.phase, 4);
        EXPECT_EQ(transfer.posZ, ViewDepth);
        EXPECT_EQ(transfer.animFrameCount, 1);
        EXPECT_EQ(transfer.frameBase, 0);
        ASSERT_TRUE(TickUntil([&] { return transfer.kind != Transfer; }));

        EXPECT_GE(transfer.posY, 1920 - 32) << "half its height above the ground";
        EXPECT_EQ(CountKind(Ship), 1);
        const int ship = FindKind(Ship);
        EXPECT_EQ(FocusObject, ship);
        // The new 80 × 40 ship is centred on the landing point, 40 left of it and 20 above.
        EXPECT_EQ(ObjectPool[ship].posX, transfer.posX - 40) << "centred where she landed";
        EXPECT_EQ(ObjectPool[ship].posY, transfer.posY - 20);
        // The new ship starts held with state 1 and a countdown of 240.
        EXPECT_EQ(ObjectPool[ship].state, 1) << "held to the ground";
        EXPECT_EQ(ObjectPool[ship].countdown, 240);
        // The cursor is moved onto the landing point.
        EXPECT_EQ(cursor.posX, transfer.posX);
        EXPECT_EQ(cursor.posY, transfer.posY);
    }
}

TEST_F(MountTest, TheJumpsFollowTheirArcs)
{
    struct Case {
        const char* what;
        int kind;
        int mountX;
        int velX;   // of the first tick, from (1000, 1500)
    };
    // Flying: (2000 − 1000) / 30 = 33. Vehicle: its seat is 1280 − 128 = 1152, so (1152 − 1000) /
    // 10 = 15. Leftwards: −50 / 30 truncates to −1.
    const Case cases[] = {
        {"flying mount: a thirtieth of the gap", Flyer, 2000, 33},
        {"ground vehicle: a tenth of the gap to its seat", Vehicle, 1280, 15},
        {"leftwards truncates toward zero", Flyer, 950, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        // Phase 2 is the carrying phase a boarding leaves. The mount in slot 10 updates before the
        // transfer in slot 20.
        PlaceMount(MountSlot, c.kind, c.mountX, 1200, 60, 2);
        GameObject& transfer = Place(20, Transfer, 1000, 1500, ViewDepth);
        transfer.spriteSet = Transfer;

        Tick();
        EXPECT_EQ(transfer.phase, 1);
        EXPECT_EQ(transfer.velX, c.velX);
        EXPECT_EQ(transfer.velY, -112) << "thrown up at 120, gravity already applied";
        EXPECT_EQ(transfer.posX, 1000 + c.velX);
        EXPECT_EQ(transfer.posY, 1500 - 112);
    }

    // The jump down aims at the screen centre and starts in its own tick.
    ClearWorld();
    GameObject& transfer = Place(20, Transfer, 2000, 900, ViewDepth);
    transfer.spriteSet = Transfer;
    transfer.phase = 4;
    Tick();
    EXPECT_EQ(transfer.phase, 5);
    // Centre 1280 minus x 2000 is −720, and −720 / 30 = −24. The vertical throw matches the jump
    // up: −120 + 8.
    EXPECT_EQ(transfer.velX, -24);
    EXPECT_EQ(transfer.velY, -112);
}

TEST_F(MountTest, TheScriptedRideStartsAtItsOwnStep)
{
    // Step 80 sets draw priority 777 and rests 5 ticks, which makes the start of the scripted ride
    // visible in the vehicle's fields.
    Step(MountPattern, 80, ScriptOp::SetDrawPriority, 5, {777});
    PlaceShip(ShipSlot, 1000, 1500);
    GameObject& vehicle = PlaceMount(MountSlot, Vehicle, 1280, 1600, 60, 50);

    Tick();
    ASSERT_EQ(vehicle.phase, 51);
    const int slot = FindKind(Transfer);
    ASSERT_NE(slot, -1);
    ASSERT_TRUE(TickUntil([&] { return vehicle.phase != 51; }));
    EXPECT_EQ(ObjectPool[slot].phase, 3);
    EXPECT_EQ(FocusObject, MountSlot);

    // Whichever of the two comes first in the walk, the next update of the
    // vehicle starts the ride.
    if (vehicle.phase == 52) {
        Tick();
    }
    EXPECT_EQ(vehicle.phase, 53);
    EXPECT_EQ(vehicle.scriptPattern, MountPattern);
    EXPECT_EQ(vehicle.scriptStep, 80);
    EXPECT_EQ(vehicle.stepTimer, 5);
    EXPECT_EQ(vehicle.drawPriority, 777);

    // During the ride the vehicle is not steered and copies nothing.
    PlayerRecord.kind = Ship;
    Tick();
    EXPECT_EQ(PlayerRecord.kind, Ship);
    EXPECT_EQ(vehicle.stepTimer, 4);
}

// ---- the transfer and a mount that is gone -------------------------------------

TEST_F(MountTest, AJumpToAMountThatIsGoneEndsOnTheGround)
{
    struct Case {
        const char* what;
        int sceneWord;
        int kindThere;   // 0: nothing placed
        int phase;
    };
    // Each case leaves scene word 0 unusable: −1, past the pool, naming a freed slot, or naming an
    // object of another kind. Phases 0 to 2 cover the approach to the mount and the jump toward
    // it.
    const Case cases[] = {
        {"word cleared at a run start", -1, 0, 0},
        {"word past the pool", ObjectPoolSize, 0, 2},
        {"mount removed by its script", 30, 0, 1},
        {"word reused for a boss fight's dim", 30, ObjectKind::ScreenFade, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        if (c.kindThere != 0) {
            Place(c.sceneWord, c.kindThere, 1000, 1000, 0);
        }
        SceneWork[0] = c.sceneWord;
        GameObject& transfer = Place(20, Transfer, 1000, 1500, ViewDepth);
        transfer.spriteSet = Transfer;
        transfer.phase = c.phase;

        ASSERT_TRUE(TickUntil([&] { return transfer.kind != Transfer; }));

        EXPECT_EQ(CountKind(Ship), 1);
        EXPECT_EQ(FocusObject, FindKind(Ship));
        if (c.kindThere != 0) {
            EXPECT_EQ(ObjectPool[c.sceneWord].kind, c.kindThere) << "nothing written into the stranger";
        }
    }
}

// A ridden mount that is hit becomes the crash object and later the ship in
// its own slot; the ship then leans right (pose 4) as any ship does.
TEST_F(MountTest, AHitOnTheRiddenMountLeavesOneHeroine)
{
    struct Case {
        const char* what;
        int transferSlot;
    };
    // The transfer in slot 2 updates before the mount in slot 10, and the one in slot 20 after it;
    // both orders must end the same way.
    const Case cases[] = {
        {"transfer updated before the mount", 2},
        {"transfer updated after the mount", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        GameObject& mount = PlaceSteeredMount(Flyer, 1280, 900);
        GameObject& transfer = Place(c.transferSlot, Transfer, 1280, 900, ViewDepth + 1);
        transfer.spriteSet = Transfer;
        transfer.phase = 3;

        // The hit, and the frozen frames of the crash sequence.
        mount.kind = Crash;
        mount.phase = 0;
        HitFreezeState = 2;
        for (int i = 0; i < 10; i++) {
            Tick();
        }
        EXPECT_EQ(transfer.kind, Transfer) << "frozen with the world";
        EXPECT_EQ(transfer.phase, 3);

        // The respawn: the same slot is the ship again and holds the focus.
        mount.kind = Ship;
        mount.phase = 4;
        HitFreezeState = 0;
        for (int i = 0; i < 100; i++) {
            Tick();
        }
        EXPECT_EQ(ObjectPool[c.transferSlot].kind, ObjectKind::FreeSlot);
        EXPECT_EQ(CountKind(Ship), 1);
        EXPECT_EQ(FocusObject, MountSlot);
    }
}

TEST_F(MountTest, TransferAnimationAndDepth)
{
    struct Case {
        const char* what;
        int animPeriod;
        int animLoop;
        int posZ;
        bool kept;
        int frame;
    };
    // Frames advance only when the aged age is a multiple of animPeriod. With age 4 and period 4,
    // frame 3 of 4 steps past the end: a looping animation wraps to 0, and a single run stops the
    // object being a transfer. Period 5 leaves frame 3, but a depth past SpawnDepth still ends it.
    const Case cases[] = {
        {"period 0 never advances", 0, 0, ViewDepth, true, 2},
        {"a looping animation wraps", 4, 1, ViewDepth, true, 0},
        {"a single run ends with its last frame", 4, 0, ViewDepth, false, 0},
        {"beyond the spawn depth", 5, 1, SpawnDepth + 1, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        GameObject& transfer = Place(20, Transfer, 1000, 1500, c.posZ);
        transfer.spriteSet = Transfer;
        transfer.phase = 4;
        transfer.animPeriod = c.animPeriod;
        transfer.animLoop = c.animLoop;
        transfer.animFrameCount = 4;
        transfer.animFrame = c.animPeriod == 0 ? 2 : 3;
        transfer.age = 3;   // 4 after the ageing: a multiple of 4, not of 5

        Tick();
        EXPECT_EQ(transfer.kind == Transfer, c.kept);
        EXPECT_EQ(transfer.animFrame, c.frame);
    }
}

// ---- steering ------------------------------------------------------------------

TEST_F(MountTest, FlyingMountAcceleratesTowardTheSteeringPointUntilTheWall)
{
    GameObject& mount = PlaceSteeredMount(Flyer, 2400, 900);
    CursorTargetX = 4000;
    CursorTargetY = 900;

    // velX grows by 2 per tick and posX adds it: 2400 + 2 + 4 + … + 24 = 2556. The thirteenth move
    // would pass 2560, so x is held at the wall and velX zeroed.
    const int expectedX[] = {2402, 2406, 2412, 2420, 2430, 2442, 2456, 2472, 2490, 2510, 2532, 2556, 2560};
    const int expectedVelX[] = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 0};
    for (int tick = 0; tick < 13; tick++) {
        Tick();
        EXPECT_EQ(mount.posX, expectedX[tick]) << tick;
        EXPECT_EQ(mount.velX, expectedVelX[tick]) << tick;
        EXPECT_EQ(mount.velY, 0);
    }
    Tick();
    EXPECT_EQ(mount.posX, 2560) << "held at the wall";
    EXPECT_EQ(mount.velX, 0);
}

TEST_F(MountTest, FlyingMountWalls)
{
    struct Case {
        const char* what;
        int x, y, velX, velY, targetX, targetY;
        int expectX, expectY, expectVelX, expectVelY;
    };
    // Walls clamp the centre to 0..2560 across, and from half the 96-px height (48) to the ground
    // less 48 (1872) vertically. Any wall contact zeroes the velocity. Inside, each axis gains 2
    // per tick toward the point: (5, −5) becomes (7, −7).
    const Case cases[] = {
        {"left", 10, 900, -20, 0, -500, 900, 0, 900, 0, 0},
        {"right", 2550, 900, 20, 0, 3000, 900, 2560, 900, 0, 0},
        {"top: half the height", 1280, 60, 0, -20, 1280, -500, 1280, 48, 0, 0},
        {"ground: half the height above it", 1280, 1860, 0, 20, 1280, 2500, 1280, 1872, 0, 0},
        {"inside", 1280, 900, 5, -5, 1280 + 100, 900 - 100, 1287, 893, 7, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        GameObject& mount = PlaceSteeredMount(Flyer, c.x, c.y);
        mount.velX = c.velX;
        mount.velY = c.velY;
        CursorTargetX = c.targetX;
        CursorTargetY = c.targetY;
        Tick();
        EXPECT_EQ(mount.posX, c.expectX);
        EXPECT_EQ(mount.posY, c.expectY);
        EXPECT_EQ(mount.velX, c.expectVelX);
        EXPECT_EQ(mount.velY, c.expectVelY);
    }
}

TEST_F(MountTest, SteeredMountsAreThePlayerOnlyWithTheFocus)
{
    struct Case {
        const char* what;
        int kind;
        int forwardSpeed;
        int scoreGain;
    };
    // The score gains the forward scroll speed each tick only while it is positive.
    const Case cases[] = {
        {"flying mount", Flyer, 6, 6},
        {"ground vehicle", Vehicle, 6, 6},
        {"standing world", Flyer, 0, 0},
        {"backwards world", Vehicle, -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        GameObject& mount = PlaceSteeredMount(c.kind, 1280, 900);
        mount.phase = 7;   // any phase without a meaning of its own is steered
        ScrollState.forwardSpeed = c.forwardSpeed;
        PlayerRecord.score = 1000;
        PlayerRecord.reserved91 = 5;

        Tick();
        // The compared part of PlayerRecord is GameObject-sized, so the mount fills exactly that
        // part and leaves reserved91, beyond it, alone.
        EXPECT_EQ(std::memcmp(static_cast<const GameObject*>(&PlayerRecord), &mount, sizeof(GameObject)), 0)
            << "all 90 words copied after the move";
        EXPECT_EQ(PlayerRecord.score, 1000 + c.scoreGain);
        EXPECT_EQ(PlayerRecord.reserved91, 5);

        // Without the focus nothing moves and nothing is copied.
        FocusObject = -1;
        const GameObject before = mount;
        const GameObject record = PlayerRecord;
        EXPECT_EQ(c.kind == Flyer ? UpdateFlyingMount(MountSlot) : UpdateGroundVehicle(MountSlot), -1);
        EXPECT_EQ(std::memcmp(&mount, &before, sizeof(GameObject)), 0);
        EXPECT_EQ(std::memcmp(static_cast<const GameObject*>(&PlayerRecord), &record, sizeof(GameObject)), 0);
        EXPECT_EQ(PlayerRecord.score, 1000 + c.scoreGain);
    }
}

TEST_F(MountTest, SteeredMountsKeepTheCursorOnThemselves)
{
    for (int kind : {Flyer, Vehicle}) {
        SCOPED_TRACE(kind);
        ClearWorld();
        GameObject& cursor = PlaceCursor(ObjectKind::DigitalCursor, 200, 200);
        GameObject& mount = PlaceSteeredMount(kind, 1000, 900);
        Tick();
        EXPECT_EQ(cursor.posX, mount.posX);
        EXPECT_EQ(cursor.posY, mount.posY);
    }
}

TEST_F(MountTest, GroundVehicleDigitalSteering)
{
    // A loaded sound, silent until the limit starts it.
    ScopedTempFolder folder("zv_mounts_test");
    WriteTestFile("limit.wav", TenthOfASecondWav());
    // The sound stays playing once started, because the clock does not advance, so each start
    // shows up as one PlaySoundHandle call.
    const int limit = LoadSoundFile("limit.wav", 1, -1);
    ASSERT_NE(limit, -1);
    SoundEffectHandles[SoundId::VehicleSteerLimit] = limit;
    auto limitSounds = [limit] {
        int count = 0;
        for (const HeadlessSoundCall& call : HeadlessSoundCalls()) {
            count += call.name == "PlaySoundHandle" && call.a == limit ? 1 : 0;
        }
        return count;
    };

    GameObject& cursor = PlaceCursor(ObjectKind::DigitalCursor, 1280, 1856);
    GameObject& vehicle = PlaceSteeredMount(Vehicle, 900, VehicleGroundY);
    int limitPlays = 0;
    for (int tick = 1; tick <= 35; tick++) {
        cursor.posX = 1280 + 48;   // right held: the cursor steps right of the vehicle
        const int before = limitSounds();
        Tick();
        limitPlays += limitSounds() - before;
        // Holding right adds 1 to velX per tick up to 30. The vehicle stays at the screen centre
        // while the world scrolls sideways at −velX / 2, which is −15 at 30.
        EXPECT_EQ(vehicle.velX, tick < 30 ? tick : 30) << tick;
        EXPECT_EQ(vehicle.posX, 1280) << "the vehicle keeps the screen centre";
        if (tick == 29) {
            EXPECT_EQ(limitPlays, 0);
        }
    }
    EXPECT_GT(limitPlays, 0) << "the steering limit sounds at 30";
    EXPECT_EQ(ScrollState.lateralSpeed, -15);

    for (int tick = 1; tick <= 32; tick++) {
        Tick();   // released: the vehicle put the cursor back on itself
        // After the release, velX falls by 1 per tick back to 0.
        EXPECT_EQ(vehicle.velX, tick < 30 ? 30 - tick : 0) << tick;
    }
    EXPECT_EQ(ScrollState.lateralSpeed, 0);

    cursor.posX = 1280 - 48;
    Tick();
    EXPECT_EQ(vehicle.velX, -1);
    EXPECT_EQ(ScrollState.lateralSpeed, 0) << "-(-1) / 2 truncates to 0";
    DeleteSoundHandle(limit);
}

TEST_F(MountTest, GroundVehicleAnalogWantedSpeeds)
{
    struct Case {
        int dx;
        int wanted;
    };
    // The wanted speed is read from the cursor's distance to the steering point; the table fixes
    // that mapping case by case.
    const Case cases[] = {
        {0, 0}, {10, 2}, {-10, -2}, {31, 2}, {32, 3}, {-40, -3}, {64, 0}, {95, 0},
        {96, 1}, {128, 6}, {-130, -6}, {160, 7}, {224, 5}, {256, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        ClearWorld();
        PlaceCursor(ObjectKind::AnalogCursor, 1280, 960);
        GameObject& vehicle = PlaceSteeredMount(Vehicle, 1280, VehicleGroundY);
        CursorTargetX = 1280 + c.dx;
        Tick();
        // velX moves one step per tick toward the wanted speed. So the first tick gives its sign,
        // and 21 ticks reach any of these values.
        EXPECT_EQ(vehicle.velX, GetSign(c.wanted)) << "one step per tick";
        for (int i = 0; i < 20; i++) {
            Tick();
        }
        EXPECT_EQ(vehicle.velX, c.wanted);
    }
}

// A playback always steers with the digital cursor; the viewer's own stick
// setting must not choose how the recorded input is read.
TEST_F(MountTest, GroundVehicleSteersByTheCursorItHasNotByTheStickSetting)
{
    struct Case {
        const char* what;
        int stickMode;
        int cursorKind;
        int velX;
        int expected;
    };
    // The cursor kind decides the steering. Digital steering follows the cursor 48 px left (−1)
    // and clamps 40 to 30. Analog steering heads for the steering point's wanted speed without
    // clamping, so 40 becomes 39. With no cursor in the named slot, the steering point at +10
    // (wanted 2) gives 1.
    const Case cases[] = {
        {"digital cursor, analog setting: left held", 1, ObjectKind::DigitalCursor, 0, -1},
        {"digital cursor clamps", 1, ObjectKind::DigitalCursor, 40, 30},
        {"analog cursor, digital setting: toward the wanted speed", 0, ObjectKind::AnalogCursor, 0, 1},
        {"analog cursor does not clamp", 0, ObjectKind::AnalogCursor, 40, 39},
        {"no cursor: the steering point counts", 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        StickMode = c.stickMode;
        if (c.cursorKind != 0) {
            PlaceCursor(c.cursorKind, 1280 - 48, 1856);
        } else {
            // Slot 77 is empty after ClearWorld, so this names no cursor.
            CrosshairObject = 77;   // stale
        }
        GameObject& vehicle = PlaceSteeredMount(Vehicle, 1280, VehicleGroundY);
        vehicle.velX = c.velX;
        CursorTargetX = 1280 + 10;
        Tick();
        EXPECT_EQ(vehicle.velX, c.expected);
    }
}

TEST_F(MountTest, GroundVehicleFallsAndBounces)
{
    struct Case {
        const char* what;
        int posY, velY, anchorY;
        int expectY, expectVelY, expectAnchorY;
    };
    // Gravity adds 8 per tick. On reaching the ground, a speed of 81 or more bounces back at a
    // quarter, truncated: 92 + 8 = 100 → −25, and 73 + 8 = 81 → −20. A speed of 80 stops. Airborne
    // and bouncing, the anchor settles by 3 per tick (−30 → −27); stopping on the ground zeroes
    // it.
    const Case cases[] = {
        {"in the air: gravity", 1000, 0, -30, 1008, 8, -27},
        {"fast onto the ground: a quarter back up", 1850, 92, -30, VehicleGroundY - 25, -25, -27},
        {"81: bounces", 1850, 73, -30, VehicleGroundY - 20, -20, -27},
        {"80: stops", 1850, 72, -30, VehicleGroundY, 0, 0},
        {"resting", VehicleGroundY, 0, 0, VehicleGroundY, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        GameObject& vehicle = PlaceSteeredMount(Vehicle, 1280, c.posY);
        vehicle.velY = c.velY;
        vehicle.anchorY = c.anchorY;
        Tick();
        EXPECT_EQ(vehicle.posY, c.expectY);
        EXPECT_EQ(vehicle.velY, c.expectVelY);
        EXPECT_EQ(vehicle.anchorY, c.expectAnchorY);
    }
}

// ---- ramps ---------------------------------------------------------------------

TEST_F(MountTest, LandingRamp)
{
    struct Case {
        const char* what;
        int gateX;       // box 0..560 wide from here
        int gateY;       // box 0..63 high from here
        int gateKind;
        int posY, velY;
        int expectY, expectVelY;
    };
    // The gate's box spans 560 across and 63 down from its position. A vehicle x on either end
    // misses it, as does the wrong kind in the scene word; a miss just falls 40 + 8 = 48 to 1408.
    // A hit sets the vehicle 64 above the top, or bounces it at a quarter of 92 + 8 = 100.
    const Case cases[] = {
        {"inside: set on top and stopped", 1000, 1400, Gate, 1360, 40, 1400 - 64, 0},
        {"inside and fast: bounces off the top", 1000, 1400, Gate, 1360, 92, 1400 - 64 - 25, -25},
        {"x on the box's left edge", 1280, 1400, Gate, 1360, 40, 1408, 48},
        {"x on the box's right edge", 1280 - 560, 1400, Gate, 1360, 40, 1408, 48},
        {"centre on the box's top edge", 1000, 1424, Gate, 1360, 40, 1408, 48},
        {"centre below the box", 1000, 1200, Gate, 1360, 40, 1408, 48},
        {"the word names something else", 1000, 1400, ObjectKind::BonusItem, 1360, 40, 1408, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearWorld();
        GameObject& gate = Place(30, c.gateKind, c.gateX, c.gateY, ViewDepth);
        gate.hitX2 = 560;
        gate.hitY2 = 63;
        // The gate counts only while a scene word names it, and ramp words last one tick.
        SceneWork[30] = 30;
        GameObject& vehicle = PlaceSteeredMount(Vehicle, 1280, c.posY);
        vehicle.velY = c.velY;
        Tick();
        EXPECT_EQ(vehicle.posY, c.expectY);
        EXPECT_EQ(vehicle.velY, c.expectVelY);
    }
}

TEST_F(MountTest, LiftingRampRaisesTheBodyAndLetsItSettle)
{
    GameObject& gate = Place(31, Gate, 1000, 1040, ViewDepth);
    gate.hitX2 = 560;
    gate.hitY2 = 100;
    GameObject& vehicle = PlaceSteeredMount(Vehicle, 1280, 1000);
    // Held in the air: gravity takes back exactly what it gives.
    auto hover = [&] {
        vehicle.velY = -8;
        Tick();
        ASSERT_EQ(vehicle.posY, 1000);
    };

    // Ramp words are cleared after each vehicle tick, so the gate is named again before each
    // registering hover.
    SceneWork[31] = 31;
    hover();
    // 1040 − (1000 + 64) = −24.
    EXPECT_EQ(vehicle.anchorY, 1040 - 1064) << "the depth of the centre below the gate's top";

    gate.posY = 800;
    gate.hitY2 = 400;
    SceneWork[31] = 31;
    hover();
    // 800 − 1064 = −264, which is capped at −150.
    EXPECT_EQ(vehicle.anchorY, -150) << "at most 150";

    // The gate stops registering: the body settles back by 3 a tick.
    for (int tick = 1; tick <= 49; tick++) {
        hover();
        // With no word naming the gate, the anchor rises by 3 per tick and reaches 0 after 50
        // ticks.
        EXPECT_EQ(vehicle.anchorY, -150 + 3 * tick) << tick;
    }
    hover();
    EXPECT_EQ(vehicle.anchorY, 0);

    // Touching the ground ends any lift at once.
    vehicle.anchorY = -90;
    vehicle.posY = VehicleGroundY;
    vehicle.velY = 0;
    Tick();
    EXPECT_EQ(vehicle.anchorY, 0);
}

TEST_F(MountTest, RampWordsLastOneTick)
{
    // Words 30, 31, 32 and 40 are ramp words and are cleared to −1 after one tick. Word 33 and the
    // mount's word 0 are kept.
    for (int word : {30, 31, 32, 40}) {
        SceneWork[word] = 250;
    }
    SceneWork[33] = 251;
    PlaceSteeredMount(Vehicle, 1280, VehicleGroundY);
    Tick();
    for (int word : {30, 31, 32, 40}) {
        EXPECT_EQ(SceneWork[word], -1) << word;
    }
    EXPECT_EQ(SceneWork[33], 251);
    EXPECT_EQ(SceneWork[0], MountSlot);
}

// ---- engine sounds -------------------------------------------------------------

TEST_F(MountTest, EngineSoundsStartOnlyWhenSilent)
{
    ScopedTempFolder folder("zv_mounts_test");
    WriteTestFile("engine.wav", TenthOfASecondWav());
    // Both handles come from the same file, so each sound's starts can be counted separately.
    const int engine = LoadSoundFile("engine.wav", 1, -1);
    const int limit = LoadSoundFile("engine.wav", 1, -1);
    ASSERT_NE(engine, -1);
    ASSERT_NE(limit, -1);
    SoundEffectHandles[SoundId::VehicleEngine] = engine;
    SoundEffectHandles[SoundId::VehicleSteerLimit] = limit;
    auto plays = [](int handle) {
        int count = 0;
        for (const HeadlessSoundCall& call : HeadlessSoundCalls()) {
            count += call.name == "PlaySoundHandle" && call.a == handle ? 1 : 0;
        }
        return count;
    };

    GameObject& cursor = PlaceCursor(ObjectKind::DigitalCursor, 1280, 1856);
    GameObject& vehicle = PlaceSteeredMount(Vehicle, 1280, VehicleGroundY);
    // From 28, two ticks reach the steering limit of 30. Over six ticks each sound starts only
    // once, because neither stops playing.
    vehicle.velX = 28;
    for (int tick = 0; tick < 6; tick++) {
        cursor.posX = 1280 + 48;
        Tick();
    }
    EXPECT_EQ(vehicle.velX, 30);
    EXPECT_EQ(plays(engine), 1);
    EXPECT_EQ(plays(limit), 1);

    // Once stopped, both sounds start again on the next tick.
    StopSoundHandle(engine);
    StopSoundHandle(limit);
    cursor.posX = 1280 + 48;
    Tick();
    EXPECT_EQ(plays(engine), 2);
    EXPECT_EQ(plays(limit), 2);
    DeleteSoundHandle(engine);
    DeleteSoundHandle(limit);
}

// The game takes the -1 that an effect without a sound (a file that did not
// load, or a stale handle) reports as "playing", so it never starts it.
TEST_F(MountTest, EngineSoundsWithoutALoadedSoundAreNeverStarted)
{
    // Neither handle has a loaded sound behind it, so neither may produce any PlaySoundHandle
    // call.
    for (int handle : {-1, 0x7FFF0}) {
        SCOPED_TRACE(handle);
        ClearWorld();
        SoundEffectHandles[SoundId::VehicleEngine] = handle;
        SoundEffectHandles[SoundId::VehicleSteerLimit] = handle;
        GameObject& cursor = PlaceCursor(ObjectKind::DigitalCursor, 1280, 1856);
        GameObject& vehicle = PlaceSteeredMount(Vehicle, 1280, VehicleGroundY);
        vehicle.velX = 29;
        HeadlessClearSoundCalls();
        for (int tick = 0; tick < 3; tick++) {
            cursor.posX = 1280 + 48;
            Tick();
        }
        EXPECT_EQ(vehicle.velX, 30);
        int starts = 0;
        for (const HeadlessSoundCall& call : HeadlessSoundCalls()) {
            starts += call.name == "PlaySoundHandle" ? 1 : 0;
        }
        EXPECT_EQ(starts, 0);
    }
}

}  // namespace
