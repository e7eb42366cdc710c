// The player's side in the real main loop: a stage set up by hand the way a
// stage start sets it up, keys scripted frame by frame, targets on fixture
// scripts. The heroine steers, locks on and shoots two targets, is hit by an
// aimed bullet, crashes and respawns, boards a flying mount and rides it, and
// pauses the game. The same run is recorded and played back, and the world
// must come out the same in every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "flow/flow_globals.h"
#include "flow/static_tables.h"
#include "framework/draw_queue.h"
#include "framework/game_loop.h"
#include "framework/geometry.h"
#include "framework/input.h"
#include "framework/key_codes.h"
#include "framework/level_parameters.h"
#include "framework/random.h"
#include "framework/replay.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/collision.h"
#include "objects/depth_order.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/player_scene.h"
#include "objects/player_shots.h"
#include "objects/score_watcher.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "scripts/script_table.h"
#include "support/test_support.h"

namespace {

using namespace player_scene;

constexpr int CursorStep = 48;

// A score carried into the stage, so that the first extra life (above
// 100000) falls inside the scene.
constexpr int StartScore = 99000;

constexpr int RecordingClock = 24680;
constexpr int PlaybackClock = 97531;

// The lock-on search takes an enemy only once a projected painter has drawn
// it: the painter raises its lockState from 0 to 1 and caches its projected
// centre in screenX/screenY. So that the scene does not hang on which painters
// are in place yet (their stand-ins draw nothing), the test writes the same
// words after every frame, as the painter of a circle enemy does.
void CacheDrawnEnemies()
{
    const double vx = 8.0 * VanishingPointX;
    const double vy = 8.0 * HorizonY;
    for (GameObject& o : ObjectPool) {
        if (o.kind == ObjectKind::FreeSlot || o.collisionClass != CollisionClass::Enemy ||
            o.hitShape != HitShape::Circle || o.posZ < ViewDepth) {
            continue;
        }
        const double s = LookupPerspectiveScale(ViewDepth, o.posZ);
        o.screenX = static_cast<int>(vx - s * (vx - (o.posX - ScrollState.cameraX)));
        o.screenY = static_cast<int>(vy - s * (vy - (o.posY - ScrollState.cameraY)));
        if (o.lockState == 0) {
            o.lockState = 1;
        }
    }
}

// Plays of one effect since the run began, told apart by its handle.
int EffectPlays(int soundId)
{
    const int handle = SoundEffectHandles[soundId];
    return static_cast<int>(std::count_if(HeadlessSoundCalls().begin(), HeadlessSoundCalls().end(),
                                          [handle](const HeadlessSoundCall& call) {
                                              return call.name == "PlaySoundHandle" && call.a == handle;
                                          }));
}

// A glyph line of the replay player queued in this frame.
bool CaptionQueued(int x, int y)
{
    for (int i = 0; i < DrawRequestCount; i++) {
        if (DrawRequestPool[i].layer == 2000 && DrawRequestPool[i].x == x && DrawRequestPool[i].y == y) {
            return true;
        }
    }
    return false;
}
bool CheckWarningQueued() { return CaptionQueued(10, 12); }
bool PlaybackCaptionQueued() { return CaptionQueued(129, 160); }

bool SameRandomState(const RandomGeneratorState& a, const RandomGeneratorState& b)
{
    return a.outputIndex == b.outputIndex && std::memcmp(a.state, b.state, sizeof a.state) == 0 &&
           std::memcmp(a.outputs, b.outputs, sizeof a.outputs) == 0;
}

class PlayerSceneTest : public ::testing::Test {
protected:
    enum class Run { Recorded, PlayedBack };

    void SetUp() override
    {
        for (int k = 0; k < GameButtonCount; k++) {
            savedKeyConfig_[k] = KeyConfig[k];
        }
    }

