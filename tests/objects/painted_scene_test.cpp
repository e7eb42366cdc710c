// The player's side in the main loop as the player sees it: the same scene as
// the player scene, now drawn by the real painters and flushed into the frame.
// The heroine takes off, the painters' screen cache lets her lock on, her
// homing shots fly into the depth, targets blow up, a boss's big explosion
// throws debris, and the HUD's score moves with every kill. Nothing here
// writes a lock state or a screen position by hand.
//
// With ZV_SAVE_FRAMES set in the environment, a few presented frames are
// written as BMP files into the folder the test program was started in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "flow/flow_globals.h"
#include "framework/bitmap_text.h"
#include "framework/draw_queue.h"
#include "framework/game_loop.h"
#include "framework/geometry.h"
#include "framework/input.h"
#include "framework/key_codes.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/depth_order.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/player_scene.h"
#include "objects/player_shots.h"
#include "objects/scroll_state.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "support/test_support.h"

namespace {

using namespace player_scene;

// The targets' set is on a stage sheet, which is not made yet: they are lent
// the cancel spark's pictures from the system sheet, so that they show.
constexpr int LentSet = SpriteSetId::CancelSpark;

constexpr int StartScore = 12000;
// Frames of steering aside, a cursor step (6 pixels) each.
constexpr int StepAsideFrames = 5;
constexpr int SceneClock = 13579;

// The HUD: the score right-aligned in nine digits from pixel (249, 2), a
// step of 7, font 0.
constexpr int ScoreFieldX = 249;
constexpr int ScoreFieldY = 2;
constexpr int ScoreDigits = 9;
constexpr int DigitStep = 7;

// Taken before any test moves into the game folder.
const std::filesystem::path LaunchFolder = std::filesystem::current_path();

// The slot of the youngest object of the kind, or -1.
int NewestSlotOfKind(int kind)
{
    int newest = -1;
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        if (ObjectPool[slot].kind == kind && (newest < 0 || ObjectPool[slot].age < ObjectPool[newest].age)) {
            newest = slot;
        }
    }
    return newest;
}

// The painters draw an object once for each key of this frame's depth list
// that names its slot: a spawn into a slot after the one being updated is
// listed at its spawn and again by the walk, and so drawn twice.
int KeysNaming(int slot)
{
    return static_cast<int>(std::count_if(DepthOrderList, DepthOrderList + DepthOrderCount,
                                          [slot](DepthKey key) { return SlotOfDepthKey(key) == slot; }));
}

int KeysNamingKind(int kind)
{
    int keys = 0;
    for (int slot = 0; slot < ObjectPoolSize; slot++) {
        keys += ObjectPool[slot].kind == kind ? KeysNaming(slot) : 0;
    }
    return keys;
}

bool SavingFrames()
{
    const char* value = std::getenv("ZV_SAVE_FRAMES");
    return value != nullptr && *value != '\0';
}

std::vector<DrawRequest> QueuedRequests()
{
    return std::vector<DrawRequest>(DrawRequestPool, DrawRequestPool + DrawRequestCount);
}

// The frames a set has pictures for, in order; -1 entries are left out.
std::vector<int> PictureHandles(const SpriteSet& set, int count)
{
    std::vector<int> handles;
    for (int i = 0; i < count; i++) {
        if (set.frames[i] != -1) {
            handles.push_back(set.frames[i]);
        }
    }
    return handles;
}

bool Contains(const std::vector<int>& handles, int handle)
{
    return handle != -1 && std::find(handles.begin(), handles.end(), handle) != handles.end();
}

// The requests of this frame drawing one of the pictures.
std::vector<DrawRequest> RequestsDrawing(const std::vector<int>& handles)
{
    std::vector<DrawRequest> found;
    for (const DrawRequest& r : QueuedRequests()) {
        if (Contains(handles, r.handle)) {
            found.push_back(r);
        }
    }
    return found;
}

// The digit a glyph request of font 0 shows, or -1 for anything else.
int DigitOf(const DrawRequest& r)
{
    if (r.kind != DrawRequestKind::Sprite || r.handle == -1) {
        return -1;
    }
    for (int digit = 0; digit <= 9; digit++) {
        if (FontGlyphs[0][digit + 1] == r.handle) {
            return digit;
        }
    }
    return -1;
}

