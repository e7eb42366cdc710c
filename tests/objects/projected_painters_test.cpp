/*
 * Checks the painters that turn pooled objects into perspective draw requests. DepthScale,
 * ProjectX and ProjectY move a fine-unit point toward the vanishing point by depth; each painter
 * then appends requests that the tests read back through Request(i), and it records on the object
 * a lock state and a cached screen point that FindLockOnTarget reads later. In these tests a
 * request's position is the projected fine-unit value divided by 8, so a projected 1180 is
 * expected as 147. Each test builds its sprite sets with MakeSet and its objects with Place, and
 * clears the queue between cases; the last test renders a whole frame and compares part of it with
 * a stored image.
 */
#include <climits>
#include <cstdint>
#include <vector>

#include "framework/geometry.h"
#include "framework/screen_modes.h"
#include "objects/paint_dispatch.h"
#include "objects/paint_fixture.h"
#include "objects/player_ship.h"
#include "objects/projected_painters.h"
#include "objects/projection.h"
#include "platform/platform.h"
#include "support/golden_image.h"

namespace {

// Request angles are compared in radians, so the tests state degrees and convert them here.
double Radians(double degrees)
{
    return DegreesToRadians(degrees);
}

// ---- projection --------------------------------------------------------------

TEST_F(PaintTest, ProjectionDrawsPointsTowardTheVanishingPointByDepth)
{
    // The vanishing point and horizon are given in pixels and act as 8 times that in fine units,
    // so (160, 100) is the point (1280, 800) that far objects fall onto.
    const struct {
        int vanishingX;
        int horizonY;
        int x;
        int y;
        int z;
        int sx;
        int sy;
    } cases[] = {
        {160, 100, 1001, 503, 40, 1001, 503},     // the player plane: unchanged
        {160, 100, 1000, 500, 80, 1140, 650},     // halfway to (1280, 800)
        {160, 100, 1000, 501, 120, 1186, 700},
        {160, 100, -3000, 9000, 899, 1089, 1164},
        {160, 100, 1000, 500, 900, 1280, 800},    // from depth 900 on: the vanishing point
        {0, 0, -1001, -1003, 80, -500, -501},     // truncated toward zero
        {50, 20, 400, 160, 40, 400, 160},
    };
    // At depth 120 the scale is a third: x is 1280 + (1000 - 1280) / 3 = 1186.67, expected as
    // 1186, and y is 800 + (501 - 800) / 3 = 700.33, expected as 700.
    for (const auto& c : cases) {
        VanishingPointX = c.vanishingX;
        HorizonY = c.horizonY;
        const double s = DepthScale(c.z);
        EXPECT_EQ(ProjectX(c.x, s), c.sx) << c.x << " at depth " << c.z;
        EXPECT_EQ(ProjectY(c.y, s), c.sy) << c.y << " at depth " << c.z;
    }
    // The cases match a scale of 40 / depth, 1.0 at the player plane and 0.5 at 80; very far and
    // very negative depths both give 0, which puts a point on the vanishing point.
    EXPECT_EQ(DepthScale(ViewDepth), 1.0);
    EXPECT_EQ(DepthScale(80), 0.5);
    EXPECT_EQ(DepthScale(int64_t{1} << 40), 0.0);
    EXPECT_EQ(DepthScale(-(int64_t{1} << 40)), 0.0);
    // Layers come out as 1100 minus the depth: 40 gives 1060 and 1000 gives 100, so nearer objects
    // get higher layers.
    EXPECT_EQ(DepthLayer(40), 1060);
    EXPECT_EQ(DepthLayer(1000), 100);
}

// A box object: 20 x 12 pixels, centre (10, 6), shadow 40 fine units high.
class ProjectedObjectTest : public PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        // The sizes are in fine units: 160 x 96 is the 20 x 12 pixel box and (80, 48) its centre.
        MakeSet(ObjectKind::SmallEnemyB, 160, 96, 80, 48, 40);
    }

    static GameObject& Enemy(int slot, int x, int y, int z)
    {
        GameObject& object = Place(slot, ObjectKind::SmallEnemyB, x, y, z);
        object.collisionClass = CollisionClass::Enemy;
        return object;
    }
};

TEST_F(ProjectedObjectTest, CentredSpriteScreenCacheAndShadowOfBoxAndCentredObjects)
{
    // The same box seen as a corner (hit shape 0) and as its centre (1).
    const struct {
        int hitShape;
        int x;
        int y;
        int screenX;
        int screenY;
    } cases[] = {
        {0, 1000, 1000, 1220, 948},   // the centre moved by half the projected size
        {1, 1080, 1048, 1180, 924},   // the projected centre itself
    };
    // Hit shape 0 treats the position as the corner, so (1000, 1000) plus the centre offset (80,
    // 48) is (1080, 1048), the very point hit shape 1 is given; both cases therefore queue the
    // same sprite.
    for (const auto& c : cases) {
        ClearDrawQueue();
        GameObject& enemy = Enemy(4, c.x, c.y, 80);
        enemy.hitShape = c.hitShape;
        enemy.scale = 2.0;
        enemy.mirrored = 1;
        enemy.facing = 30;
        enemy.animFrame = 1;
        enemy.frameBase = 2;
        // The painter is expected to return -1; the sprite is queued first and its shadow second.
        EXPECT_EQ(PaintProjectedObject(4), -1);
        ASSERT_EQ(DrawRequestCount, 2) << c.hitShape;
        // Centre (1080, 1048) at scale 0.5: (1180, 924).
        const DrawRequest& sprite = Request(0);
        EXPECT_EQ(sprite.kind, DrawRequestKind::SpriteRotatedAbout);
        // Layer 1020 is 1100 - 80; the request scale of 1.0 is the object's 2.0 times the depth
        // scale 0.5.
        EXPECT_EQ(sprite.layer, 1020);
        EXPECT_EQ(sprite.x, 1180 / 8);
        EXPECT_EQ(sprite.y, 924 / 8);
        EXPECT_EQ(sprite.x2, 10);
        EXPECT_EQ(sprite.y2, 6);
        EXPECT_EQ(sprite.scale, 1.0);
        EXPECT_DOUBLE_EQ(sprite.angle, Radians(330)) << "mirrored objects turn the other way";
        EXPECT_EQ(sprite.turn, 1);
        EXPECT_EQ(sprite.trans, 1);
        // Frame 3 is frameBase 2 plus animFrame 1.
        EXPECT_EQ(sprite.handle, FrameHandle(3));
        EXPECT_EQ(sprite.depth, 80) << "stereo depth";
        EXPECT_EQ(sprite.fixed, 0) << "follows the shake";
        EXPECT_EQ(enemy.lockState, 1);
        // For hit shape 0 the cache is the projected centre moved by half the size at scale 0.5:
        // 1180 + 80 x 0.5 = 1220 and 924 + 48 x 0.5 = 948; for hit shape 1 it is the projected
        // centre itself.
        EXPECT_EQ(enemy.screenX, c.screenX);
        EXPECT_EQ(enemy.screenY, c.screenY);
        // Shadow from the corner (1140, 900): the ground 920 below at scale
        // 0.5, less half its height 20 x 0.5; 80 wide, 10 high; the object's
        // own scale and turn do not apply.
        const DrawRequest& shadow = Request(1);
        EXPECT_EQ(shadow.kind, DrawRequestKind::SpriteStretched);
        // The shadow gets the fixed layer 12 rather than the sprite's depth layer 1020, but it
        // keeps the stereo depth 80.
        EXPECT_EQ(shadow.layer, 12);
        EXPECT_EQ(shadow.handle, ShadowHandle);
        EXPECT_EQ(shadow.x, 1140 / 8);
        EXPECT_EQ(shadow.y, 1355 / 8);
        EXPECT_EQ(shadow.x2, 1220 / 8);
        EXPECT_EQ(shadow.y2, 1365 / 8);
        EXPECT_EQ(shadow.depth, 80);
        EXPECT_EQ(shadow.fixed, 0);
    }
}