    void TearDown() override
    {
        ReplayState = 0;
        HeadlessSetInputScript({});
        ReadInputFrame();   // puts the player's own play settings back
        ClearFixturePatterns();
        ForgetStageSheetSizes();
        for (int k = 0; k < GameButtonCount; k++) {
            KeyConfig[k] = savedKeyConfig_[k];
        }
        HeadlessRecordSoundCalls(false);
        ShutDownPlatform();
    }

    // The stage start by hand, with the score carried into the stage.
    void StartStageByHand()
    {
        const StageSlots slots = player_scene::StartStageByHand(StartScore);
        pause_ = slots.pause;
        ship_ = slots.ship;
    }

    // One frame of the main loop with the keys held, then what the painters
    // would leave behind, the world's hash and the per-frame checks. The
    // input frame and the pause handler each read the pad once a frame.
    void Frame(std::initializer_list<int> keys = {})
    {
        std::vector<HeadlessInput> script;
        if (run_ == Run::Recorded) {
            script.assign(2, Keys(std::vector<int>(keys)));
        }
        HeadlessSetInputScript(script);
        RunFrame();
    }

    // F4 at the start of a frame: the pause handler's loops read the pad once
    // for each of their frames: held, released (the pause screen), pressed
    // again, held, released.
    void PauseFrame(int heldOnEntry, int pausedFrames, int heldOnLeaving)
    {
        std::vector<HeadlessInput> script;
        if (run_ == Run::Recorded) {
            script.push_back(Keys({KeyF4}));   // the input frame
            script.push_back(Keys({KeyF4}));   // the press the handler sees
            script.insert(script.end(), heldOnEntry, Keys({KeyF4}));
            script.push_back(HeadlessInput());
            script.insert(script.end(), pausedFrames, HeadlessInput());
            script.push_back(Keys({KeyF4}));
            script.insert(script.end(), heldOnLeaving, Keys({KeyF4}));
            script.push_back(HeadlessInput());
        }
        HeadlessSetInputScript(script);
        RunFrame();
    }

    void RunFrame()
    {
        const int horizonBefore = HorizonY;
        const GameObject* watcher = ObjectOfKind(ScoreWatcherObject, ObjectKind::ScoreWatcher);
        const int extendsBefore = watcher != nullptr ? watcher->phase : 0;
        const int livesBefore = PlayerState.lives;

        RunMainLoopPass();
        CacheDrawnEnemies();
        hashes_.push_back(HashWorld());
        horizonMoved_ = HorizonY != horizonBefore;

        // The watcher gives its one extra life in the update in which it sees
        // the score pass the first threshold.
        watcher = ObjectOfKind(ScoreWatcherObject, ObjectKind::ScoreWatcher);
        ASSERT_NE(watcher, nullptr);
        EXPECT_EQ(watcher->phase, watcher->timer > ExtendThresholds[0] ? 1 : 0) << "frame " << hashes_.size();
        if (watcher->phase != extendsBefore) {
            EXPECT_EQ(watcher->countdown, 120);
            EXPECT_EQ(PlayerState.lives, livesBefore + 1);
        }

        if (run_ == Run::PlayedBack) {
            const size_t frame = hashes_.size();
            EXPECT_EQ(ReplayState, ReplayStateValue::Playing) << "frame " << frame;
            EXPECT_EQ(KeyboardState[KeyF12], 0) << "frame " << frame;
            EXPECT_TRUE(PlaybackCaptionQueued()) << "frame " << frame;
            warnings_ += CheckWarningQueued() ? 1 : 0;
        }
    }

    // Runs frames with the keys held until done() holds; false when it still
    // does not after limit frames.
    template <typename Done>
    bool RunUntil(Done done, int limit, std::initializer_list<int> keys = {})
    {
        for (int i = 0; i < limit && !done(); i++) {
            Frame(keys);
            if (::testing::Test::HasFatalFailure()) {
                return false;
            }
        }
        return done();
    }

    GameObject& Ship() { return ObjectPool[ship_]; }
    GameObject& Cursor() { return ObjectPool[CrosshairObject]; }
    int ShipCentreX() { return Ship().posX + KindWidth(Ship().kind) / 2; }
    int ShipCentreY() { return Ship().posY + KindHeight(Ship().kind) / 2; }

