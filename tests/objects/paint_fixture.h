// The object world with an empty draw queue and a known perspective: the
// vanishing point at (160, 100) pixels, a ground factor of 0.5, and sprite
// sets whose frame i holds the fake handle FrameHandle(i).
#pragma once

#include "framework/draw_queue.h"
#include "framework/frame_pacing.h"
#include "objects/world_fixture.h"

class PaintTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        savedVanishingPointX_ = VanishingPointX;
        savedHorizonY_ = HorizonY;
        savedGroundFactor_ = GroundFactor;
        savedPacing_ = FramePacing;
        VanishingPointX = 160;
        HorizonY = 100;
        GroundFactor = 0.5;
        FramePacing.shownFps = 60;
        FramePacing.fpsFrameCount = 10;
        ClearDrawQueue();
    }

    void TearDown() override
    {
        VanishingPointX = savedVanishingPointX_;
        HorizonY = savedHorizonY_;
        GroundFactor = savedGroundFactor_;
        FramePacing = savedPacing_;
        WorldTest::TearDown();
    }

    static constexpr int FrameHandle(int frame) { return 5000 + frame; }
    static constexpr int ShadowHandle = 4000;

    // Sizes in fine units; every frame gets its fake handle.
    static SpriteSet& MakeSet(int set, int width, int height, int centreX, int centreY, int shadowHeight)
    {
        SpriteSet& s = SpriteSetTable[set];
        for (int i = 0; i < SpriteSetFrames; i++) {
            s.frames[i] = FrameHandle(i);
        }
        s.shadow = ShadowHandle;
        s.width = width;
        s.height = height;
        s.centreX = centreX;
        s.centreY = centreY;
        s.shadowHeight = shadowHeight;
        return s;
    }

    // A live object of the kind in slot, drawn from the kind's sprite set.
    static GameObject& Place(int slot, int kind, int x, int y, int z)
    {
        GameObject& object = ObjectPool[slot];
        object = GameObject{};
        object.kind = kind;
        object.spriteSet = kind;
        object.posX = x;
        object.posY = y;
        object.posZ = z;
        return object;
    }

    static const DrawRequest& Request(int i) { return DrawRequestPool[i]; }

private:
    int savedVanishingPointX_ = 0;
    int savedHorizonY_ = 0;
    double savedGroundFactor_ = 0.0;
    FramePacingRecord savedPacing_{};
};