TEST_F(ProjectedObjectTest, ShadowOnlyOnOrAboveTheGroundAndWellBelowTheHorizon)
{
    const struct {
        int y;
        int z;
        int horizonY;
        int requests;
    } cases[] = {
        {1920, 80, 100, 2},   // on the ground line
        {1921, 80, 100, 1},   // below it
        {0, 80, 228, 2},      // top 4 x 228 + 955 = 1867 >= 8 x 228 + 40
        {0, 80, 229, 1},      // top 1871 < 1872: culled
    };
    // Two requests mean the sprite and its shadow, and one means the shadow was culled; y 1920
    // projects the object onto the ground line itself, which still counts, while a larger HorizonY
    // moves the culling limit down.
    for (const auto& c : cases) {
        ClearDrawQueue();
        HorizonY = c.horizonY;
        Enemy(4, 1000, c.y, c.z).hitShape = 0;
        PaintProjectedObject(4);
        EXPECT_EQ(DrawRequestCount, c.requests) << "y " << c.y << " horizon " << c.horizonY;
    }
}

TEST_F(ProjectedObjectTest, LockStateRisesOnceFromZeroWhereverTheObjectIsProjected)
{
    const struct {
        int before;
        int z;
        int after;
    } cases[] = {
        {0, 40, 1},
        {0, 900, 1},    // too far to be seen, projected all the same
        {1, 80, 1},
        {2, 80, 2},     // locked by a shot
        {3, 80, 3},     // never lockable
        {0, 39, 0},     // behind the player plane
    };
    // Projection, not visibility, raises the lock: depth 900 has scale 0 and still goes from 0 to
    // 1; states 1 to 3 are left as they are, and depth 39 is never projected.
    for (const auto& c : cases) {
        GameObject& enemy = Enemy(4, 1000, 1000, c.z);
        enemy.lockState = c.before;
        PaintProjectedObject(4);
        EXPECT_EQ(enemy.lockState, c.after) << "lock " << c.before << " at depth " << c.z;
    }
    // The far one caches the vanishing point.
    GameObject& far = Enemy(5, 1000, 1000, 900);
    far.hitShape = 1;
    PaintProjectedObject(5);
    EXPECT_EQ(far.screenX, 1280);
    EXPECT_EQ(far.screenY, 800);
}

TEST_F(ProjectedObjectTest, BehindThePlaneTheLastScreenPointStaysAndTheLockOnSearchUsesIt)
{
    GameObject& passed = Enemy(4, 1000, 1000, 80);
    passed.hitShape = 1;
    PaintProjectedObject(4);
    ASSERT_EQ(passed.lockState, 1);
    const int cachedX = passed.screenX;
    const int cachedY = passed.screenY;
    // It flies past the player and away to the side.
    passed.posZ = 30;
    passed.posX = 3000;
    ClearDrawQueue();
    PaintProjectedObject(4);
    EXPECT_EQ(DrawRequestCount, 0);
    EXPECT_EQ(passed.lockState, 1);
    EXPECT_EQ(passed.screenX, cachedX);
    EXPECT_EQ(passed.screenY, cachedY);
    // The search point is 40 right of and 40 above the cached point at the plane's depth; slot 4
    // is found from its cached point even though the object has moved far away.
    EXPECT_EQ(FindLockOnTarget(cachedX + 40, cachedY - 40, ViewDepth), 4);

    // One that never reached the plane was never projected: not lockable.
    passed.kind = ObjectKind::FreeSlot;
    GameObject& behind = Enemy(6, 1000, 1000, 39);
    behind.hitShape = 1;
    // A hand-written cache is not enough: with lockState still 0 after painting, the search below
    // finds nothing.
    behind.screenX = 1000;
    behind.screenY = 1000;
    PaintProjectedObject(6);
    EXPECT_EQ(behind.lockState, 0);
    EXPECT_EQ(FindLockOnTarget(1000, 1000, ViewDepth), -1);
}

TEST_F(PaintTest, BlendedObjectsTakeTheGivenBlendAndStillLockAndShadow)
{
    MakeSet(ObjectKind::ZoomBomb, 160, 96, 80, 48, 40);
    GameObject& bomb = Place(4, ObjectKind::ZoomBomb, 1000, 1000, 80);
    // The arguments 90 and 2 reach the sprite's blendParam and blendMode; the shadow is still
    // queued as an ordinary shadow request.
    PaintProjectedObjectBlended(4, 90, 2);
    ASSERT_EQ(DrawRequestCount, 2);
    EXPECT_EQ(Request(0).kind, DrawRequestKind::SpriteRotatedAboutBlended);
    EXPECT_EQ(Request(0).blendParam, 90);
    EXPECT_EQ(Request(0).blendMode, 2);
    EXPECT_EQ(Request(1).handle, ShadowHandle);
    EXPECT_EQ(bomb.lockState, 1);
    // 1220 is the same hit-shape-0 cache as in the unblended case.
    EXPECT_EQ(bomb.screenX, 1220);
}