    // At the steering point, still, flying, the horizon come to rest.
    bool ShipSettled()
    {
        return Ship().state == 0 && Ship().velX == 0 && Ship().velY == 0 && !horizonMoved_ &&
               ShipCentreX() == CursorTargetX && ShipCentreY() == CursorTargetY;
    }

    // The whole scene. Run::PlayedBack feeds no keys: the replay does.
    void PlayScene(Run run)
    {
        run_ = run;
        hashes_.clear();
        warnings_ = 0;
        ASSERT_EQ(StartHeadlessGame(), 0);
        HeadlessRecordSoundCalls(true);
        HeadlessSetClock(run == Run::Recorded ? RecordingClock : PlaybackClock);
        for (int k = 0; k < GameButtonCount; k++) {
            KeyConfig[k] = CanonicalButtonBits[k];
        }
        VoiceMode = 0;
        StickMode = 0;
        PitchInversion = 0;
        // A playback takes the stage and difficulty from the replay's header.
        StageNumber = run == Run::Recorded ? 1 : ReplayBuffer[0].flags;
        Difficulty = run == Run::Recorded ? 1 : ReplayBuffer[1].runLength;
        for (int id : {SoundId::ShotFired, SoundId::LockOn, SoundId::PauseToggle, SoundId::Extend}) {
            ASSERT_NE(SoundEffectHandles[id], -1) << "effect " << id;
        }
        WriteFixturePatterns();
        StartStageByHand();
        ASSERT_GT(KindWidth(ObjectKind::PlayerShip), 0) << "the system sheet sizes the ship";
        // As the stage select and the replay menu start the game.
        HeadlessSetInputScript(Idle(1));
        ASSERT_EQ(WaitForKeysReleased(), 0);
        ReplayState = run == Run::Recorded ? ReplayStateValue::StartRecording : ReplayStateValue::StartPlayback;

        Steer();
        if (HasFatalFailure()) {
            return;
        }
        ShootTwoTargets();
        if (HasFatalFailure()) {
            return;
        }
        CrashAndRespawn();
        if (HasFatalFailure()) {
            return;
        }
        RideMount();
    }

    void Steer()
    {
        const int w = KindWidth(ObjectKind::PlayerShip);
        const int h = KindHeight(ObjectKind::PlayerShip);
        Frame();
        EXPECT_EQ(Ship().posY, GroundLine - h) << "spawned half below the ground line, she stands on it";
        EXPECT_EQ(Ship().phase, 1);
        EXPECT_EQ(PlayerRecord.score, StartScore + 2 * ScrollState.forwardSpeed) << "double on the ground";
        const int cursorY = Cursor().posY;

        // Up: the cursor climbs a step a tick, the ship follows and takes off.
        bool tookOff = false;
        for (int i = 0; i < 15; i++) {
            Frame({KeyUp});
            tookOff |= Ship().state == 4 && Ship().phase == 6;
        }
        EXPECT_TRUE(tookOff);
        EXPECT_EQ(Cursor().posY, cursorY - 15 * CursorStep);
        ASSERT_TRUE(RunUntil([&] { return ShipSettled(); }, 60));
        EXPECT_EQ(Ship().phase, 0) << "centre pose in the air";
        EXPECT_LT(HorizonY, 230) << "the horizon rose after her";
        EXPECT_EQ(PlayerRecord.posY, Ship().posY);

        // Right: she leans right and the world scrolls left.
        for (int i = 0; i < 10; i++) {
            Frame({KeyRight});
        }
        ASSERT_TRUE(RunUntil([&] { return ShipSettled(); }, 30));
        EXPECT_EQ(ShipCentreX(), 1280 + 10 * CursorStep);
        EXPECT_EQ(Ship().phase, 4);
        EXPECT_EQ(ScrollState.lateralSpeed, -(10 * CursorStep * 10 / ((2560 - w) / 2)));
        EXPECT_LT(ScrollState.lateralSpeed, 0);

        for (int i = 0; i < 10; i++) {
            Frame({KeyLeft});
        }
        ASSERT_TRUE(RunUntil([&] { return ShipSettled(); }, 30));
        EXPECT_EQ(ShipCentreX(), 1280);
        EXPECT_EQ(Ship().phase, 0);
        EXPECT_EQ(ScrollState.lateralSpeed, 0);
    }