// The score as the HUD queued it on its layer this frame, read off its digit
// glyphs from left to right (requests hold pixels); -1 when the field holds
// anything but digits in consecutive cells ending at the right edge.
int64_t ShownScore(int layer)
{
    std::vector<std::pair<int, int>> cells;   // pixel x, digit
    for (const DrawRequest& r : QueuedRequests()) {
        if (r.layer != layer || r.y != ScoreFieldY || r.x < ScoreFieldX ||
            r.x >= ScoreFieldX + ScoreDigits * DigitStep) {
            continue;
        }
        const int digit = DigitOf(r);
        if (digit < 0) {
            return -1;
        }
        cells.push_back({r.x, digit});
    }
    if (cells.empty()) {
        return -1;
    }
    std::sort(cells.begin(), cells.end());
    int64_t value = 0;
    for (size_t i = 0; i < cells.size(); i++) {
        const int expectedX = ScoreFieldX + (ScoreDigits - static_cast<int>(cells.size() - i)) * DigitStep;
        if (cells[i].first != expectedX) {
            return -1;
        }
        value = value * 10 + cells[i].second;
    }
    return value;
}

// Lit pixels of the presented frame inside the pixel rectangle.
int LitPixels(int x1, int y1, int x2, int y2)
{
    const PixelSurface& frame = HeadlessPresentedFrame();
    int lit = 0;
    for (int y = std::max(y1, 0); y < std::min(y2, frame.height); y++) {
        for (int x = std::max(x1, 0); x < std::min(x2, frame.width); x++) {
            lit += frame.pixels[static_cast<size_t>(y) * frame.pitch + x] != 0 ? 1 : 0;
        }
    }
    return lit;
}

class PaintedSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int k = 0; k < GameButtonCount; k++) {
            savedKeyConfig_[k] = KeyConfig[k];
        }
        savedTargetSet_ = SpriteSetTable[Target];
    }

    void TearDown() override
    {
        HeadlessSetInputScript({});
        ClearFixturePatterns();
        ForgetStageSheetSizes();
        SpriteSetTable[Target] = savedTargetSet_;
        for (int k = 0; k < GameButtonCount; k++) {
            KeyConfig[k] = savedKeyConfig_[k];
        }
        HeadlessRecordSoundCalls(false);
        ShutDownPlatform();
    }

    void StartScene()
    {
        ASSERT_EQ(StartHeadlessGame(), 0);
        HeadlessRecordSoundCalls(true);
        HeadlessSetClock(SceneClock);
        for (int k = 0; k < GameButtonCount; k++) {
            KeyConfig[k] = CanonicalButtonBits[k];
        }
        VoiceMode = 0;
        StickMode = 0;
        PitchInversion = 0;
        StageNumber = 1;
        Difficulty = 1;
        WriteFixturePatterns();
        ship_ = player_scene::StartStageByHand(StartScore).ship;
        SpriteSetTable[Target] = SpriteSetTable[LentSet];
        ASSERT_EQ(PictureHandles(SpriteSetTable[Target], 4).size(), 4u) << "the system sheet has the spark";
        ASSERT_GT(KindWidth(ObjectKind::PlayerShip), 0) << "the system sheet sizes the ship";
        HeadlessSetInputScript(Idle(1));
        ASSERT_EQ(WaitForKeysReleased(), 0);
    }

    // One pass of the main loop with the keys held (the input frame and the
    // pause handler each read the pad once), then the checks of every frame.
    void Frame(std::initializer_list<int> keys = {})
    {
        HeadlessSetInputScript(std::vector<HeadlessInput>(2, Keys(std::vector<int>(keys))));
        RunMainLoopPass();
        frames_++;
        CheckPaintedFrame();
    }

    template <typename Done>
    bool RunUntil(Done done, int limit, std::initializer_list<int> keys = {})
    {
        for (int i = 0; i < limit && !done(); i++) {
            Frame(keys);
            if (HasFailure()) {
                return false;
            }
        }
        return done();
    }

    // What every frame shows: the ground plane, the heroine, the HUD with
    // the score as it stands, and each enemy in the depth drawn where its
    // lock-on point says.
    void CheckPaintedFrame()
    {
        const std::vector<DrawRequest> requests = QueuedRequests();
        EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                                [](const DrawRequest& r) { return r.kind == DrawRequestKind::GroundPlane; }))
            << "frame " << frames_;

        const GameObject* ship = ObjectOfKind(FocusObject, ObjectKind::PlayerShip);
        ASSERT_NE(ship, nullptr) << "frame " << frames_;
        const SpriteSet& shipSet = SpriteSetTable[SpriteSetId::PlayerShip];
        const int shipFrame = shipSet.frames[ship->animFrame + 4 * ship->phase];
        EXPECT_NE(shipFrame, -1) << "frame " << frames_;
        EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                                [&](const DrawRequest& r) {
                                    return r.handle == shipFrame && r.x == (ship->posX - ScrollState.cameraX) / 8 &&
                                           r.y == (ship->posY - ScrollState.cameraY) / 8;
                                }))
            << "frame " << frames_;

        const GameObject* watcher = ObjectOfKind(ScoreWatcherObject, ObjectKind::ScoreWatcher);
        ASSERT_NE(watcher, nullptr);
        EXPECT_EQ(ShownScore(watcher->drawPriority), PlayerRecord.score) << "frame " << frames_;

        const double vx = 8.0 * VanishingPointX;
        const double vy = 8.0 * HorizonY;
        for (const GameObject& o : ObjectPool) {
            if (o.kind != Target || o.posZ < ViewDepth || o.hidden != 0) {
                continue;
            }
            const double s = LookupPerspectiveScale(ViewDepth, o.posZ);
            const int sx = static_cast<int>(vx - s * (vx - (o.posX - ScrollState.cameraX)));
            const int sy = static_cast<int>(vy - s * (vy - (o.posY - ScrollState.cameraY)));
            EXPECT_NE(o.lockState, 0) << "painted, so lockable; frame " << frames_;
            EXPECT_EQ(o.screenX, sx) << "frame " << frames_;
            EXPECT_EQ(o.screenY, sy) << "frame " << frames_;
            const int handle = SpriteSetTable[o.spriteSet].frames[o.animFrame + o.frameBase];
            EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                                    [&](const DrawRequest& r) {
                                        return r.handle == handle && r.x == sx / 8 && r.y == sy / 8 &&
                                               r.layer == 1100 - o.posZ && r.scale == s * o.scale;
                                    }))
                << "kind " << o.kind << " frame " << frames_;
        }
    }

    void SaveFrame(const char* name)
    {
        if (!SavingFrames()) {
            return;
        }
        const std::filesystem::path path = LaunchFolder / (std::string("painted_scene_") + name + ".bmp");
        EXPECT_TRUE(WriteSurfaceBmp(HeadlessPresentedFrame(), path.c_str())) << path;
    }

    GameObject& Ship() { return ObjectPool[ship_]; }
    int ShipCentreX() { return Ship().posX + KindWidth(Ship().kind) / 2; }
    int ShipCentreY() { return Ship().posY + KindHeight(Ship().kind) / 2; }

    // Up for a while: she takes off, and the horizon follows her up.
    void TakeOff()
    {
        Frame();
        const int horizon = HorizonY;
        for (int i = 0; i < 15; i++) {
            Frame({KeyUp});
        }
        ASSERT_TRUE(RunUntil([&] { return Ship().state == 0 && Ship().velY == 0; }, 90));
        for (int i = 0; i < 30; i++) {
            Frame();
        }
        EXPECT_LT(Ship().posY, GroundLine - KindHeight(ObjectKind::PlayerShip)) << "in the air";
        EXPECT_LT(HorizonY, horizon);
    }

    // A target closing in to where the ship's centre is seen at TargetDepth.
    int SpawnTargetAhead()
    {
        int x = 0;
        int y = 0;
        WorldPointSeenAt(ShipCentreX(), ShipCentreY(), TargetDepth, &x, &y);
        return SpawnScripted(Target, TargetPattern, x, y, TargetDepth + 30 * TargetApproachSpeed);
    }

    int WatcherLayer() { return ObjectPool[ScoreWatcherObject].drawPriority; }

    // The frame after the killing hit: the target's update blows it up and
    // scores; the HUD shows the new score and the blast is drawn.
    void SeeTheBlast(int target, int scoreValue)
    {
        const int64_t shownBefore = ShownScore(WatcherLayer());
        const int blastsBefore = CountKind(ObjectKind::Explosion);
        Frame();
        EXPECT_EQ(ObjectPool[target].kind, ObjectKind::FreeSlot);
        EXPECT_EQ(ShownScore(WatcherLayer()) - shownBefore, scoreValue + ScrollState.forwardSpeed)
            << "the HUD's score jumps by the target's value and the distance";
        ASSERT_EQ(CountKind(ObjectKind::Explosion), blastsBefore + 1);
        const std::vector<int> blastPictures = PictureHandles(SpriteSetTable[SpriteSetId::Explosion], 4);
        ASSERT_EQ(blastPictures.size(), 4u);
        const std::vector<DrawRequest> drawn = RequestsDrawing(blastPictures);
        // The new blast is drawn in its first frame with its first picture.
        const int blastSlot = NewestSlotOfKind(ObjectKind::Explosion);
        const GameObject& blast = ObjectPool[blastSlot];
        const auto newBlast = [&](const DrawRequest& r) {
            return r.layer == 1100 - blast.posZ && r.handle == blastPictures[0] &&
                   r.scale == LookupPerspectiveScale(ViewDepth, blast.posZ);
        };
        const int keys = KeysNaming(blastSlot);
        EXPECT_GE(keys, 1);
        EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), newBlast), keys);
    }

    // A shot in flight each frame: drawn with its entry's picture, smaller as
    // it goes deeper, until it is used up.
    void WatchShotFly(int entry, int limit, std::initializer_list<int> keys)
    {
        const std::vector<int> shotPictures = {ShotSpriteSetTable[1].frames[entry]};
        double lastScale = 2.0;
        int drawnFrames = 0;
        for (int i = 0; i < limit && PlayerShots[entry].type != 0; i++) {
            Frame(keys);
            if (PlayerShots[entry].type == 0) {
                break;
            }
            const std::vector<DrawRequest> drawn = RequestsDrawing(shotPictures);
            ASSERT_EQ(drawn.size(), 1u) << "frame " << frames_;
            EXPECT_EQ(drawn[0].layer, 1100 - PlayerShots[entry].posZ);
            EXPECT_LE(drawn[0].scale, lastScale);
            lastScale = drawn[0].scale;
            drawnFrames++;
            if (drawnFrames == 2) {
                SaveFrame("2_shot");
            }
        }
        EXPECT_GE(drawnFrames, 2);
        EXPECT_LT(lastScale, 1.0) << "seen going into the depth";
    }

    int ship_ = -1;
    int frames_ = 0;
    int savedKeyConfig_[GameButtonCount] = {};
    SpriteSet savedTargetSet_{};
};