// ---- the plain variants ------------------------------------------------------------

TEST_F(PaintTest, PlainSpritesAnchorBoxesAtTheirCornerAndNeverBecomeLockable)
{
    MakeSet(ObjectKind::Explosion, 160, 96, 80, 48, 40);
    const struct {
        int hitShape;
        int pivotX;
        int pivotY;
    } cases[] = {
        {0, 0, 0},     // a box grows from its top-left corner
        {1, 10, 6},    // a centred one about its centre
    };
    // The plain painter draws at the projected position (1140, 900), and only the pivot changes
    // with the hit shape; the scale is again 2.0 x 0.5.
    for (const auto& c : cases) {
        ClearDrawQueue();
        GameObject& explosion = Place(4, ObjectKind::Explosion, 1000, 1000, 80);
        explosion.hitShape = c.hitShape;
        explosion.scale = 2.0;
        PaintProjectedSprite(4);
        ASSERT_EQ(DrawRequestCount, 1);
        EXPECT_EQ(Request(0).x, 1140 / 8) << "the position itself, projected";
        EXPECT_EQ(Request(0).y, 900 / 8);
        EXPECT_EQ(Request(0).x2, c.pivotX);
        EXPECT_EQ(Request(0).y2, c.pivotY);
        EXPECT_EQ(Request(0).scale, 1.0);
        EXPECT_EQ(explosion.lockState, 0);
    }
    ClearDrawQueue();
    MakeSet(ObjectKind::FlashRing, 160, 96, 80, 48, 40);
    GameObject& ring = Place(5, ObjectKind::FlashRing, 1000, 1000, 80);
    // The blended plain variant is expected at 1180, the projected centre, not at the projected
    // position 1140 used above.
    PaintProjectedSpriteBlended(5, 40, 1);
    ASSERT_EQ(DrawRequestCount, 1);
    EXPECT_EQ(Request(0).x, 1180 / 8) << "centred";
    EXPECT_EQ(Request(0).blendParam, 40);
    EXPECT_EQ(ring.lockState, 0);
}

TEST_F(PaintTest, WarpInGlowFlashesInBothSpawnerVariants)
{
    MakeSet(ObjectKind::SmallEnemyE, 64, 64, 32, 32, 0);
    const struct {
        int phase;
        bool sprite;
        bool glow;
    } cases[] = {
        {0, false, true}, {1, true, true}, {2, false, false},
        {10, false, true}, {11, true, true}, {12, false, false},
    };
    // Phases 1 and 11 draw the spawned sprite, phases 0, 1, 10 and 11 draw the glow, and phases 2
    // and 12 draw nothing.
    for (const auto& c : cases) {
        ClearDrawQueue();
        GameObject& spawner = Place(4, ObjectKind::WarpInSpawner, 1000, 1000, 80);
        spawner.spriteSet = ObjectKind::SmallEnemyE;
        spawner.phase = c.phase;
        spawner.scale = 3.0;
        PaintWarpInGlow(4, 200);
        ASSERT_EQ(DrawRequestCount, (c.sprite ? 1 : 0) + (c.glow ? 1 : 0)) << "phase " << c.phase;
        if (c.sprite) {
            EXPECT_EQ(Request(0).kind, DrawRequestKind::SpriteRotatedAbout);
            EXPECT_EQ(Request(0).scale, 0.5) << "the sprite without the object's scale";
        }
        if (c.glow) {
            // In each case here the glow is the last request, after the sprite when there is one.
            const DrawRequest& glow = Request(DrawRequestCount - 1);
            EXPECT_EQ(glow.kind, DrawRequestKind::SpriteRotatedAboutBlended);
            EXPECT_EQ(glow.handle, FrameHandle(62));
            // The glow's scale of 1.5 is the object's 3.0 times the depth scale 0.5, unlike the
            // sprite's; its blendParam comes from the 200 passed in.
            EXPECT_EQ(glow.scale, 1.5);
            EXPECT_EQ(glow.blendParam, 200);
            EXPECT_EQ(glow.blendMode, 1);
        }
    }
}

TEST_F(PaintTest, HitBoxQuadStretchesOverTheProjectedBox)
{
    MakeSet(ObjectKind::Boss12Beam, 64, 64, 32, 32, 0);
    // At (1280, 800) the object sits on the vanishing point, so only the box offsets scale: -400
    // to 400 and -80 to 160, halved at depth 80, give 1080 to 1480 and 760 to 880.
    GameObject& beam = Place(4, ObjectKind::Boss12Beam, 1280, 800, 80);
    beam.hitX1 = -400;
    beam.hitY1 = -80;
    beam.hitX2 = 400;
    beam.hitY2 = 160;
    PaintProjectedHitBoxQuad(4);
    ASSERT_EQ(DrawRequestCount, 1);
    EXPECT_EQ(Request(0).kind, DrawRequestKind::SpriteStretched);
    EXPECT_EQ(Request(0).layer, 1020);
    EXPECT_EQ(Request(0).x, 1080 / 8);
    EXPECT_EQ(Request(0).y, 760 / 8);
    EXPECT_EQ(Request(0).x2, 1480 / 8);
    EXPECT_EQ(Request(0).y2, 880 / 8);
    EXPECT_EQ(Request(0).depth, 80);
}

// ---- layered painters ------------------------------------------------------------

