// Shared geometry: fine units (1/8 pixel), depth, whole-degree angles
// (0 up, growing clockwise on screen), the trig and perspective tables and the
// small integer helpers built on them. Their truncations are game behaviour.
#pragma once

// The depth constants: the player plane, which is also the focal constant of
// the perspective (scale ViewDepth / z), the far limit beyond which objects
// are removed, the depth of new enemies, the player shots' launch speed and a
// new run's forward speed, which start at the defaults below. Only the
// developer build's tuning screen changes them (with SquaredPerspective,
// which squares the perspective scale), for the rest of the program; the game
// as shipped never writes them.
inline constexpr int DefaultViewDepth = 40;
inline constexpr int DefaultFarDepthLimit = 1000;
inline constexpr int DefaultSpawnDepth = 800;
inline constexpr int DefaultPlayerShotLaunchSpeed = 40;
inline constexpr int DefaultStartForwardSpeed = 6;
extern int ViewDepth;
extern int FarDepthLimit;
extern int SpawnDepth;
extern int PlayerShotLaunchSpeed;
extern int StartForwardSpeed;
extern int SquaredPerspective;

// A depth in a data row: a number, or one of the depth constants plus an
// offset (AtSpawnDepth - 80), read when the row is used so that a tuned
// constant reaches the row.
struct DepthTerm {
    const int* base = nullptr;
    int offset = 0;
    constexpr DepthTerm(int depth) : offset(depth) {}
    constexpr DepthTerm(const int* constant, int plus) : base(constant), offset(plus) {}
};
constexpr DepthTerm operator+(DepthTerm term, int plus) { return {term.base, term.offset + plus}; }
constexpr DepthTerm operator-(DepthTerm term, int minus) { return {term.base, term.offset - minus}; }
inline constexpr DepthTerm AtViewDepth{&ViewDepth, 0};
inline constexpr DepthTerm AtFarDepthLimit{&FarDepthLimit, 0};
inline constexpr DepthTerm AtSpawnDepth{&SpawnDepth, 0};
inline int ResolveDepth(DepthTerm term) { return (term.base != nullptr ? *term.base : 0) + term.offset; }

// Points outside the screen in fine units: rows left x, right x, top y,
// ground y and high y; column c of the first two rows is where the screen's
// borders lie at depth 200 x (c + 1).
inline constexpr int OffscreenPoints[5][5] = {
    {-5120, -11520, -17920, -24320, -30720},
    {7680, 14080, 20480, 26880, 33280},
    {-7040, -15840, -24640, -33440, -42240},
    {1920, 1920, 1920, 1920, 1920},
    {-1000, -2500, -4000, -5500, -7000},
};

inline constexpr int PerspectiveTableMinDepth = -100;
inline constexpr int PerspectiveTableSize = 1999;  // depths -100..1898

extern double SinTable[360];
extern double CosTable[360];
extern double PerspectiveTable[PerspectiveTableSize];  // entry z + 100

// Fills SinTable and CosTable; called once at start-up.
void BuildTrigTables();
// Fills PerspectiveTable from ViewDepth and SquaredPerspective: once at
// start-up after BuildTrigTables, and again whenever the tuning screen
// changes either.
void BuildPerspectiveTable();

// Degrees to radians through 3.141592654, in extended precision.
double DegreesToRadians(double deg);

int GetSign(int v);
// Direction from point 1 to point 2, 0..359 (180 never occurs).
int GetBearing(int x1, int y1, int x2, int y2);
// Turns (x, y) clockwise on screen by angle degrees. Returns 0.
int RotateVector(int x, int y, int angle, int* outX, int* outY);
// +1 to turn by increasing the angle, -1 by decreasing, 0 when equal.
int GetTurnDirection(int from, int to);
// 0..180.
int GetAngleDifference(int a, int b);
// Truncated Euclidean distance.
int GetDistance(int x1, int y1, int x2, int y2);

// Scale at depth z, read from PerspectiveTable: -1.0 for focal 0.0 or z 0,
// 0.0 outside depths -100..899. focal is only tested for 0.0.
double LookupPerspectiveScale(double focal, int z);
// focal / z, formed as 1.0 / (z * (1.0 / focal)); -1.0 for focal 0.0 or z 0.
double ComputePerspectiveScale(double focal, int z);

// Per-frame steps from point 1 to point 2 with a depth speed of speedZ.
// Return 0, or -1 (outputs untouched) when speedZ is 0 or the depth gap is
// less than one step.
int ComputeStepTowards(int speedZ, int x1, int y1, int z1, int x2, int y2, int z2,
                       int* outDx, int* outDy, int* outDz);
int ComputePolarStepTowards(int speedZ, int x1, int y1, int z1, int x2, int y2, int z2,
                            int* outDz, int* outAngle, int* outPlanarSpeed);
