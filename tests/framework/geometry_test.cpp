/*
 * These tests cover the degree-based trig tables, bearings, vector rotation, turn direction, angle
 * difference, distance, the perspective scale and the per-frame steps toward a 3D target. Angles
 * are whole degrees measured clockwise from up, with y growing downward: (10, 0) has bearing 90
 * and (0, -10) has bearing 0. The fixture builds the global sine, cosine and perspective tables
 * once for the suite, and the tests that read those tables use it. The GeometryPlainTest cases run
 * without the fixture. Many cases push differences past the int range, checking that results still
 * come out right.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "framework/geometry.h"

namespace {

class GeometryTest : public ::testing::Test {
protected:
    // The tables are global and the same on every build, so building them once for the whole suite
    // is enough.
    static void SetUpTestSuite() {
        BuildTrigTables();
        BuildPerspectiveTable();
    }
};


// The tables use 3.141592654, not pi: whole right angles still come out
// exact, but 30 degrees does not give one half.
TEST_F(GeometryTest, TrigTablesUseTheGamesPi) {
    EXPECT_EQ(SinTable[0], 0.0);
    // Entry 0 is +0.0; the sign bit is checked because EXPECT_EQ treats -0.0 as equal to 0.0.
    EXPECT_FALSE(std::signbit(SinTable[0]));
    EXPECT_EQ(SinTable[90], 1.0);
    EXPECT_EQ(SinTable[270], -1.0);
    EXPECT_EQ(SinTable[180], 0.0);
    EXPECT_TRUE(std::signbit(SinTable[180]));  // negated entry 0
    // 3.141592654 is slightly larger than pi, so 30 game degrees come to slightly more than pi /
    // 6, and the sine ends up just above one half.
    EXPECT_GT(SinTable[30], 0.5);
    EXPECT_NEAR(SinTable[30], 0.5, 1e-9);
    EXPECT_GT(SinTable[179], 0.0);  // 179 x the game's degree is still short of pi
    EXPECT_EQ(SinTable[359], -SinTable[179]);

    // The cosine table is the sine table shifted by 90: CosTable[i] equals SinTable[(i + 90) mod
    // 360]. For example, CosTable[300] is SinTable[30] and CosTable[90] is SinTable[180], which is
    // -0.0.
    EXPECT_EQ(CosTable[0], SinTable[90]);
    EXPECT_EQ(CosTable[0], 1.0);
    EXPECT_EQ(CosTable[180], -1.0);
    EXPECT_TRUE(std::signbit(CosTable[90]));    // entry 180 of the sine table
    EXPECT_FALSE(std::signbit(CosTable[270]));  // entry 0
    EXPECT_EQ(CosTable[300], SinTable[30]);
    EXPECT_EQ(CosTable[45], SinTable[135]);
    // The second half mirrors the first exactly, so opposite directions cancel.
    for (int i = 0; i < 180; ++i) {
        ASSERT_EQ(SinTable[i + 180], -SinTable[i]) << i;
        ASSERT_EQ(CosTable[i + 180], -CosTable[i]) << i;
    }
}

TEST_F(GeometryTest, DegreesToRadiansInExtendedPrecision) {
    EXPECT_EQ(DegreesToRadians(0.0), 0.0);
    // 180 degrees gives exactly the game's pi constant.
    EXPECT_EQ(DegreesToRadians(180.0), 3.141592654);
    EXPECT_EQ(DegreesToRadians(90.0), 0x1.921fb5452455p+0);
    EXPECT_EQ(DegreesToRadians(-45.0), -DegreesToRadians(45.0));
    // Plain double arithmetic would round 3 degrees one bit higher.
    EXPECT_EQ(DegreesToRadians(3.0), 0x1.acee9f38af499p-5);
    EXPECT_NE(DegreesToRadians(3.0), 3.0 * 3.141592654 * (1.0 / 180));
}

TEST(GeometryPlainTest, GetSign) {
    // INT_MIN and INT_MAX must give their sign without overflowing.
    const int cases[][2] = {{-5, -1}, {0, 0}, {7, 1}, {INT_MIN, -1}, {INT_MAX, 1}, {-1, -1}, {1, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetSign(c[0]), c[1]) << c[0];
    }
}

TEST(GeometryPlainTest, GetBearing) {
    struct Case {
        int x1, y1, x2, y2, expected;
    };
    // In the right half the bearing comes out a degree short of the exact angle (135 gives 134),
    // and in the left half a degree past it (225 gives 226). With dy = 0 it is exact. For (100,
    // 200) to (400, 600) the difference is (300, 400), exactly 180 - 36.87 = 143.13, which reads
    // as 143.
    const Case cases[] = {
        {0, 0, 0, 10, 179},     // straight down never reaches 180
        {0, 0, 10, 10, 134},
        {0, 0, 10, -10, 44},
        {0, 0, -10, -10, 316},
        {0, 0, -10, 10, 226},
        {0, 0, 10, 0, 90},      // dy = 0 branch: exact
        {0, 0, -10, 0, 270},
        {0, 0, 0, -10, 0},
        {0, 0, 0, 0, 0},
        {0, 0, 1, -1000, 0},    // within a degree of up, either side
        {0, 0, -1, -1000, 0},
        {0, 0, 1, 1000, 179},
        {0, 0, -1, 1000, 181},
        {100, 200, 100, 190, 0},  // only the difference matters
        {100, 200, 400, 600, 143},
        {5, 5, 6, 5, 90},
        // Differences beyond the int range still give the true direction.
        {INT_MIN, 0, INT_MAX, 0, 90},
        {0, INT_MAX, 0, INT_MIN, 0},
        {INT_MAX, INT_MIN, INT_MIN, INT_MAX, 226},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetBearing(c.x1, c.y1, c.x2, c.y2), c.expected)
            << "(" << c.x1 << ", " << c.y1 << ") -> (" << c.x2 << ", " << c.y2 << ")";
    }
}

// dy never takes 0 here, since that branch gives exact right angles. The sweep checks that every
// other direction stays in 0..359 and never yields 180.
TEST(GeometryPlainTest, GetBearingNeverGives180) {
    for (int dx = -300; dx <= 300; ++dx) {
        for (int dy : {-300, -7, -1, 1, 7, 300}) {
            int b = GetBearing(0, 0, dx, dy);
            ASSERT_GE(b, 0);
            ASSERT_LE(b, 359);
            ASSERT_NE(b, 180) << dx << ", " << dy;
        }
    }
}

TEST_F(GeometryTest, RotateVector) {
    struct Case {
        int x, y, angle, expectedX, expectedY;
    };
    // Rotation is clockwise on screen, so right turns to down at 90. Results are truncated toward
    // zero: 100 × cos 45 = 70.7 gives 70, and -70.7 gives -70. For (1000, 1000) by 30: x = 866.03
    // - 500.00 = 366 and y = 500.00 + 866.03 = 1366.
    const Case cases[] = {
        {100, 0, 90, 0, 100},     // right turns to down
        {0, -100, 90, 100, 0},    // up turns to right
        {100, 0, 45, 70, 70},
        {0, -100, 45, 70, -70},
        {-100, 0, 45, -70, -70},  // truncated toward zero, not floored
        {100, 0, 180, -100, 0},
        {100, 0, 0, 100, 0},
        {100, 0, 450, 0, 100},    // angles of 360 and more wrap
        {100, 0, 360, 100, 0},
        {100, 0, -90, 0, -100},   // negative angles are brought into 0..359
        {100, 0, -450, 0, -100},
        {0, 0, 123, 0, 0},
        {1000, 1000, 30, 366, 1366},
    };
    for (const Case& c : cases) {
        // The outputs start at a value no case expects, so the test shows that both are written.
        int outX = 12345;
        int outY = 12345;
        EXPECT_EQ(RotateVector(c.x, c.y, c.angle, &outX, &outY), 0);
        EXPECT_EQ(outX, c.expectedX) << c.x << ", " << c.y << " by " << c.angle;
        EXPECT_EQ(outY, c.expectedY) << c.x << ", " << c.y << " by " << c.angle;
    }
}

TEST(GeometryPlainTest, GetTurnDirection) {
    struct Case {
        int from, to, expected;
    };
    // The result is 1 when the shorter way is clockwise and -1 when it is counter-clockwise, so
    // 350 to 10 is 1. Exact opposites give 1 from the lower angle and -1 from the higher one.
    // Negative angles are first brought into 0..359, as -10 becomes 350, but angles of 360 and
    // above stay as they are. INT_MIN becomes 232 because 2147483648 mod 360 = 128 and 360 - 128 =
    // 232.
    const Case cases[] = {
        {10, 190, 1},     // exactly opposite: decided by the side
        {190, 10, -1},
        {350, 10, 1},     // across 0
        {10, 350, -1},
        {-10, 10, 1},     // from becomes 350
        {10, -10, -1},
        {-370, 10, 1},    // -370 becomes 350
        {10, -350, 0},    // -350 becomes 10
        {-720, 0, 0},
        {45, 45, 0},
        {0, 180, 1},
        {180, 0, -1},
        {0, 181, -1},
        {0, 179, 1},
        {400, 10, 1},     // 360 and more are used unchanged
        {10, 400, -1},
        {INT_MAX, 0, 1},
        {INT_MIN, 0, 1},  // INT_MIN becomes 232
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetTurnDirection(c.from, c.to), c.expected) << c.from << " -> " << c.to;
    }
}

TEST(GeometryPlainTest, GetAngleDifference) {
    // The difference is the shorter arc, 0 to 180, with both angles first reduced mod 360. For
    // INT_MIN and INT_MAX the reduced angles are 232 and 127, and 232 - 127 = 105.
    const int cases[][3] = {
        {350, 10, 20}, {10, 350, 20}, {0, 180, 180}, {0, 181, 179}, {10, 730, 0},
        {-10, 10, 20}, {90, 90, 0}, {0, 359, 1}, {INT_MIN, INT_MAX, 105},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetAngleDifference(c[0], c[1]), c[2]) << c[0] << ", " << c[1];
    }
}

TEST(GeometryPlainTest, GetDistance) {
    // The distance is truncated: sqrt 2 = 1.41 gives 1 and sqrt 8 = 2.83 gives 2. Squares such as
    // 60000² + 80000² = 10^10, and differences such as 2 × 10^9, do not fit in an int.
    const int cases[][5] = {
        {0, 0, 3, 4, 5},
        {0, 0, 1, 1, 1},
        {5, 5, 5, 5, 0},
        {-3, -4, 0, 0, 5},
        {0, 0, 2, 2, 2},
        {0, 0, 60000, 80000, 100000},                 // squares beyond int range
        {-1000000000, 0, 1000000000, 0, 2000000000},  // difference beyond int range
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetDistance(c[0], c[1], c[2], c[3]), c[4])
            << "(" << c[0] << ", " << c[1] << ") - (" << c[2] << ", " << c[3] << ")";
    }
}

TEST_F(GeometryTest, LookupPerspectiveScale) {
    struct Case {
        double focal;
        int z;
        double expected;
    };
    // Lookups cover depths -100 to 899; outside that range the result is 0.0, even for 1898, which
    // the table holds. A depth of 0 or a focal length of 0 gives -1.0. Any other focal length is
    // ignored, because the table was built with 40: focal 20 at depth 40 gives 1.0.
    const Case cases[] = {
        {40.0, 40, 1.0},
        {40.0, 80, 0.5},
        {40.0, 0, -1.0},
        {40.0, -100, -0.4},
        {40.0, 900, 0.0},
        {40.0, -101, 0.0},
        {0.0, 40, -1.0},
        {40.0, 1, 40.0},
        {40.0, -1, -40.0},
        {40.0, 3, 0x1.aaaaaaaaaaaaap+3},  // one bit below 40.0 / 3
        {20.0, 40, 1.0},                  // the table is always built with 40
        {40.0, 1898, 0.0},                // built but never looked up
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LookupPerspectiveScale(c.focal, c.z), c.expected) << c.focal << ", " << c.z;
    }
    // At the last depth looked up, the table entry matches a direct computation.
    EXPECT_EQ(LookupPerspectiveScale(40.0, 899), ComputePerspectiveScale(40.0, 899));
    EXPECT_GT(LookupPerspectiveScale(40.0, 899), 0.0);
}

// Forming 40 / z through the reciprocal gives another last bit for hundreds
// of depths; the table must hold the reciprocal form.
TEST_F(GeometryTest, PerspectiveTableUsesReciprocalForm) {
    // The table stores depth z at index z + 100 and spans -100 to 1898.
    int differing = 0;
    for (int z = -100; z <= 1898; ++z) {
        double entry = PerspectiveTable[z + 100];
        if (z == 0) {
            EXPECT_EQ(entry, -1.0);
            continue;
        }
        // Each entry equals 1 / (z × (1 / 40)) bit for bit, and its sign follows the sign of z.
        ASSERT_EQ(entry, 1.0 / (z * (1.0 / 40.0))) << z;
        ASSERT_EQ(entry < 0.0, z < 0) << z;
        if (entry != 40.0 / z) {
            ++differing;
        }
    }
    // At least 300 depths differ from the plain quotient 40 / z in the last bit, which shows that
    // the two forms really differ.
    EXPECT_GE(differing, 300);
    EXPECT_EQ(ComputePerspectiveScale(40.0, 3), 0x1.aaaaaaaaaaaaap+3);
    EXPECT_NE(ComputePerspectiveScale(40.0, 3), 40.0 / 3);
    EXPECT_EQ(ComputePerspectiveScale(0.0, 5), -1.0);
    EXPECT_EQ(ComputePerspectiveScale(40.0, 0), -1.0);
}

TEST(GeometryPlainTest, ComputeStepTowards) {
    struct Case {
        int speedZ, x1, y1, z1, x2, y2, z2;
        int result, dx, dy, dz;
    };
    const int untouched = -777;
    // The number of frames is the depth gap divided by speedZ, truncated. For example, 760 / 10 =
    // 76. Planar steps are rounded to the nearest whole number, halves away from zero: 100 / 76 =
    // 1.3 gives 1 and -50 / 76 = -0.66 gives -1. dz is speedZ with the sign of the depth change.
    // When speedZ is 0, or the gap is smaller than one step so the frame count is 0, the result is
    // -1 and the outputs are left untouched.
    const Case cases[] = {
        {10, 0, 0, 800, 100, -50, 40, 0, 1, -1, -10},   // frames 76
        {10, 0, 0, 40, 100, -50, 45, -1, untouched, untouched, untouched},
        {0, 0, 0, 800, 100, -50, 40, -1, untouched, untouched, untouched},
        {10, 0, 0, 40, 0, 0, 40, -1, untouched, untouched, untouched},
        {10, 0, 0, 40, 300, 400, 800, 0, 4, 5, 10},      // deeper: dz positive
        // Halves round away from zero (frames 2).
        {10, 0, 0, 0, 1, -1, 20, 0, 1, -1, 10},
        {10, 0, 0, 0, 3, -3, 20, 0, 2, -2, 10},
        {10, 0, 0, 0, 2, -2, 25, 0, 1, -1, 10},
        {10, 0, 0, 0, 0, 0, 20, 0, 0, 0, 10},
        {10, 5, 5, 20, 5, 5, 0, 0, 0, 0, -10},
        // Planar and depth gaps beyond the int range.
        {10, -2000000000, 0, 0, 2000000000, 0, 20, 0, 2000000000, 0, 10},
        {INT_MAX, 0, 0, INT_MIN, 10, 0, INT_MAX, 0, 5, 0, INT_MAX},
    };
    for (const Case& c : cases) {
        int dx = untouched;
        int dy = untouched;
        int dz = untouched;
        int result = ComputeStepTowards(c.speedZ, c.x1, c.y1, c.z1, c.x2, c.y2, c.z2, &dx, &dy, &dz);
        SCOPED_TRACE(::testing::Message() << "speed " << c.speedZ << " from (" << c.x1 << ", " << c.y1
                                          << ", " << c.z1 << ") to (" << c.x2 << ", " << c.y2 << ", "
                                          << c.z2 << ")");
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dx, c.dx);
        EXPECT_EQ(dy, c.dy);
        EXPECT_EQ(dz, c.dz);
    }
}

TEST(GeometryPlainTest, ComputePolarStepTowards) {
    struct Case {
        int speedZ, x1, y1, z1, x2, y2, z2;
        int result, dz, angle, planarSpeed;
    };
    const int untouched = -777;
    // The frame count is worked out as in ComputeStepTowards. The angle is the bearing of the
    // planar difference, and the planar speed is the planar distance over the frames, truncated:
    // 300 / 76 = 3.9 gives 3 and 500 / 76 = 6.6 gives 6.
    const Case cases[] = {
        {10, 0, 0, 800, 0, 300, 40, 0, -10, 179, 3},    // 300 / 76 frames
        {10, 0, 0, 40, 300, 400, 800, 0, 10, 143, 6},   // 500 / 76
        {10, 0, 0, 800, -300, 0, 40, 0, -10, 270, 3},
        {10, 0, 0, 800, 0, 0, 40, 0, -10, 0, 0},
        {10, 0, 0, 40, 0, 300, 45, -1, untouched, untouched, untouched},
        {0, 0, 0, 800, 0, 300, 40, -1, untouched, untouched, untouched},
    };
    for (const Case& c : cases) {
        int dz = untouched;
        int angle = untouched;
        int planarSpeed = untouched;
        int result = ComputePolarStepTowards(c.speedZ, c.x1, c.y1, c.z1, c.x2, c.y2, c.z2, &dz, &angle,
                                             &planarSpeed);
        SCOPED_TRACE(::testing::Message() << "speed " << c.speedZ << " from (" << c.x1 << ", " << c.y1
                                          << ", " << c.z1 << ") to (" << c.x2 << ", " << c.y2 << ", "
                                          << c.z2 << ")");
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(dz, c.dz);
        EXPECT_EQ(angle, c.angle);
        EXPECT_EQ(planarSpeed, c.planarSpeed);
    }
}

}  // namespace