TEST_F(PaintTest, LayeredPaintersStackTheirLayersInDepth)
{
    const struct {
        int kind;
        std::vector<int> layers;
        std::vector<int> frames;
        std::vector<int> stereo;
    } cases[] = {
        // age 6: the mount's entry 0 adds 0, entry 2 adds 1; the vehicle's
        // entry 1 adds 0, entry 2 adds 1.
        {ObjectKind::FlyingMount, {1000, 999, 998, 997}, {4, 3, 2, 0}, {-1, -1, -1, -1}},
        {ObjectKind::GroundVehicle, {1000, 999, 998, 996}, {5, 3, 2, 0}, {-1, -1, -1, -1}},
        {ObjectKind::Boss1, {1005, 1000, 995}, {1, 0, 2}, {95, 100, 105}},
        {ObjectKind::Boss6FirstForm, {1000, 999, 998, 997, 996}, {0, 1, 2, 3, 4}, {100, 101, 102, 103, 104}},
    };
    // Place at depth 100 gives the base layer 1000. For the two bosses each layer's stereo depth
    // is 1100 minus its layer, while the mount and the vehicle send -1.
    for (const auto& c : cases) {
        ClearDrawQueue();
        MakeSet(c.kind, 64, 64, 32, 32, 0);
        GameObject& object = Place(4, c.kind, 1000, 1000, 100);
        object.age = 6;
        PaintObjectOfKind(4, c.kind);
        // ASSERT_GE allows requests beyond the listed layers; those extra requests are not
        // checked.
        ASSERT_GE(DrawRequestCount, static_cast<int>(c.layers.size())) << "kind " << c.kind;
        for (size_t i = 0; i < c.layers.size(); i++) {
            EXPECT_EQ(Request(i).layer, c.layers[i]) << "kind " << c.kind << " layer " << i;
            EXPECT_EQ(Request(i).handle, FrameHandle(c.frames[i])) << "kind " << c.kind << " layer " << i;
            EXPECT_EQ(Request(i).depth, c.stereo[i]) << "kind " << c.kind << " layer " << i;
        }
    }
}

TEST_F(PaintTest, GroundVehicleLayersSpreadWithMotionAndBob)
{
    MakeSet(ObjectKind::GroundVehicle, 64, 64, 32, 32, 0);
    GameObject& vehicle = Place(4, ObjectKind::GroundVehicle, 1280, 800, 40);
    vehicle.velX = 16;
    vehicle.anchorY = 30;
    vehicle.age = 2;   // bobbing
    // Depth 40 puts layer 0 at scale 1, so its offsets show unscaled; layer 3 ends 4 layers below
    // layer 0's 1060.
    PaintGroundVehicle(4);
    // Layer 0 at scale 1: 64 to the left; layer 1 bobs 8 down and sits 10
    // lower: 818 at a scale just below 1.
    EXPECT_EQ(Request(0).x, (1280 - 64) / 8);
    EXPECT_EQ(Request(0).y, 800 / 8);
    EXPECT_EQ(Request(1).y, 818 / 8);
    EXPECT_EQ(Request(3).layer, 1056);
}

TEST_F(PaintTest, LayeredLockStateAndUnprojectedScreenCache)
{
    const struct {
        int kind;
        int before;
        int after;
    } locks[] = {
        {ObjectKind::FlyingMount, 0, 1}, {ObjectKind::FlyingMount, 3, 1}, {ObjectKind::FlyingMount, 2, 2},
        {ObjectKind::GroundVehicle, 3, 1}, {ObjectKind::Boss1, 3, 1},
        {ObjectKind::Boss6FirstForm, 0, 1}, {ObjectKind::Boss6FirstForm, 3, 3},
    };
    // Unlike the plain projected object, the mount, the vehicle and Boss1 turn lock state 3 back
    // to 1; state 2 stays, and the first form keeps 3.
    for (const auto& c : locks) {
        MakeSet(c.kind, 64, 48, 32, 24, 0);
        GameObject& object = Place(4, c.kind, 1000, 1000, 200);
        object.lockState = c.before;
        PaintObjectOfKind(4, c.kind);
        EXPECT_EQ(object.lockState, c.after) << "kind " << c.kind << " from " << c.before;
    }
    // The mount's cache: its own position with hit shape 1, else moved by
    // half its size at the last layer's scale (40 / 203).
    GameObject& mount = Place(5, ObjectKind::FlyingMount, 1000, 1000, 200);
    mount.hitShape = 1;
    PaintFlyingMount(5);
    EXPECT_EQ(mount.screenX, 1000);
    EXPECT_EQ(mount.screenY, 1000);
    mount.hitShape = 0;
    PaintFlyingMount(5);
    // With the 64 x 48 set and centre (32, 24) made for the mount in the loop above, 32 x 40 / 203
    // = 6.3 and 24 x 40 / 203 = 4.7 truncate to 6 and 4; the cached point itself is not projected.
    EXPECT_EQ(mount.screenX, 1006);
    EXPECT_EQ(mount.screenY, 1004);
}

// ---- tethers ---------------------------------------------------------------------------

class TetherTest : public PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        MakeSet(ObjectKind::Boss6TetheredPod, 64, 64, 32, 32, 16);
        MakeSet(ObjectKind::Boss1Part, 64, 64, 32, 32, 16);
        MakeSet(ObjectKind::Boss6FirstForm, 64, 64, 32, 32, 16);
    }

    // The first form at (1000, 1200, 100), listed as the boss of the fight,
    // and a pod whose post is 20 to the left and 2 nearer.
    GameObject& PodOfBoss()
    {
        // BossList[0][0] names slot 3 as the boss; the pod's anchor is an offset from the boss, so
        // its post is (980, 1200, 98).
        Place(3, ObjectKind::Boss6FirstForm, 1000, 1200, 100);
        BossList[0][0] = 3;
        GameObject& pod = Place(4, ObjectKind::Boss6TetheredPod, 900, 1300, 95);
        pod.anchorX = -20;
        pod.anchorY = 0;
        pod.anchorZ = -2;
        return pod;
    }

    static std::vector<int> LinkRequests(int from)
    {
        // Link sprites are picked out by their request kind from index from onward; the shadow
        // requests between them are of another kind.
        std::vector<int> links;
        for (int i = from; i < DrawRequestCount; i++) {
            if (Request(i).kind == DrawRequestKind::SpriteRotatedAbout) {
                links.push_back(i);
            }
        }
        return links;
    }
};

TEST_F(TetherTest, PodLinksRunBackToItsPostOnTheBoss)
{
    PodOfBoss();
    PaintBoss6TetheredPod(4);
    // Pod, its shadow, then link and shadow at depths 96, 97 and 98.
    ASSERT_EQ(DrawRequestCount, 8);
    const std::vector<int> links = LinkRequests(2);
    ASSERT_EQ(links.size(), 3u);
    const int frames[] = {1, 2, 2};
    for (int i = 0; i < 3; i++) {
        const DrawRequest& link = Request(links[i]);
        // Each link takes the depth layer of its own depth and the same value as its stereo depth.
        EXPECT_EQ(link.layer, 1100 - (96 + i)) << i;
        EXPECT_EQ(link.depth, 96 + i) << i;
        EXPECT_EQ(link.handle, FrameHandle(frames[i])) << i;
        EXPECT_EQ(Request(links[i] + 1).layer, 12) << i;
    }
    // The last link sits on the post (980, 1200) at depth 98.
    const double s = DepthScale(98);
    EXPECT_EQ(Request(links[2]).x, ProjectX(980, s) / 8);
    EXPECT_EQ(Request(links[2]).y, ProjectY(1200, s) / 8);
    // The middle one a third of the way from the post: 980 + (-1) x (-80) / (-3).
    EXPECT_EQ(Request(links[1]).x, ProjectX(980 - 26, DepthScale(97)) / 8);
}

