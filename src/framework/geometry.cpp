#include "framework/geometry.h"

#include <cmath>
#include <cstdint>
#include <limits>

int ViewDepth = DefaultViewDepth;
int FarDepthLimit = DefaultFarDepthLimit;
int SpawnDepth = DefaultSpawnDepth;
int PlayerShotLaunchSpeed = DefaultPlayerShotLaunchSpeed;
int StartForwardSpeed = DefaultStartForwardSpeed;
int SquaredPerspective = 0;

double SinTable[360];
double CosTable[360];
double PerspectiveTable[PerspectiveTableSize];

namespace {

// 3.141592654 / 180, the game's own degree (slightly larger than the true one).
constexpr double DegreeInRadians = 0.017453292522222223;
constexpr double GamePi = 3.141592654;

// Truncation toward zero. A value outside the int range (or NaN) gives
// INT32_MIN, as the x86 truncating conversion does, instead of undefined
// behaviour; only absurd coordinates get there.
int TruncateToInt(double v) {
    if (!(v > -2147483649.0 && v < 2147483648.0)) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

int GetSign64(std::int64_t v) {
    return (v > 0) - (v < 0);
}

// speedZ with the sign of the depth gap; formed in 64 bits so that even
// INT_MIN x -1 is defined (it wraps back to INT_MIN).
int ScaleBySign(int speedZ, std::int64_t gap) {
    return static_cast<int>(static_cast<std::int64_t>(speedZ) * GetSign64(gap));
}

// Number of whole steps of speedZ across the depth gap, or 0 when none can be
// made. The gap is taken in 64 bits so that far-apart depths cannot overflow.
std::int64_t CountDepthSteps(int speedZ, int z1, int z2) {
    if (speedZ == 0) {
        return 0;
    }
    std::int64_t gap = static_cast<std::int64_t>(z2) - z1;
    if (gap < 0) {
        gap = -gap;
    }
    return gap / speedZ;
}

}  // namespace

void BuildTrigTables() {
    for (int i = 0; i < 180; ++i) {
        SinTable[i] = std::sin(i * DegreeInRadians);
    }
    for (int i = 180; i < 360; ++i) {
        SinTable[i] = -SinTable[i - 180];
    }
    for (int i = 0; i < 360; ++i) {
        CosTable[i] = SinTable[(i + 90) % 360];
    }
}

void BuildPerspectiveTable() {
    for (int i = 0; i < PerspectiveTableSize; ++i) {
        const int z = i + PerspectiveTableMinDepth;
        const double s = ComputePerspectiveScale(static_cast<double>(ViewDepth), z);
        PerspectiveTable[i] = SquaredPerspective != 0 && z != 0 ? s * s : s;
    }
}

double DegreesToRadians(double deg) {
    long double radians = static_cast<long double>(deg) * 3.141592654L * (1.0L / 180);
    return static_cast<double>(radians);
}

int GetSign(int v) {
    return (v > 0) - (v < 0);
}

int GetBearing(int x1, int y1, int x2, int y2) {
    // Differences in 64 bits: exact in a double and free of signed overflow.
    std::int64_t dx = static_cast<std::int64_t>(x2) - x1;
    std::int64_t dy = static_cast<std::int64_t>(y2) - y1;
    int a;
    if (dy != 0) {
        double radians = std::atan2(static_cast<double>(dx), static_cast<double>(-dy));
        // Times 180 first, then times the reciprocal of the game's pi: a whole
        // degree comes out just short and truncates towards 0.
        a = static_cast<int>(radians * 180.0 * (1.0 / GamePi));
    } else if (dx > 0) {
        a = 90;
    } else if (dx < 0) {
        a = -90;
    } else {
        a = 0;
    }
    return (a + 360) % 360;
}

int RotateVector(int x, int y, int angle, int* outX, int* outY) {
    // No caller passes a negative angle; one is brought into 0..359 rather
    // than read outside the tables.
    int k = angle % 360;
    if (k < 0) {
        k += 360;
    }
    double c = CosTable[k];
    double s = SinTable[k];
    *outX = TruncateToInt(x * c - y * s);
    *outY = TruncateToInt(x * s + y * c);
    return 0;
}

int GetTurnDirection(int from, int to) {
    auto normalise = [](int a) -> std::int64_t {
        if (a >= 0) {
            return a;
        }
        std::int64_t whole = a / 360;
        if (whole < 0) {
            whole = -whole;
        }
        return (a + 360 * whole + 360) % 360;
    };
    // Compared in 64 bits: from +/- 180 must not overflow for large angles.
    std::int64_t f = normalise(from);
    std::int64_t t = normalise(to);
    if ((f < t && t <= f + 180) || t < f - 180) {
        return 1;
    }
    if ((f - 180 <= t && t < f) || t > f + 180) {
        return -1;
    }
    return 0;
}

int GetAngleDifference(int a, int b) {
    // |a - b| in 64 bits: INT_MIN and INT_MAX are 2^32 - 1 apart.
    std::int64_t diff = static_cast<std::int64_t>(a) - b;
    if (diff < 0) {
        diff = -diff;
    }
    int d = static_cast<int>((diff + 360) % 360);
    return d <= 180 ? d : 360 - d;
}

int GetDistance(int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) {
        return 0;
    }
    // Differences in 64 bits (exact as doubles); squares and root in double.
    double dx = static_cast<double>(static_cast<std::int64_t>(x1) - x2);
    double dy = static_cast<double>(static_cast<std::int64_t>(y1) - y2);
    return TruncateToInt(std::sqrt(dx * dx + dy * dy));
}

double LookupPerspectiveScale(double focal, int z) {
    if (focal == 0.0 || z == 0) {
        return -1.0;
    }
    if (z < PerspectiveTableMinDepth || z > 899) {
        return 0.0;
    }
    return PerspectiveTable[z - PerspectiveTableMinDepth];
}

double ComputePerspectiveScale(double focal, int z) {
    if (focal == 0.0 || z == 0) {
        return -1.0;
    }
    // Through the reciprocal, not focal / z: the two differ in the last bit
    // for hundreds of depths.
    return 1.0 / (z * (1.0 / focal));
}

int ComputeStepTowards(int speedZ, int x1, int y1, int z1, int x2, int y2, int z2,
                       int* outDx, int* outDy, int* outDz) {
    std::int64_t frames = CountDepthSteps(speedZ, z1, z2);
    if (frames == 0) {
        return -1;
    }
    // Planar differences in 64 bits; rounded to nearest, halves away from zero.
    std::int64_t diffX = static_cast<std::int64_t>(x2) - x1;
    std::int64_t diffY = static_cast<std::int64_t>(y2) - y1;
    double steps = static_cast<double>(frames);
    *outDx = TruncateToInt(static_cast<double>(diffX) / steps + 0.5 * GetSign64(diffX));
    *outDy = TruncateToInt(static_cast<double>(diffY) / steps + 0.5 * GetSign64(diffY));
    *outDz = ScaleBySign(speedZ, static_cast<std::int64_t>(z2) - z1);
    return 0;
}

int ComputePolarStepTowards(int speedZ, int x1, int y1, int z1, int x2, int y2, int z2,
                            int* outDz, int* outAngle, int* outPlanarSpeed) {
    std::int64_t frames = CountDepthSteps(speedZ, z1, z2);
    if (frames == 0) {
        return -1;
    }
    *outDz = ScaleBySign(speedZ, static_cast<std::int64_t>(z2) - z1);
    *outAngle = GetBearing(x1, y1, x2, y2);
    *outPlanarSpeed = static_cast<int>(GetDistance(x1, y1, x2, y2) / frames);
    return 0;
}