TEST_F(PaintedSceneTest, ThePaintersLockOnAndTheKillsShowAsBlastsDebrisAndScore)
{
    StartScene();
    ASSERT_FALSE(HasFatalFailure());
    TakeOff();
    ASSERT_FALSE(HasFailure());

    // A target spawned this frame has not been drawn yet: not lockable.
    const int first = SpawnTargetAhead();
    ASSERT_TRUE(IsPoolSlot(first));
    GameObject& target = ObjectPool[first];
    EXPECT_EQ(target.lockState, 0);
    const int scoreValue = target.scoreValue;
    EXPECT_GT(scoreValue, 0);

    // Drawn, it is locked on as it comes under the sight.
    ASSERT_TRUE(RunUntil([&] { return PlayerState.lockOnTarget == first; }, 60));
    EXPECT_EQ(target.lockState, 1);
    ASSERT_TRUE(RunUntil([&] { return target.posZ == TargetDepth; }, 40));

    // Right behind her, it is hidden by her figure. Freshly locked, she
    // steps aside; the lock holds and the target comes into view.
    ASSERT_TRUE(RunUntil([&] { return PlayerState.lockOnTarget == first && PlayerState.lockOnTimer >= 25; }, 40));
    for (int i = 0; i < StepAsideFrames; i++) {
        Frame({KeyLeft});
    }
    EXPECT_EQ(PlayerState.lockOnTarget, first);
    EXPECT_FALSE(RequestsDrawing(PictureHandles(SpriteSetTable[Target], 4)).empty());
    SaveFrame("1_locked");

    // One shot homes on it and blows it up.
    Frame({KeyZ});
    ASSERT_EQ(FlyingShots(), 1);
    EXPECT_EQ(PlayerShotTargets[0].slot, first);
    EXPECT_EQ(target.lockState, 2);
    WatchShotFly(0, 20, {KeyZ});
    ASSERT_FALSE(HasFailure());
    EXPECT_LE(target.hitPoints, 0);
    SeeTheBlast(first, scoreValue);
    ASSERT_FALSE(HasFailure());
    SaveFrame("3_blast");

    // The tough one takes two hits of the held auto shot.
    const int second = SpawnTargetAhead();
    ASSERT_TRUE(IsPoolSlot(second));
    GameObject& tough = ObjectPool[second];
    tough.hitPoints = 2;
    tough.maxHitPoints = 2;
    const int toughValue = tough.scoreValue;
    ASSERT_TRUE(RunUntil([&] { return tough.posZ == TargetDepth && PlayerState.lockOnTarget == second; }, 60));
    ASSERT_TRUE(RunUntil([&] { return tough.hitPoints <= 0; }, 60, {KeyX}));
    const int toughX = tough.posX;
    const int toughY = tough.posY;
    const int toughZ = tough.posZ;
    SeeTheBlast(second, toughValue);
    ASSERT_FALSE(HasFailure());

    // A hidden enemy is not painted, so it cannot be locked on, though it
    // sits right under the sight; shown again, it is.
    const int hiddenSlot = SpawnTargetAhead();
    ASSERT_TRUE(IsPoolSlot(hiddenSlot));
    GameObject& hidden = ObjectPool[hiddenSlot];
    hidden.hidden = 1;
    ASSERT_TRUE(RunUntil([&] { return hidden.posZ == TargetDepth; }, 40));
    for (int i = 0; i < 40; i++) {
        Frame();
        EXPECT_EQ(hidden.lockState, 0);
        EXPECT_NE(PlayerState.lockOnTarget, hiddenSlot);
    }
    hidden.hidden = 0;
    ASSERT_TRUE(RunUntil([&] { return PlayerState.lockOnTarget == hiddenSlot; }, 3));

    // A boss's big explosion where the tough one fell, with the spark's
    // looks: it throws debris, drawn with the debris pictures and fading.
    // She steps aside to watch.
    for (int i = 0; i < 2 * StepAsideFrames; i++) {
        Frame({KeyRight});
    }
    const int big = SpawnObject(ObjectKind::BossExplosion, toughX, toughY, toughZ);
    ASSERT_TRUE(IsPoolSlot(big));
    ObjectPool[big].spriteSet = Target;
    ObjectPool[big].hitShape = 1;
    const std::vector<int> debrisPictures = PictureHandles(SpriteSetTable[SpriteSetId::Debris], 4);
    ASSERT_EQ(debrisPictures.size(), 4u);
    int mostDebris = 0;
    bool saved = false;
    std::vector<int> alphas;
    for (int i = 0; i < 60; i++) {
        Frame();
        const int debris = CountKind(ObjectKind::Debris);
        mostDebris = std::max(mostDebris, debris);
        const std::vector<DrawRequest> drawn = RequestsDrawing(debrisPictures);
        EXPECT_EQ(static_cast<int>(drawn.size()), KeysNamingKind(ObjectKind::Debris)) << "frame " << frames_;
        for (const DrawRequest& r : drawn) {
            EXPECT_EQ(r.kind, DrawRequestKind::SpriteRotatedAboutBlended);
            EXPECT_EQ(r.blendMode, 1);
            alphas.push_back(r.blendParam);
        }
        if (!saved && debris >= 6) {
            SaveFrame("4_debris");
            saved = true;
        }
    }
    EXPECT_GE(mostDebris, 6);
    EXPECT_TRUE(std::any_of(alphas.begin(), alphas.end(), [](int a) { return a < 255; })) << "fading";
}

// The score digits the HUD queues reach the presented frame.
TEST_F(PaintedSceneTest, TheHudScoreIsDrawnIntoThePresentedFrame)
{
    StartScene();
    ASSERT_FALSE(HasFatalFailure());
    Frame();
    ASSERT_FALSE(HasFailure());
    EXPECT_GT(LitPixels(ScoreFieldX, ScoreFieldY, ScoreFieldX + ScoreDigits * DigitStep, ScoreFieldY + 10), 0);
    EXPECT_GT(LitPixels(0, 200, 320, 240), 0) << "the ground plane below the horizon";
    EXPECT_EQ(LitPixels(0, 40, 100, 80), 0) << "no backdrop in this scene: an empty sky";
}

}  // namespace