TEST_F(TetherTest, PodWithoutItsBossOrWithoutShadowDrawsNoLinks)
{
    const struct {
        int bossEntry;
        int bossKind;
        int podY;
        int requests;
    } cases[] = {
        {3, ObjectKind::Boss6FirstForm, 1300, 8},
        {-1, ObjectKind::Boss6FirstForm, 1300, 2},   // no boss listed
        {3, ObjectKind::Boss6, 1300, 2},             // a stale entry
        {3, ObjectKind::FreeSlot, 1300, 2},
        {5000, ObjectKind::Boss6FirstForm, 1300, 2},
        {3, ObjectKind::Boss6FirstForm, 1921, 1},    // below the ground: no shadow, no links
    };
    // A boss entry that is negative, lies beyond the pool, or names a slot not holding
    // Boss6FirstForm leaves only the pod and its shadow; the lock still rises in every case.
    for (const auto& c : cases) {
        ClearDrawQueue();
        GameObject& pod = PodOfBoss();
        pod.posY = c.podY;
        ObjectPool[3].kind = c.bossKind;
        BossList[0][0] = c.bossEntry;
        PaintBoss6TetheredPod(4);
        EXPECT_EQ(DrawRequestCount, c.requests) << "entry " << c.bossEntry << " kind " << c.bossKind;
        EXPECT_EQ(pod.lockState, 1);
    }
    // At its post's depth: no links.
    ClearDrawQueue();
    // Depth 98 equals the post's depth, so there is no depth step left to fill with links.
    PodOfBoss().posZ = 98;
    PaintBoss6TetheredPod(4);
    EXPECT_EQ(DrawRequestCount, 2);
}

TEST_F(TetherTest, Boss1PartLinksUseOneFrameAndItsOwnStereoDepth)
{
    GameObject& part = Place(4, ObjectKind::Boss1Part, 900, 1300, 60);
    // Here the anchor is an absolute point rather than an offset: going from depth 60 to 64 gives
    // four links, and every one keeps the part's stereo depth of 60.
    part.anchorX = 1000;
    part.anchorY = 1300;
    part.anchorZ = 64;
    PaintBoss1Part(4);
    const std::vector<int> links = LinkRequests(2);
    ASSERT_EQ(links.size(), 4u);
    for (int i : links) {
        EXPECT_EQ(Request(i).handle, FrameHandle(1));
        EXPECT_EQ(Request(i).depth, 60);
        EXPECT_EQ(Request(i + 1).depth, 60) << "link shadow";
    }
}

TEST_F(TetherTest, ATetherLongerThanTheQueueEndsWithIt)
{
    GameObject& part = Place(4, ObjectKind::Boss1Part, 900, 1300, 60);
    // These extreme anchors ask for far more links than the queue holds; painting ends with the
    // queue exactly full.
    part.anchorX = INT_MIN;
    part.anchorY = INT_MAX;
    part.anchorZ = INT_MAX;
    PaintBoss1Part(4);
    EXPECT_EQ(DrawRequestCount, DrawRequestCapacity);
}

// ---- bosses 7 and 8 ------------------------------------------------------------------

TEST_F(PaintTest, Boss7ShowsItsSidePodsWithItsFirstFrames)
{
    MakeSet(ObjectKind::Boss7, 64, 64, 32, 32, 0);
    MakeSet(ObjectKind::Boss7Afterimage, 64, 64, 32, 32, 0);
    const struct {
        int kind;
        int frame;
        int sprites;
        int blendMode;
        int lockState;
    } cases[] = {
        {ObjectKind::Boss7, 3, 3, 0, 1},
        {ObjectKind::Boss7, 4, 1, 0, 1},
        {ObjectKind::Boss7Afterimage, 0, 3, 2, 0},
    };
    // Frame base 3 adds the two side pods with frames 60 and 61, while base 4 draws the body
    // alone. Boss7 queues one more request than it has sprites and draws with blend mode 0 despite
    // the object's blendMode of 2; the afterimage uses that 2 and stays unlockable.
    for (const auto& c : cases) {
        ClearDrawQueue();
        GameObject& boss = Place(4, c.kind, 1600, 1600, 40);
        boss.frameBase = c.frame;
        boss.blendMode = 2;
        PaintObjectOfKind(4, c.kind);
        const bool boss7 = c.kind == ObjectKind::Boss7;
        ASSERT_EQ(DrawRequestCount, c.sprites + (boss7 ? 1 : 0)) << "kind " << c.kind << " frame " << c.frame;
        EXPECT_EQ(Request(0).handle, FrameHandle(c.frame));
        EXPECT_EQ(Request(0).blendMode, c.blendMode);
        if (c.sprites == 3) {
            // At scale 1: (1600 - 264, 1600 - 184) and (1600 + 248, 1600 - 176).
            EXPECT_EQ(Request(1).handle, FrameHandle(60));
            EXPECT_EQ(Request(1).x, 1336 / 8);
            EXPECT_EQ(Request(1).y, 1416 / 8);
            EXPECT_EQ(Request(1).x2, 15);
            EXPECT_EQ(Request(2).handle, FrameHandle(61));
            EXPECT_EQ(Request(2).x, 1848 / 8);
            EXPECT_EQ(Request(2).y, 1424 / 8);
            EXPECT_EQ(Request(2).layer, Request(0).layer);
        }
        EXPECT_EQ(boss.lockState, c.lockState);
    }
}