    // A target closing in to where the ship's centre is seen at TargetDepth.
    int SpawnTargetAhead()
    {
        int x = 0;
        int y = 0;
        WorldPointSeenAt(ShipCentreX(), ShipCentreY(), TargetDepth, &x, &y);
        return SpawnScripted(Target, TargetPattern, x, y, TargetDepth + 30 * TargetApproachSpeed);
    }

    bool LockedAndStill(int target)
    {
        return ObjectPool[target].posZ == TargetDepth && PlayerState.lockOnTarget == target;
    }

    void ShootTwoTargets()
    {
        // The first target; while it closes in, F4 pauses the game.
        const int first = SpawnTargetAhead();
        ASSERT_TRUE(IsPoolSlot(first));
        GameObject& target = ObjectPool[first];
        const int scoreValue = target.scoreValue;
        EXPECT_GT(scoreValue, 0);
        for (int i = 0; i < 10; i++) {
            Frame();
        }
        PauseOnce(target);
        if (HasFatalFailure()) {
            return;
        }

        const int lockSounds = EffectPlays(SoundId::LockOn);
        ASSERT_TRUE(RunUntil([&] { return LockedAndStill(first); }, 40));
        EXPECT_GT(EffectPlays(SoundId::LockOn), lockSounds);

        // One press, one shot, linked to the lock, which it uses up.
        const int fired = EffectPlays(SoundId::ShotFired);
        Frame({KeyZ});
        EXPECT_EQ(EffectPlays(SoundId::ShotFired), fired + 1);
        ASSERT_EQ(FlyingShots(), 1);
        EXPECT_EQ(PlayerShotTargets[0].slot, first);
        EXPECT_EQ(PlayerShotTargets[0].kind, Target);
        EXPECT_EQ(target.lockState, 2);
        EXPECT_EQ(PlayerState.lockOnTarget, -1);
        ASSERT_TRUE(RunUntil([&] { return target.hitPoints <= 0; }, 20, {KeyZ}));
        EXPECT_EQ(EffectPlays(SoundId::ShotFired), fired + 1) << "held, it fires no more";
        EXPECT_EQ(PlayerShots[0].type, 0) << "a killing hit uses the shot up";
        EXPECT_EQ(target.hitReaction, 2);

        // Its next update blows it up and adds its score value.
        int score = PlayerRecord.score;
        int blasts = CountKind(ObjectKind::Explosion);
        Frame();
        EXPECT_EQ(target.kind, ObjectKind::FreeSlot);
        EXPECT_EQ(CountKind(ObjectKind::Explosion), blasts + 1);
        EXPECT_EQ(PlayerRecord.score - score, scoreValue + ScrollState.forwardSpeed);

        // The second takes two hits. The held auto shot's first shot bounces
        // off, the target becomes lockable again, the next shot kills it.
        const int second = SpawnTargetAhead();
        ASSERT_TRUE(IsPoolSlot(second));
        GameObject& tough = ObjectPool[second];
        const int toughValue = tough.scoreValue;
        tough.hitPoints = 2;
        tough.maxHitPoints = 2;
        ASSERT_TRUE(RunUntil([&] { return LockedAndStill(second); }, 60));
        const int autoFired = EffectPlays(SoundId::ShotFired);
        auto deflected = [] {
            return std::any_of(std::begin(PlayerShots), std::end(PlayerShots), [](const PlayerShot& shot) {
                return shot.type != 0 && shot.state == PlayerShotState::Deflected;
            });
        };
        ASSERT_TRUE(RunUntil(deflected, 20, {KeyX}));
        EXPECT_EQ(tough.hitPoints, 1);
        EXPECT_EQ(tough.lockState, 1);
        ASSERT_TRUE(RunUntil([&] { return tough.hitPoints <= 0; }, 20, {KeyX}));
        EXPECT_EQ(EffectPlays(SoundId::ShotFired), autoFired + 2);
        score = PlayerRecord.score;
        blasts = CountKind(ObjectKind::Explosion);
        Frame();
        EXPECT_EQ(tough.kind, ObjectKind::FreeSlot);
        EXPECT_EQ(CountKind(ObjectKind::Explosion), blasts + 1);
        EXPECT_EQ(PlayerRecord.score - score, toughValue + ScrollState.forwardSpeed);
        ASSERT_TRUE(RunUntil([] { return FlyingShots() == 0; }, 40));
    }

