/*
 * Checks the screen painters, which turn a pooled object's position, frame and flags into requests
 * on the draw queue. Each case places an object, calls one painter and reads the queued requests
 * back. The fixture gives every sprite frame and shadow a handle built from its set and frame
 * numbers, so a queued handle tells which set and frame the painter picked. Positions go in as
 * fine units and come out as pixels, eight fine units to a pixel, after the camera offset is taken
 * off. Cases clear the queue first, because requests left by an earlier call would otherwise be
 * read as their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/draw_queue.h"
#include "framework/screen_modes.h"
#include "objects/glyph_capture.h"
#include "objects/screen_painters.h"
#include "objects/world_fixture.h"

namespace {

// Degrees to radians, for comparing the painters' angles with the facings set in degrees.
constexpr double Radians = 3.141592654 / 180;

class ScreenPaintersTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ClearDrawQueue();
        StereoViewMode = 0;
        GroundFactor = 0.1;
        HorizonY = 230;
        // Every frame of every set a handle that names it.
        for (int set = 0; set < SpriteSetCount; set++) {
            for (int frame = 0; frame < SpriteSetFrames; frame++) {
                SpriteSetTable[set].frames[frame] = FrameHandle(set, frame);
            }
            SpriteSetTable[set].shadow = ShadowHandle(set);
        }
    }
    void TearDown() override
    {
        StereoViewMode = 0;
        WorldTest::TearDown();
    }

    // Set 7, frame 3 gives 10703; shadows sit at 90000 and up, so they never clash with a frame
    // handle.
    static int FrameHandle(int set, int frame) { return 10000 + set * 100 + frame; }
    static int ShadowHandle(int set) { return 90000 + set; }

    // Kind and sprite set start equal, and age 1 keeps a new object out of any first-tick case;
    // cases that need another set overwrite spriteSet afterwards.
    static GameObject& Place(int slot, int kind)
    {
        GameObject& object = ObjectPool[slot];
        object.kind = kind;
        object.spriteSet = kind;
        object.age = 1;
        return object;
    }

    static std::vector<DrawRequest> Queued() { return glyphs::Requests(); }
};

TEST_F(ScreenPaintersTest, AnInvincibleShipShowsTwoTicksOutOfFour)
{
    struct Case {
        int hitMode;
        int age;
        bool shown;
    };
    // With a nonzero hitMode, ages 6 and 7 show and ages 4, 5, 8 and 9 hide, which is two ticks on
    // and two off; hitMode 0 always shows.
    const Case cases[] = {
        {1, 4, false}, {1, 5, false}, {1, 6, true}, {1, 7, true}, {1, 8, false}, {1, 9, false},
        {2, 2, true},  {2, 1, false}, {0, 4, true}, {0, 5, true}, {0, 8, true},
    };
    for (const Case& c : cases) {
        ClearDrawQueue();
        GameObject& ship = Place(3, ObjectKind::PlayerShip);
        ship.hitMode = c.hitMode;
        ship.age = c.age;
        ship.posY = 1000;
        PaintPlayerShip(3);
        // The figure and its shadow blink together.
        EXPECT_EQ(DrawRequestCount, c.shown ? 2 : 0) << "hitMode " << c.hitMode << " age " << c.age;
    }
}

TEST_F(ScreenPaintersTest, ThePlayerFigureAndItsGroundShadow)
{
    struct Case {
        const char* name;
        int kind;
        int posX, posY, cameraX, cameraY;
        int animFrame, phase, mirrored;
        double groundFactor;
        int horizonY;
        // Standing pose 3 + 4 × phase 2 = 11; for the crash the frame is animFrame alone (5),
        // whatever the phase.
        int frame;            // of the figure's own set
        bool shadow;
        int shadowTop, shadowHeight;   // fine units
    };
    // Shadow top follows the camera but not the figure: posY 1000 and -400 both give 1914, and
    // cameraY 16 moves it to 1898. In the third case the top is 1888 fine units, which is 236
    // pixels, exactly five below horizon 231, and it is drawn; with horizon 232 it is dropped.
    const Case cases[] = {
        {"standing pose", 34, 1200, 1000, 0, 0, 3, 2, 0, 0.1, 230, 11, true, 1914, 12},
        {"mirrored, camera moved", 34, 1200, 1000, 80, 16, 1, 0, 1, 0.1, 230, 1, true, 1898, 12},
        {"shadow exactly 5 pixels below the horizon", 34, 0, 1000, 0, 0, 0, 9, 0, 0.5, 231, 36, true, 1888, 64},
        {"shadow too close to the horizon", 34, 0, 1000, 0, 0, 0, 9, 0, 0.5, 232, 36, false, 0, 0},
        {"figure high up: shadow stays on the ground", 34, 640, -400, 0, 0, 0, 1, 0, 0.1, 230, 4, true, 1914, 12},
        {"crash: animation frame alone", 35, 1200, 1000, 0, 0, 5, 7, 0, 0.1, 230, 5, true, 1914, 12},
    };
    for (const Case& c : cases) {
        ClearDrawQueue();
        ScrollState.cameraX = c.cameraX;
        ScrollState.cameraY = c.cameraY;
        GroundFactor = c.groundFactor;
        HorizonY = c.horizonY;
        GameObject& figure = Place(7, c.kind);
        figure.posX = c.posX;
        figure.posY = c.posY;
        figure.animFrame = c.animFrame;
        figure.phase = c.phase;
        figure.mirrored = c.mirrored;
        figure.drawPriority = 100;
        // With hitMode 1 and age 4 a ship would be hidden, so the crash case also shows that the
        // crash painter skips the blink.
        figure.hitMode = c.kind == 35 ? 1 : 0;   // the crash never blinks
        figure.age = 4;
        if (c.kind == 34) {
            PaintPlayerShip(7);
        } else {
            PaintPlayerCrash(7);
        }
        const std::vector<DrawRequest> q = Queued();
        ASSERT_EQ(q.size(), c.shadow ? 2u : 1u) << c.name;
        EXPECT_EQ(q[0].kind, DrawRequestKind::Sprite) << c.name;
        // The figure draws one layer above its drawPriority of 100, while its shadow goes to layer
        // 12.
        EXPECT_EQ(q[0].layer, 101) << c.name;
        EXPECT_EQ(q[0].x, (c.posX - c.cameraX) / 8) << c.name;
        EXPECT_EQ(q[0].y, (c.posY - c.cameraY) / 8) << c.name;
        EXPECT_EQ(q[0].handle, FrameHandle(c.kind, c.frame)) << c.name;
        EXPECT_EQ(q[0].turn, c.mirrored) << c.name;
        EXPECT_EQ(q[0].trans, 1) << c.name;
        EXPECT_EQ(q[0].fixed, 0) << c.name;
        if (c.shadow) {
            const DrawRequest& s = q[1];
            EXPECT_EQ(s.kind, DrawRequestKind::SpriteStretched) << c.name;
            EXPECT_EQ(s.layer, 12) << c.name;
            EXPECT_EQ(s.handle, ShadowHandle(c.kind)) << c.name;
            EXPECT_EQ(s.x, (c.posX - c.cameraX) / 8) << c.name;
            // The shadow stretches over 320 fine units, 40 pixels, to the right of the figure's x.
            EXPECT_EQ(s.x2, (c.posX - c.cameraX + 320) / 8) << c.name;
            EXPECT_EQ(s.y, c.shadowTop / 8) << c.name;
            EXPECT_EQ(s.y2, (c.shadowTop + c.shadowHeight) / 8) << c.name;
        }
    }
}

TEST_F(ScreenPaintersTest, FrameNumbersOutsideTheirSetDrawNothing)
{
    GameObject& ship = Place(1, ObjectKind::PlayerShip);
    // Frame 63 must not land on frame 0 of the next set, which is why the handle is checked for
    // -1.
    ship.phase = 15;   // frame 60 + 3 is past the 63 frames
    ship.animFrame = 3;
    PaintPlayerShip(1);
    GameObject& portrait = Place(2, ObjectKind::CutInPortrait);
    portrait.spriteSet = 200;
    // Set 200 lies outside the table, so the portrait also gets handle -1.
    PaintScreenSpriteBlended(2, 255, 1);
    GameObject& banner = Place(3, ObjectKind::AttackNameBanner);
    banner.frameBase = -1;
    PaintBannerSprite(3);
    const std::vector<DrawRequest> q = Queued();
    // The ship queues both figure and shadow, and the portrait and banner queue one request each,
    // which is four in all.
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[0].handle, -1) << "not the first frame of the next set";
    EXPECT_EQ(q[2].handle, -1);
    EXPECT_EQ(q[3].handle, -1);
}

TEST_F(ScreenPaintersTest, AScreenFadeBracketsItsBoxWithAnAlphaBlend)
{
    for (const int value : {0, 128, 255}) {
        ClearDrawQueue();
        GameObject& fade = Place(4, ObjectKind::ScreenFade);
        fade.phase = value;
        fade.colour = 0x010000;
        fade.drawPriority = 1998;
        PaintScreenFade(4);
        // An alpha blend at one layer below the box turns blending on with the phase as its value;
        // the box fills one pixel past every edge of the 320 × 240 screen; a blend at one layer
        // above turns it off again.
        const std::vector<DrawRequest> q = Queued();
        ASSERT_EQ(q.size(), 3u);
        EXPECT_EQ(q[0].kind, DrawRequestKind::Blend);
        EXPECT_EQ(q[0].layer, 1997);
        EXPECT_EQ(q[0].trans, 1) << "alpha mode";
        EXPECT_EQ(q[0].handle, value);
        EXPECT_EQ(q[1].kind, DrawRequestKind::Box);
        EXPECT_EQ(q[1].layer, 1998);
        EXPECT_EQ(q[1].x, -1);
        EXPECT_EQ(q[1].y, -1);
        EXPECT_EQ(q[1].x2, 320);
        EXPECT_EQ(q[1].y2, 240);
        EXPECT_EQ(q[1].handle, 0x010000);
        EXPECT_EQ(q[1].trans, 1) << "filled";
        EXPECT_EQ(q[1].fixed, 1);
        EXPECT_EQ(q[2].kind, DrawRequestKind::Blend);
        EXPECT_EQ(q[2].layer, 1999);
        EXPECT_EQ(q[2].trans, 0);
        EXPECT_EQ(q[2].handle, 0);
    }
}

TEST_F(ScreenPaintersTest, TheHorizonBackdropCoversBothStereoViews)
{
    SpriteSetTable[7].width = 400;   // pixels, as the horizon sets hold them
    struct Case {
        int stereo;
        std::vector<int> xs;
    };
    // Outside stereo mode 0, one extra copy is drawn a set width (400) to each side of the first.
    const Case cases[] = {{0, {0}}, {1, {0, -400, 400}}, {2, {0, -400, 400}}};
    for (const Case& c : cases) {
        ClearDrawQueue();
        StereoViewMode = c.stereo;
        GameObject& backdrop = Place(5, ObjectKind::HorizonBackdrop);
        // The painter draws set 7 whatever spriteSet holds, and takes x from neither posX nor the
        // camera.
        backdrop.spriteSet = 3;   // its spawn set; the painter draws set 7
        backdrop.posX = 999;      // not used
        backdrop.posY = 1600;
        backdrop.posZ = 1000;
        backdrop.drawPriority = 2;
        PaintHorizonBackdrop(5);
        const std::vector<DrawRequest> q = Queued();
        ASSERT_EQ(q.size(), c.xs.size()) << "stereo " << c.stereo;
        for (size_t i = 0; i < q.size(); i++) {
            EXPECT_EQ(q[i].kind, DrawRequestKind::Sprite);
            EXPECT_EQ(q[i].x, c.xs[i]) << "stereo " << c.stereo << " copy " << i;
            // Row 200 comes from posY 1600; depth is posZ and layer is drawPriority unchanged.
            EXPECT_EQ(q[i].y, 200);
            EXPECT_EQ(q[i].handle, FrameHandle(7, 0));
            EXPECT_EQ(q[i].trans, 0) << "opaque";
            EXPECT_EQ(q[i].depth, 1000);
            EXPECT_EQ(q[i].layer, 2);
        }
    }
}

TEST_F(ScreenPaintersTest, AHorizonStripDrawsTwoCopiesSideBySide)
{
    SpriteSetTable[8].width = 512;
    SpriteSetTable[9].width = 640;
    struct Case {
        int kind;
        int posX;
        int firstX, secondX;
    };
    // The second copy sits one set width left of the first: 800 fine units is 100 pixels, and 100
    // − 512 = -412. At 5120, which is 640 pixels, the first copy is at 640 and the second at 0.
    const Case cases[] = {{8, 800, 100, -412}, {9, 0, 0, -640}, {9, 5120, 640, 0}};
    for (const Case& c : cases) {
        ClearDrawQueue();
        GameObject& strip = Place(6, c.kind);
        strip.spriteSet = 3;
        strip.posX = c.posX;
        strip.posY = 1560;
        strip.posZ = 900;
        strip.drawPriority = 4;
        PaintHorizonStrip(6);
        const std::vector<DrawRequest> q = Queued();
        ASSERT_EQ(q.size(), 2u);
        EXPECT_EQ(q[0].x, c.firstX) << c.kind;
        EXPECT_EQ(q[1].x, c.secondX) << c.kind;
        for (const DrawRequest& r : q) {
            // The row comes out as 200 here too, though posY 1560 over 8 would be 195.
            EXPECT_EQ(r.y, 200);
            // The handle follows the kind's own set, not the spriteSet of 3 written above.
            EXPECT_EQ(r.handle, FrameHandle(c.kind, 0));
            EXPECT_EQ(r.trans, 1);
            EXPECT_EQ(r.depth, 900);
            EXPECT_EQ(r.layer, 4);
        }
    }
}

TEST_F(ScreenPaintersTest, BlendedScreenSpritesTurnAboutTheirCentreOnlyWhenPlacedByIt)
{
    SpriteSetTable[195].centreX = 400;
    SpriteSetTable[195].centreY = 240;
    struct Case {
        int hitShape;
        int mirrored;
        int facing;
        int pivotX, pivotY;
        double angle;
    };
    // hitShape 1 pivots at the set's centre in pixels (400/8 = 50, 240/8 = 30); other shapes pivot
    // at 0, 0. Mirroring turns the angle to 360 minus the facing, so 30 becomes 330 and 0 becomes
    // 360.
    const Case cases[] = {
        {1, 0, 30, 50, 30, 30},
        {1, 1, 30, 50, 30, 330},
        {0, 0, 90, 0, 0, 90},
        {2, 1, 0, 0, 0, 360},
    };
    for (const Case& c : cases) {
        ClearDrawQueue();
        ScrollState.cameraX = 8;
        GameObject& portrait = Place(8, ObjectKind::CutInPortrait);
        portrait.posX = 808;
        portrait.posY = -160;
        portrait.hitShape = c.hitShape;
        portrait.mirrored = c.mirrored;
        portrait.facing = c.facing;
        portrait.scale = 3.0;
        portrait.animFrame = 1;
        portrait.frameBase = 2;
        portrait.drawPriority = 30;
        PaintScreenSpriteBlended(8, 77, 2);
        const std::vector<DrawRequest> q = Queued();
        ASSERT_EQ(q.size(), 1u);
        const DrawRequest& r = q[0];
        EXPECT_EQ(r.kind, DrawRequestKind::SpriteRotatedAboutBlended);
        EXPECT_EQ(r.layer, 30);
        // (808 − cameraX 8) / 8 = 100 and -160 / 8 = -20.
        EXPECT_EQ(r.x, 100);
        EXPECT_EQ(r.y, -20);
        EXPECT_EQ(r.x2, c.pivotX) << "hitShape " << c.hitShape;
        EXPECT_EQ(r.y2, c.pivotY) << "hitShape " << c.hitShape;
        EXPECT_DOUBLE_EQ(r.scale, 3.0);
        EXPECT_NEAR(r.angle, c.angle * Radians, 1e-12) << "mirrored " << c.mirrored;
        EXPECT_EQ(r.turn, c.mirrored);
        // Frame 3 is frameBase 2 plus animFrame 1, in set 195; the blend value and mode are the
        // painter's last two arguments.
        EXPECT_EQ(r.handle, FrameHandle(195, 3));
        EXPECT_EQ(r.blendParam, 77);
        EXPECT_EQ(r.blendMode, 2);
        EXPECT_EQ(r.trans, 1);
        EXPECT_EQ(r.depth, -1);
        EXPECT_EQ(r.fixed, 0);
    }
}

TEST_F(ScreenPaintersTest, TheBannerStaysStillInAScreenShake)
{
    SpriteSetTable[118].centreX = 644;
    SpriteSetTable[118].centreY = 56;
    for (const int hitShape : {1, 0}) {
        ClearDrawQueue();
        GameObject& banner = Place(9, ObjectKind::AttackNameBanner);
        banner.hitShape = hitShape;
        banner.posX = 1280;
        banner.posY = 400;
        banner.scale = 5.0;
        banner.facing = 10;
        banner.mirrored = 1;
        banner.frameBase = 3;
        banner.drawPriority = 1900;
        PaintBannerSprite(9);
        const std::vector<DrawRequest> q = Queued();
        ASSERT_EQ(q.size(), 1u);
        const DrawRequest& r = q[0];
        EXPECT_EQ(r.kind, hitShape == 1 ? DrawRequestKind::SpriteRotatedAbout : DrawRequestKind::Sprite);
        // Fixed placement is what keeps the banner still while the screen shakes; x 1280/8 = 160
        // and y 400/8 = 50.
        EXPECT_EQ(r.fixed, 1);
        EXPECT_EQ(r.x, 160);
        EXPECT_EQ(r.y, 50);
        EXPECT_EQ(r.handle, FrameHandle(118, 3));
        EXPECT_EQ(r.turn, 1);
        if (hitShape == 1) {
            // Pivot 644/8 = 80.5 is cut to 80 and 56/8 = 7; the mirrored facing of 10 gives 350
            // degrees.
            EXPECT_EQ(r.x2, 80);
            EXPECT_EQ(r.y2, 7);
            EXPECT_DOUBLE_EQ(r.scale, 5.0);
            EXPECT_NEAR(r.angle, 350 * Radians, 1e-12);
        }
    }
}

TEST_F(ScreenPaintersTest, TheShadowedScreenSpriteDropsItsShadowEightPixelsDownRight)
{
    SpriteSetTable[21].centreX = 160;
    SpriteSetTable[21].centreY = 80;
    GameObject& sprite = Place(10, ObjectKind::PauseHandler);
    sprite.posX = 960;
    sprite.posY = 800;
    sprite.facing = 45;
    // Both requests keep turn 0 and the plain 45 degrees, so the painter ignores mirrored.
    sprite.mirrored = 1;   // not mirrored all the same
    sprite.drawPriority = 1999;
    PaintShadowedScreenSprite(10);
    const std::vector<DrawRequest> q = Queued();
    ASSERT_EQ(q.size(), 2u);
    struct Expected {
        int layer, x, y, frame;
    };
    // The figure uses frame 0 at the sprite's own layer; the shadow uses frame 1 at layer 20, 8
    // pixels right and down from 120, 100.
    const Expected expected[] = {{1999, 120, 100, 0}, {20, 128, 108, 1}};
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(q[i].kind, DrawRequestKind::SpriteRotatedAbout) << i;
        EXPECT_EQ(q[i].layer, expected[i].layer) << i;
        EXPECT_EQ(q[i].x, expected[i].x) << i;
        EXPECT_EQ(q[i].y, expected[i].y) << i;
        EXPECT_EQ(q[i].handle, FrameHandle(21, expected[i].frame)) << i;
        // Centre 160, 80 over 8 gives the shared pivot 20, 10.
        EXPECT_EQ(q[i].x2, 20) << i;
        EXPECT_EQ(q[i].y2, 10) << i;
        EXPECT_DOUBLE_EQ(q[i].scale, 1.0) << i;
        EXPECT_NEAR(q[i].angle, 45 * Radians, 1e-12) << i;
        EXPECT_EQ(q[i].turn, 0) << i;
    }
}

TEST_F(ScreenPaintersTest, ExtremePositionsWrapInsteadOfOverflowing)
{
    GameObject& ship = Place(11, ObjectKind::PlayerShip);
    ship.posX = 2147483600;
    ship.posY = -2147483600;
    ship.drawPriority = 2147483647;
    ScrollState.cameraX = -100;
    ScrollState.cameraY = 100;
    // A huge ground factor pushes the ship's shadow arithmetic far out of range.
    GroundFactor = 1e12;
    PaintPlayerShip(11);
    GameObject& strip = Place(12, ObjectKind::HorizonStripNear);
    strip.posX = -2147483600;
    strip.posY = 2147483647;
    SpriteSetTable[9].width = 2147483647;
    PaintHorizonStrip(12);
    GameObject& fade = Place(13, ObjectKind::ScreenFade);
    // The fade's opening blend goes one layer below this lowest int.
    fade.drawPriority = -2147483647 - 1;
    PaintScreenFade(13);
    // The sanitizers watch the arithmetic; every painter still queues its requests.
    EXPECT_GE(DrawRequestCount, 6);
}

}  // namespace