TEST_F(PaintTest, Boss8LimbsCloseInStepByStepThroughTheirStates)
{
    MakeSet(ObjectKind::Boss8FirstForm, 64, 64, 32, 32, 0);
    // At scale 1 from (800, 800): arm offsets as fine units, and the third
    // limb's layer and height.
    const struct {
        int state;
        int armAX;
        int armAY;
        int armBX;
        int armBY;
        int limbLayer;
        int limbHeight;
    } cases[] = {
        {0, 1344, 464, -552, 472, 1062, 38},
        {6, 1344, 464, -552, 472, 1062, 38},
        {7, 1270, 425, -479, 433, 1061, 50},   // 8/9 of the way, not a jump to state 15's pose
        {10, 1048, 311, -260, 319, 1060, 50},
        {12, 901, 234, -114, 242, 1060, 30},
        {15, 680, 120, 104, 128, 1060, 0},
        {16, 606, 81, 176, 89, 1060, 20},
    };
    // Between states 6 and 15 the arms move a ninth of the way per state: arm A's x falls from
    // 1344 toward 680 by 664 / 9 = 73.8 per state, so state 10 gives 1344 - 295.1, truncated to
    // 1048, and state 16 carries the same step past 15.
    for (const auto& c : cases) {
        ClearDrawQueue();
        GameObject& boss = Place(4, ObjectKind::Boss8FirstForm, 800, 800, 40);
        boss.phase = 1;
        boss.state = c.state;
        PaintBoss8FirstFormParts(4);
        ASSERT_EQ(DrawRequestCount, 5) << "state " << c.state;
        EXPECT_EQ(Request(0).x, (800 + c.armAX) / 8) << "state " << c.state;
        EXPECT_EQ(Request(0).y, (800 + c.armAY) / 8) << "state " << c.state;
        EXPECT_EQ(Request(1).x, (800 + c.armBX) / 8) << "state " << c.state;
        EXPECT_EQ(Request(1).y, (800 + c.armBY) / 8) << "state " << c.state;
        const DrawRequest& limb = Request(2);
        EXPECT_EQ(limb.handle, FrameHandle(4));
        EXPECT_EQ(limb.layer, c.limbLayer) << "state " << c.state;
        // The limb's stereo depth and layer add up to 1100, and its height is projected at that
        // depth.
        EXPECT_EQ(limb.depth, 1100 - c.limbLayer) << "state " << c.state;
        const double s = DepthScale(1100 - c.limbLayer);
        EXPECT_EQ(limb.y, ProjectY(800 + 8 * c.limbHeight, s) / 8) << "state " << c.state;
        EXPECT_EQ(Request(3).handle, FrameHandle(3));
        EXPECT_EQ(Request(4).x, (800 + 616) / 8);
    }
    // Out of phase 1: the head alone, animated by the timer.
    ClearDrawQueue();
    GameObject& boss = Place(4, ObjectKind::Boss8FirstForm, 800, 800, 40);
    boss.timer = 30;
    PaintBoss8FirstFormParts(4);
    ASSERT_EQ(DrawRequestCount, 1);
    EXPECT_EQ(Request(0).handle, FrameHandle(12));
    EXPECT_EQ(Request(0).x2, 0);
}

// ---- the other special painters ----------------------------------------------------

TEST_F(PaintTest, ExtendingBarStandsItsPiecesOnTheGround)
{
    MakeSet(ObjectKind::ExtendingBar, 64, 320, 32, 160, 0);
    GameObject& bar = Place(4, ObjectKind::ExtendingBar, 800, 600, 40);
    bar.phase = 1;
    bar.countdown = 3;
    bar.animFrame = 2;
    // With phase 1 and countdown 3 the bar queues three frame-0 pieces whose tops step up by 160
    // from 1600, then the animFrame frame at the object's own y of 600, then the shadow.
    PaintExtendingBar(4);
    ASSERT_EQ(DrawRequestCount, 5);
    const int tops[] = {1600, 1440, 1280};
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(Request(k).handle, FrameHandle(0)) << k;
        EXPECT_EQ(Request(k).y, tops[k] / 8) << k;
        EXPECT_EQ(Request(k).x, 800 / 8) << k;
    }
    EXPECT_EQ(Request(3).handle, FrameHandle(2));
    EXPECT_EQ(Request(3).y, 600 / 8);
    EXPECT_EQ(Request(4).handle, ShadowHandle);
    EXPECT_EQ(bar.lockState, 1);

    ClearDrawQueue();
    // Outside phase 1 the pieces are not drawn and two requests remain.
    bar.phase = 0;
    PaintExtendingBar(4);
    EXPECT_EQ(DrawRequestCount, 2);
}

TEST_F(PaintTest, StateSizedSpriteTakesItsSizesFromTheStatesClass)
{
    SpriteSet& set = MakeSet(ObjectKind::Boss12FirstForm, 64, 64, 32, 32, 0);
    // Size class c keeps its sizes at index 10 x c plus the part, so class 2's width is frames[20
    // + Width].
    for (int c = 0; c < 4; c++) {
        set.frames[10 * c + SpriteSetPart::Width] = 160 * (c + 1);
        set.frames[10 * c + SpriteSetPart::Height] = 80 * (c + 1);
        set.frames[10 * c + SpriteSetPart::ShadowWidth] = 320 * (c + 1);
        set.frames[10 * c + SpriteSetPart::ShadowHeight] = 32;
        set.frames[10 * c + SpriteSetPart::Shadow] = 700 + c;
    }
    const struct {
        int state;
        int sizeClass;
    } cases[] = {
        {0, 0}, {4, 0}, {10, 1}, {14, 1}, {22, 2}, {30, 3}, {34, 3},
        {5, 0}, {-1, 0}, {99, 0},   // between or beyond the ranges: the first class
    };
    // States 0 to 4 map to class 0, 10 to 14 to class 1, 22 to class 2 and 30 to 34 to class 3.
    // The cache moves by half the width at scale 0.5, that is w / 4, so class 1 gives 1280 + 320 /
    // 4 = 1360; the shadow width 320 x (c + 1) halves to 160 x (c + 1).
    for (const auto& c : cases) {
        ClearDrawQueue();
        GameObject& form = Place(4, ObjectKind::Boss12FirstForm, 1280, 800, 80);
        form.state = c.state;
        PaintStateSizedSprite(4);
        ASSERT_EQ(DrawRequestCount, 2) << "state " << c.state;
        const int w = 160 * (c.sizeClass + 1);
        const int h = 80 * (c.sizeClass + 1);
        EXPECT_EQ(form.screenX, 1280 + w / 4) << "state " << c.state;
        EXPECT_EQ(form.screenY, 800 + h / 4) << "state " << c.state;
        EXPECT_EQ(Request(1).handle, 700 + c.sizeClass) << "state " << c.state;
        EXPECT_EQ(Request(1).x2 - Request(1).x, 160 * (c.sizeClass + 1) / 8) << "state " << c.state;
    }
}