    // The pause runs frames of its own inside the object walk: the game frame
    // around it moves the world one tick and draws one random number, the
    // input frame's, however long the pause lasts.
    void PauseOnce(const GameObject& target)
    {
        if (run_ == Run::PlayedBack) {
            Frame();   // nothing real is pressed during a playback
            return;
        }
        constexpr int HeldOnEntry = 20;
        constexpr int PausedFrames = 30;
        constexpr int HeldOnLeaving = 5;
        RandomGeneratorState before;
        RandomGeneratorState after;
        RandomGeneratorState oneDraw;
        SaveRandomState(&before);
        const int presents = HeadlessPresentCount();
        const int toggles = EffectPlays(SoundId::PauseToggle);
        const int depth = target.posZ;
        const int age = ObjectPool[ScoreWatcherObject].age;

        PauseFrame(HeldOnEntry, PausedFrames, HeldOnLeaving);

        SaveRandomState(&after);
        RestoreRandomState(&before);
        PickRandom(255);
        SaveRandomState(&oneDraw);
        RestoreRandomState(&after);
        EXPECT_TRUE(SameRandomState(after, oneDraw));
        EXPECT_EQ(HeadlessPresentCount() - presents, 1 + HeldOnEntry + PausedFrames + HeldOnLeaving);
        EXPECT_EQ(EffectPlays(SoundId::PauseToggle) - toggles, 2);
        EXPECT_EQ(ObjectPool[pause_].phase, 0);
        EXPECT_EQ(target.posZ, depth - TargetApproachSpeed);
        EXPECT_EQ(ObjectPool[ScoreWatcherObject].age, age + 1);
    }