TEST_F(PaintTest, AnchoredShotShowsHowFarItReaches)
{
    MakeSet(ObjectKind::AnchoredShot, 64, 64, 32, 32, 0);
    const struct {
        int velZ;
        int distance;
        int frame;
    } cases[] = {
        {0, 100, 15},   // resting: the end frame
        {0, 1000, 15},
        {4, 100, 12},
        {4, 39, 10},
        {4, 1000, 14},
    };
    // A moving shot picks its frame from its distance to the anchor, from base 10 at 39 to 14 at
    // 1000, while a resting shot shows frame 15 at any distance; depth 40 and hit shape 1 leave
    // the cache at the position itself.
    for (const auto& c : cases) {
        ClearDrawQueue();
        GameObject& shot = Place(4, ObjectKind::AnchoredShot, 800 + c.distance, 800, 40);
        shot.hitShape = 1;
        shot.frameBase = 10;
        shot.velZ = c.velZ;
        shot.anchorX = 800;
        shot.anchorY = 800;
        shot.anchorZ = 40;
        PaintAnchoredShot(4);
        ASSERT_GE(DrawRequestCount, 1);
        EXPECT_EQ(Request(0).handle, FrameHandle(c.frame)) << c.velZ << " " << c.distance;
        EXPECT_DOUBLE_EQ(Request(0).angle, Radians(90)) << "away from the anchor";
        EXPECT_EQ(shot.lockState, 1);
        EXPECT_EQ(shot.screenX, 800 + c.distance);
    }
}

TEST_F(PaintTest, VanishingPointSpriteKeepsItsOffsetFromThePerspectiveCentre)
{
    MakeSet(ObjectKind::VanishingPointSprite, 64, 64, 32, 32, 0);
    GameObject& picture = Place(4, ObjectKind::VanishingPointSprite, 80, -40, 0);
    picture.drawPriority = 3;
    picture.spriteSet = 0;
    VanishingPointX = 150;
    HorizonY = 110;
    // Depth 0 is not culled here. The sprite keeps its offset from the perspective centre: with
    // the vanishing point at 150 it is drawn at 80 + 1200 - 1280, shifted by (150 - 160) x 8.
    PaintVanishingPointSprite(4);
    ASSERT_EQ(DrawRequestCount, 1) << "placed at depth 0 and still shown";
    EXPECT_EQ(Request(0).kind, DrawRequestKind::Sprite);
    // The layer is the drawPriority rather than a depth layer, and the stereo depth is -1.
    EXPECT_EQ(Request(0).layer, 3);
    EXPECT_EQ(Request(0).x, (80 + 1200 - 1280) / 8);
    EXPECT_EQ(Request(0).y, (-40 + 880 - 960) / 8);
    EXPECT_EQ(Request(0).handle, FrameHandle(0));
    EXPECT_EQ(Request(0).depth, -1);
}

class OrbTest : public PaintTest {
protected:
    void SetUp() override
    {
        PaintTest::SetUp();
        MakeSet(ObjectKind::ExpandingOrb, 64, 64, 32, 32, 16);
    }

    static GameObject& Orb(int z, int anchorZ, int trailStep)
    {
        // The orb is at (1000, 1000, z) and its anchor at (1000, 1400, anchorZ); trailStep is the
        // number of depth units between two copies.
        GameObject& orb = Place(4, ObjectKind::ExpandingOrb, 1000, 1000, z);
        orb.anchorX = 1000;
        orb.anchorY = 1400;
        orb.anchorZ = anchorZ;
        orb.trailStep = trailStep;
        orb.blendMode = 2;
        orb.alpha = 5;
        return orb;
    }

    static std::vector<int> CopyLayers()
    {
        // The blended sprites are the orb's copies, so their layers show which depths got a copy.
        std::vector<int> layers;
        for (int i = 0; i < DrawRequestCount; i++) {
            if (Request(i).kind == DrawRequestKind::SpriteRotatedAboutBlended) {
                layers.push_back(Request(i).layer);
            }
        }
        return layers;
    }
};

TEST_F(OrbTest, TrailRunsFromTheAnchorSmallToTheOrbFullSize)
{
    Orb(46, 40, 1);
    // From the anchor's depth 40 to the orb's 46 one copy is drawn at each depth, layers 1060 down
    // to 1054; the first copy sits on the anchor, scaled to 0.1.
    PaintExpandingOrb(4);
    EXPECT_EQ(CopyLayers(), (std::vector<int>{1060, 1059, 1058, 1057, 1056, 1055, 1054}));
    const DrawRequest& first = Request(0);
    EXPECT_DOUBLE_EQ(first.scale, 0.1);
    EXPECT_EQ(first.y, 1400 / 8) << "the first copy sits on the anchor";
    EXPECT_EQ(first.blendMode, 2);
    EXPECT_EQ(first.blendParam, 5);
    EXPECT_EQ(first.depth, 46);
}

TEST_F(OrbTest, SlowFramesThinTheTrailAndEndTheBlend)
{
    const struct {
        int trailStep;
        int fpsFrameCount;
        int shownFps;
        int trailAfter;
        std::vector<int> layers;
        int blendMode;
    } cases[] = {
        {1, 10, 30, 1, {1060, 1059, 1058, 1057, 1056, 1055, 1054}, 2},
        {1, 0, 40, 1, {1060, 1059, 1058, 1057, 1056, 1055, 1054}, 2},
        {1, 0, 39, 2, {1060, 1058, 1056, 1054}, 2},   // a slow second has just ended
        {2, 0, 39, 3, {1060, 1057, 1054}, 0},
        {3, 10, 60, 3, {1060, 1057, 1054}, 0},
        {0, 10, 60, 0, {1060, 1059, 1058, 1057, 1056, 1055, 1054}, 2},   // no step: every copy
    };
    // Only with fpsFrameCount 0 and shownFps below 40 does trailStep grow by one before the copies
    // are drawn. Step 2 draws every other depth, and whenever the step is 3 the blend mode is set
    // to 0; step 0 draws every copy and is not raised at 60 fps.
    for (const auto& c : cases) {
        ClearDrawQueue();
        FramePacing.fpsFrameCount = c.fpsFrameCount;
        FramePacing.shownFps = c.shownFps;
        GameObject& orb = Orb(46, 40, c.trailStep);
        PaintExpandingOrb(4);
        EXPECT_EQ(orb.trailStep, c.trailAfter) << "step " << c.trailStep << " fps " << c.shownFps;
        EXPECT_EQ(CopyLayers(), c.layers) << "step " << c.trailStep << " fps " << c.shownFps;
        EXPECT_EQ(orb.blendMode, c.blendMode) << "step " << c.trailStep << " fps " << c.shownFps;
    }
}

TEST_F(OrbTest, TrailsOfAnyLengthEnd)
{
    // From the far side of the depth range with copies a quarter of it
    // apart; and one that fills the queue.
    Orb(INT_MAX, INT_MIN, 1 << 30);
    // INT_MAX to INT_MIN in steps of 1 << 30 yields 4 copies; the second trail, from -1000000 to
    // 100 in steps of 1, ends when the queue is full.
    PaintExpandingOrb(4);
    EXPECT_EQ(CopyLayers().size(), 4u);
    ClearDrawQueue();
    Orb(100, -1000000, 1);
    PaintExpandingOrb(4);
    EXPECT_EQ(DrawRequestCount, DrawRequestCapacity);
}

TEST_F(PaintTest, NothingIsDrawnBehindThePlayerPlane)
{
    const int kinds[] = {
        ObjectKind::SmallEnemyB, ObjectKind::SmallEnemyA, ObjectKind::Debris, ObjectKind::Explosion,
        ObjectKind::WarpInSpawner, ObjectKind::Boss12Beam, ObjectKind::FlyingMount, ObjectKind::GroundVehicle,
        ObjectKind::Boss1, ObjectKind::Boss2Part, ObjectKind::Boss6FirstForm, ObjectKind::Boss6TetheredPod,
        ObjectKind::Boss7, ObjectKind::Boss7Afterimage, ObjectKind::Boss8FirstForm, ObjectKind::ExtendingBar,
        ObjectKind::Boss12FirstForm, ObjectKind::AnchoredShot, ObjectKind::ExpandingOrb, ObjectKind::Boss1Part,
    };
    // Each kind is given the fields that turn on its extra parts (phase 1, a trail step, an anchor
    // in front), yet at depth 39 none of them draws, locks or writes the cache.
    for (int kind : kinds) {
        ClearDrawQueue();
        MakeSet(kind, 64, 64, 32, 32, 16);
        GameObject& object = Place(4, kind, 1000, 1000, 39);
        object.phase = 1;
        object.trailStep = 1;
        object.anchorZ = 100;
        PaintObjectOfKind(4, kind);
        EXPECT_EQ(DrawRequestCount, 0) << "kind " << kind;
        EXPECT_EQ(object.lockState, 0) << "kind " << kind;
        EXPECT_EQ(object.screenX, 0) << "kind " << kind;
    }
}

// ---- the picture -----------------------------------------------------------------------

// An image of w x h pixels drawn by the function into the back buffer's
// corner and copied out.
template <typename Draw>
int MakeTestImage(int w, int h, Draw draw)
{
    // The clip covers the whole 640 x 480 target so the drawing is not cut off, and clearing after
    // the copy keeps the pattern out of the picture rendered later.
    const int handle = MakeImage(w, h, 0);
    SetClipRect(0, 0, 640, 480);
    ClearDrawTarget();
    draw();
    CopyScreenToImage(0, 0, w, h, handle, 0);
    ClearDrawTarget();
    return handle;
}

TEST_F(PaintTest, GoldenProjectedSpritesAtThreeDepthsWithMirroring)
{
    // A 40 x 30 ship pointing right: a blue hull, a yellow nose and a red
    // fin on its upper left; and its 40 x 8 grey shadow.
    const int ship = MakeTestImage(40, 30, [] {
        DrawRectangle(4, 10, 30, 22, MakeColour(60, 110, 230), 1);
        for (int i = 0; i < 8; i++) {
            // Each pair of lines closes from both edges of the hull toward (39, 16), filling the
            // nose as a triangle.
            DrawLine(30, 10 + i, 39 - i, 16, MakeColour(250, 220, 40));
            DrawLine(30, 21 - i, 39 - i, 16, MakeColour(250, 220, 40));
        }
        DrawRectangle(4, 2, 12, 10, MakeColour(220, 40, 40), 1);
        DrawRectangle(14, 14, 18, 18, MakeColour(255, 255, 255), 1);
    });
    const int shadow = MakeTestImage(40, 8, [] { DrawEllipseShape(20, 4, 19, 3, MakeColour(70, 70, 70), 1); });
    // Set sizes of 320 x 240 fine units match the 40 x 30 image, with centre (160, 120); the 64 is
    // the shadow's height.
    SpriteSet& set = MakeSet(ObjectKind::SmallEnemyB, 320, 240, 160, 120, 64);
    set.frames[0] = ship;
    set.shadow = shadow;
    GroundFactor = (240 - HorizonY) / 130.0;

    // Centres at height 1400, placed to land at 110, 160 and 205 pixels.
    const struct {
        int slot;
        int centreX;
        int z;
        int mirrored;
        int facing;
    } ships[] = {
        {1, 680, 60, 0, 0},
        {2, 1280, 80, 1, 0},
        {3, 2720, 160, 1, 30},
    };
    for (const auto& s : ships) {
        // The position is the corner, so subtracting the centre (160, 120) puts each ship's centre
        // at its x and at height 1400.
        GameObject& object = Place(s.slot, ObjectKind::SmallEnemyB, s.centreX - 160, 1400 - 120, s.z);
        object.scale = 1.5;
        object.mirrored = s.mirrored;
        object.facing = s.facing;
        // Each ship is listed by depth key for PaintObjects.
        AppendDepthKey(s.z, s.slot);
    }
    PaintObjects();
    // Stereo mode is forced to 0 for the flush and restored afterwards, so the fixture's setting
    // is unchanged.
    const int savedStereo = StereoViewMode;
    StereoViewMode = 0;
    FlushDrawQueue();
    StereoViewMode = savedStereo;
    const PixelSurface& screen = BackBuffer();
    // The compared view is 160 x 120 pixels starting at (80, 100) of the back buffer, with rows
    // stepped by the buffer's pitch.
    const PixelSurface view{screen.pixels + 100 * screen.pitch + 80, 160, 120, screen.pitch};
    golden::ExpectMatchesGolden(view, "projected_sprites_three_depths");
}

}  // namespace