    void CrashAndRespawn()
    {
        const int forwardSpeed = ScrollState.forwardSpeed;
        const int lives = PlayerState.lives;
        ASSERT_GT(forwardSpeed, 0);

        // Aside on screen, so never locked on, it fires one aimed bullet.
        int x = 0;
        int y = 0;
        WorldPointSeenAt(ShipCentreX() - 480, ShipCentreY() - 320, ShooterDepth, &x, &y);
        const int shooterSlot = SpawnScripted(Target, ShooterPattern, x, y, 2 * ShooterDepth);
        ASSERT_TRUE(IsPoolSlot(shooterSlot));
        const GameObject& shooter = ObjectPool[shooterSlot];
        ASSERT_TRUE(RunUntil([&] { return Ship().kind == ObjectKind::PlayerCrash; }, 150));
        EXPECT_EQ(CountKind(Bullet), 1);

        // The ship turned into the crash object in place and froze the world.
        GameObject& crash = Ship();
        EXPECT_EQ(FocusObject, ship_);
        EXPECT_EQ(HitFreezeState, 1);
        EXPECT_EQ(ScrollState.forwardSpeed, 0);
        EXPECT_EQ(ScrollState.lateralSpeed, 0);
        EXPECT_EQ(crash.anchorY, forwardSpeed);
        const int item = crash.anchorZ;
        ASSERT_NE(ObjectOfKind(item, ObjectKind::DroppedItem), nullptr);

        // She falls, lies and gets up; the world stands still meanwhile and
        // the dropped item lands and is taken away before she flies on.
        const int shooterDepth = shooter.posZ;
        const int shooterTimer = shooter.stepTimer;
        bool frozen = true;
        bool itemLay = false;
        bool itemGone = false;
        for (int i = 0; i < 400 && Ship().kind == ObjectKind::PlayerCrash; i++) {
            Frame();
            if (HasFatalFailure()) {
                return;
            }
            if (Ship().kind != ObjectKind::PlayerCrash) {
                break;
            }
            frozen &= HitFreezeState == 2 && shooter.posZ == shooterDepth && shooter.stepTimer == shooterTimer;
            const GameObject* dropped = ObjectOfKind(item, ObjectKind::DroppedItem);
            itemLay |= dropped != nullptr && dropped->phase == 2 && dropped->posY == GroundLine - 1 &&
                       dropped->facing == 0;
            itemGone = dropped == nullptr;
        }
        ASSERT_EQ(Ship().kind, ObjectKind::PlayerShip) << "no respawn within 400 frames";
        EXPECT_TRUE(frozen);
        EXPECT_TRUE(itemLay);
        EXPECT_TRUE(itemGone);
        EXPECT_EQ(MissInStageFlag, 1);

        // The respawn: a life less, the world and its scroll back, two seconds
        // of invincibility, the cursor on her, the respawn caption.
        EXPECT_EQ(FocusObject, ship_);
        EXPECT_EQ(PlayerState.lives, lives - 1);
        EXPECT_EQ(HitFreezeState, 0);
        EXPECT_EQ(ScrollState.forwardSpeed, forwardSpeed);
        EXPECT_EQ(Ship().hitMode, 2);
        EXPECT_EQ(Ship().countdown, 120);
        EXPECT_EQ(Cursor().posX, ShipCentreX());
        EXPECT_EQ(Cursor().posY, ShipCentreY());
        EXPECT_GE(CountKind(ObjectKind::NoticeCaption), 1);
        for (int i = 1; i < 120; i++) {
            Frame();
        }
        EXPECT_EQ(Ship().hitMode, 2);
        Frame();
        EXPECT_EQ(Ship().hitMode, 0);
        EXPECT_EQ(Ship().kind, ObjectKind::PlayerShip);
    }

    void RideMount()
    {
        const int h = KindHeight(ObjectKind::PlayerShip);
        const int mount = SpawnScripted(Mount, MountPattern, 1280, 960, ViewDepth);
        ASSERT_TRUE(IsPoolSlot(mount));
        SceneWork[0] = mount;   // as the scene that makes a mount does
        GameObject& m = ObjectPool[mount];

        // Its script asks for boarding: the ship gives way to the jump.
        const int oldShip = ship_;
        ASSERT_TRUE(RunUntil([] { return FocusObject == -1; }, 60));
        EXPECT_EQ(ObjectPool[oldShip].kind, ObjectKind::FreeSlot);
        EXPECT_EQ(m.phase, 2);
        EXPECT_EQ(ScrollState.lateralSpeed, 0);
        const int transfer = FindKind(ObjectKind::MountTransfer);
        ASSERT_NE(transfer, -1);

        // She lands on it and it takes the input.
        ASSERT_TRUE(RunUntil([&] { return FocusObject == mount; }, 60));
        EXPECT_EQ(m.phase, 3);
        EXPECT_EQ(m.hitMode, 0);
        EXPECT_EQ(m.speed, 32);
        EXPECT_EQ(ObjectPool[transfer].phase, 3);
        Frame();
        EXPECT_EQ(PlayerRecord.kind, Mount);

        // Steered: 2 a tick faster toward the held side, and the distance
        // score still counts.
        const int score = PlayerRecord.score;
        for (int i = 0; i < 5; i++) {
            Frame({KeyRight});
        }
        EXPECT_EQ(m.velX, 10);
        for (int i = 0; i < 5; i++) {
            Frame({KeyLeft});
        }
        EXPECT_EQ(m.velX, 0);
        EXPECT_EQ(m.posX, 1280 + (2 + 4 + 6 + 8 + 10) + (8 + 6 + 4 + 2));
        EXPECT_EQ(PlayerRecord.score - score, 10 * ScrollState.forwardSpeed);
        EXPECT_EQ(PlayerRecord.posX, m.posX);
        EXPECT_EQ(ObjectPool[transfer].posX, m.posX);

        // The ride ends as the bonus stage ends it: phase 4 and the script
        // restarted. She jumps down and a new ship takes over on the ground.
        m.phase = 4;
        StartScript(mount, MountPattern, RideEndStep);
        ASSERT_TRUE(RunUntil([] { return ObjectOfKind(FocusObject, ObjectKind::PlayerShip) != nullptr; }, 90));
        ship_ = FocusObject;
        EXPECT_EQ(ObjectPool[transfer].kind, ObjectKind::FreeSlot);
        EXPECT_EQ(Ship().state, 1);
        EXPECT_EQ(Ship().countdown, ship_ > transfer ? 239 : 240) << "updated in its first frame when after the transfer";

        // Held to the ground whatever is steered, until the hold runs out.
        for (int i = 0; i < 5; i++) {
            Frame({KeyUp});
            EXPECT_EQ(Ship().posY, GroundLine - h);
        }
        ASSERT_TRUE(RunUntil([&] { return Ship().state == 0; }, 240));
        EXPECT_EQ(Cursor().posX, ShipCentreX());
        EXPECT_EQ(Cursor().posY, ShipCentreY());
        EXPECT_EQ(m.kind, ObjectKind::FreeSlot) << "the mount flew off and removed itself";
    }

    Run run_ = Run::Recorded;
    std::vector<uint64_t> hashes_;
    int warnings_ = 0;
    bool horizonMoved_ = true;
    int ship_ = -1;
    int pause_ = -1;
    int savedKeyConfig_[GameButtonCount] = {};
};

TEST_F(PlayerSceneTest, ThePlayerFliesShootsCrashesRidesAndPausesInTheMainLoop)
{
    PlayScene(Run::Recorded);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(PlayerState.lives, 2) << "two at the start, one extra, one lost";
    EXPECT_EQ(EffectPlays(SoundId::Extend), 1);

    // The recorder saw the keys through the loop: an idle first frame, then
    // fifteen frames of Up; the header keeps the stage and starting score.
    EXPECT_EQ(ReplayState, ReplayStateValue::Recording);
    EXPECT_EQ(ReplayBuffer[0].flags, 1);
    EXPECT_EQ(ReplayBuffer[0].check, StartScore);
    EXPECT_EQ(ReplayBuffer[1].runLength, 1);
    EXPECT_EQ(ReplayBuffer[10].flags, 0);
    EXPECT_EQ(ReplayBuffer[10].runLength, 1);
    EXPECT_EQ(ReplayBuffer[11].flags, GameButton::Up);
    EXPECT_EQ(ReplayBuffer[11].runLength, 15);
    int frames = 0;
    for (int i = 10; i <= ReplayEntryIndex; i++) {
        frames += ReplayBuffer[i].runLength;
    }
    EXPECT_EQ(frames, static_cast<int>(hashes_.size()));
}

TEST_F(PlayerSceneTest, ThePlaybackOfTheRecordedSceneMatchesItInEveryFrame)
{
    PlayScene(Run::Recorded);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<uint64_t> recorded = hashes_;

    // Saved and loaded back as the replay menu does.
    ASSERT_EQ(SaveOrLoadReplaySlot(0, 0), 0);
    std::memset(ReplayBuffer, 0, sizeof ReplayBuffer);
    ASSERT_EQ(SaveOrLoadReplayIndex(1), 0);
    ASSERT_EQ(SaveOrLoadReplaySlot(0, 1), 0);

    PlayScene(Run::PlayedBack);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(hashes_.size(), recorded.size());
    const auto mismatch = std::mismatch(hashes_.begin(), hashes_.end(), recorded.begin());
    EXPECT_EQ(mismatch.first, hashes_.end()) << "first different frame " << (mismatch.first - hashes_.begin());
    EXPECT_EQ(warnings_, 0);
}

}  // namespace
