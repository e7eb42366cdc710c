// The loaders of stages 1 to 5 as manifests. Rectangles are (x, y, w, h) on
// the loader's sheet, at most 1024 x 1024 pixels.
//
// The sheets follow the family layout of the later stage sheets: the horizon
// pictures top left, the common bullets and the orbiter beside the backdrop,
// the small enemies down the left, the bullet rows and the boss's 54 x 72
// poses along the bottom. Pictures too large for that half (the first boss,
// the bosses' parts and forms, the wide enemies) lie in the right half.
#include <iterator>

#include "graphics_sets/graphics_sets.h"
#include "graphics_sets/stage_manifest.h"
#include "objects/object_kinds.h"

namespace {

using namespace Manifest;
namespace K = ObjectKind;

// Short local names for the rules and flags keep each row on one line; Centred goes mostly to
// moving enemies, bullets and poses, Corner to ground objects and the large boss pictures.
constexpr int Centred = SizeRule::Centred;
constexpr int Corner = SizeRule::Corner;
// Only the three horizon rows use this rule.
constexpr int Pixels = SizeRule::PixelsOnly;
// Rows that have a Shadow entry pass this flag to Measure; sets without one, such as the orbiter,
// Boss2Part, Boss3Pod, the banners and the portraits, pass 0 instead.
constexpr int Shadowed = MeasureFlag::Shadow;
// Adds HeightLess5 to the shadow flag; in these five manifests only the PostObstacle rows take it.
constexpr int ShadowedLess5 = MeasureFlag::Shadow | MeasureFlag::HeightLess5;

// The common entries lie in the same place on every stage sheet.
#define HORIZON_ROWS                                                                                  \
    Frame(K::HorizonBackdrop, 0, 0, 0, 320, 240), Measure(K::HorizonBackdrop, Pixels, 0, 0),           \
    Frame(K::HorizonStripFar, 0, 0, 243, 512, 46), Measure(K::HorizonStripFar, Pixels, 0, 0),          \
    Frame(K::HorizonStripNear, 0, 0, 292, 512, 40), Measure(K::HorizonStripNear, Pixels, 0, 0)

// Bullets A, B and C are 54 x 54 frames in one column at x 403: B at y 4, C at y 59 and A at y
// 114, each 55 below the last. All three point their shadow at the same 54 x 17 picture at (458,
// 114), just right of the column, since 403 + 54 = 457.
#define BULLET_A_ROWS                                                                                 \
    Frame(K::EnemyBulletA, 0, 403, 114, 54, 54), Shadow(K::EnemyBulletA, 458, 114, 54, 17),           \
    Measure(K::EnemyBulletA, Centred, 0, Shadowed)

// Differs from bullet A only in the frame's y of 4, the top of the column.
#define BULLET_B_ROWS                                                                                 \
    Frame(K::EnemyBulletB, 0, 403, 4, 54, 54), Shadow(K::EnemyBulletB, 458, 114, 54, 17),             \
    Measure(K::EnemyBulletB, Centred, 0, Shadowed)

// The middle of the column, 59 = 4 + 55.
#define BULLET_C_ROWS                                                                                 \
    Frame(K::EnemyBulletC, 0, 403, 59, 54, 54), Shadow(K::EnemyBulletC, 458, 114, 54, 17),            \
    Measure(K::EnemyBulletC, Centred, 0, Shadowed)

// The 27 x 27 orbiter sits right of bullet B at (458, 4) and ends at y 31, above the scripted
// bullet that starts at y 59 in the same column; it has no shadow.
#define ORBITER_ROWS Frame(K::Orbiter, 0, 458, 4, 27, 27), Measure(K::Orbiter, Centred, 0, 0)

// Two 82 x 62 frames step 63 down from (0, 558), at y 558 and 621, so the second ends at 682 and
// the shadow starts at 684 = 558 + 2 x 63. Small enemy E, one column right at x 83, points at this
// same shadow rectangle in stages 2 to 5.
#define SMALL_ENEMY_D_ROWS                                                                            \
    Frames(K::SmallEnemyD, 0, 2, 0, 558, 82, 62, 0, 63), Shadow(K::SmallEnemyD, 0, 684, 82, 25),      \
    Measure(K::SmallEnemyD, Centred, 0, Shadowed)

// Eight big bullets, then eight small ones in two rows of four.
#define BULLET_D_ROWS                                                                                 \
    Frames(K::EnemyBulletD, 0, 8, 34, 828, 45, 45, 48, 0),                                            \
    Frames(K::EnemyBulletD, 8, 4, 418, 828, 21, 21, 24, 0),                                           \
    Frames(K::EnemyBulletD, 12, 4, 418, 852, 21, 21, 24, 0),                                          \
    Shadow(K::EnemyBulletD, 418, 780, 45, 22), Measure(K::EnemyBulletD, Centred, 0, Shadowed)

// The blended bullets are D's big-bullet run one row higher: eight 45 x 45 frames from x 34
// stepping 48 end at 34 + 7 x 48 + 45 = 415, and at y 780 they end at 825, before D's row at 828.
// They share D's shadow at (418, 780), at the top of the column where D's small bullets sit at y
// 828 and 852.
#define BULLET_BLENDED_ROWS                                                                           \
    Frames(K::EnemyBulletBlended, 0, 8, 34, 780, 45, 45, 48, 0),                                      \
    Shadow(K::EnemyBulletBlended, 418, 780, 45, 22), Measure(K::EnemyBulletBlended, Centred, 0, Shadowed)

// One 45 x 45 frame at (458, 59), right of bullet C and below the orbiter; it also points at D's
// shadow at (418, 780).
#define BULLET_SCRIPTED_ROWS                                                                          \
    Frame(K::EnemyBulletScripted, 0, 458, 59, 45, 45), Shadow(K::EnemyBulletScripted, 418, 780, 45, 22), \
    Measure(K::EnemyBulletScripted, Centred, 0, Shadowed)

// The banners of the boss, row boss - 1; every boss here shows columns 2 and 3.
#define BANNER_ROWS(row) Banner(0, row, 2), Banner(1, row, 3), Measure(K::AttackNameBanner, Centred, 0, 0)

// A boss's four 54 x 72 poses along the bottom, with the portrait's slice on the first.
#define BOSS_POSE_ROWS(kind)                                                                          \
    Frames(kind, 0, 4, 286, 876, 54, 72, 57, 0), Shadow(kind, 418, 805, 54, 21),                      \
    Measure(kind, Centred, 0, Shadowed)

// Each boss here passes a rectangle the size of one 54 x 72 pose, together with its cut-in
// picture's path: stage 2 the first pose of its second row at (286, 951), stages 3 to 5 the first
// pose at (286, 876).
#define PORTRAIT_ROWS(x, y, path) Portrait(x, y, 54, 72, path), Measure(K::CutInPortrait, Centred, 0, 0)

// BossPartEnd() splits each list into the boss's rows above it and the rest of the stage below,
// and RunStageManifest receives that split together with bossPartOnly. Boss1 fills the top of the
// right half: three 512 x 145 frames stepping 146 down end at 2 x 146 + 145 = 437, so its shadow
// lies at y 438. Small enemy A's four 58-wide frames stepping 59 lie at x 0, 59, 118 and 177, so
// its shadow starts at 236 = 4 x 59. Stage 1 has no banner, orbiter or portrait rows.
constexpr StageManifestRow Stage01Rows[] = {
    BULLET_A_ROWS,
    BULLET_B_ROWS,
    Frames(K::Boss1, 0, 3, 512, 0, 512, 145, 0, 146),
    Shadow(K::Boss1, 512, 438, 512, 52),
    Measure(K::Boss1, Corner, 0, Shadowed),
    Frames(K::Boss1Part, 0, 2, 512, 491, 45, 43, 46, 0),
    Shadow(K::Boss1Part, 604, 491, 45, 18),
    Measure(K::Boss1Part, Centred, 0, Shadowed),
    // The trail's shadow is narrower than its frames and gives the width.
    Frames(K::GroundTrail, 0, 4, 512, 535, 58, 54, 59, 0),
    Shadow(K::GroundTrail, 749, 535, 54, 17),
    Measure(K::GroundTrail, Corner, 0, Shadowed),
    BossPartEnd(),
    HORIZON_ROWS,
    // So is the ground target's.
    Frame(K::GroundTargetA, 0, 396, 438, 71, 240),
    Shadow(K::GroundTargetA, 396, 679, 65, 18),
    Measure(K::GroundTargetA, Corner, 0, Shadowed),
    Frame(K::PostObstacle, 0, 324, 438, 44, 241),
    Shadow(K::PostObstacle, 324, 680, 44, 16),
    Measure(K::PostObstacle, Corner, 0, ShadowedLess5),
    Frame(K::BarObstacle, 0, 0, 333, 464, 86),
    Shadow(K::BarObstacle, 0, 420, 464, 16),
    Measure(K::BarObstacle, Corner, 0, Shadowed),
    Frame(K::SoftObstacleA, 0, 100, 438, 65, 35),
    Shadow(K::SoftObstacleA, 100, 474, 65, 18),
    Measure(K::SoftObstacleA, Corner, 0, Shadowed),
    Frame(K::GroundTargetB, 0, 166, 438, 65, 35),
    Shadow(K::GroundTargetB, 166, 474, 65, 18),
    Measure(K::GroundTargetB, Corner, 0, Shadowed),
    Frame(K::SoftObstacleB, 0, 100, 493, 118, 56),
    Shadow(K::SoftObstacleB, 100, 550, 118, 19),
    Measure(K::SoftObstacleB, Corner, 0, Shadowed),
    BULLET_C_ROWS,
    Frames(K::SmallEnemyA, 0, 4, 0, 780, 58, 63, 59, 0),
    Shadow(K::SmallEnemyA, 236, 780, 58, 16),
    Measure(K::SmallEnemyA, Centred, 0, Shadowed),
    Frames(K::SmallEnemyB, 0, 2, 0, 844, 58, 63, 59, 0),
    Shadow(K::SmallEnemyB, 118, 844, 58, 16),
    Measure(K::SmallEnemyB, Centred, 0, Shadowed),
    Frames(K::SmallEnemyC, 0, 4, 0, 908, 58, 63, 59, 0),
    Shadow(K::SmallEnemyC, 236, 908, 58, 16),
    Measure(K::SmallEnemyC, Centred, 0, Shadowed),
    SMALL_ENEMY_D_ROWS,
};

// Boss2's eight poses fill both pose rows, at y 876 and 951, and 951 + 72 = 1023 just fits the
// 1024 rows of the sheet. Slot 62 is the last of the 63 frames of a set. Boss2Part is a second 155
// x 147 picture right beside the boss's at 668 = 512 + 155 + 1. Small enemy A here is one wide
// frame under those pictures, with its shadow at y 205 = 148 + 56 + 1.
constexpr StageManifestRow Stage02Rows[] = {
    BULLET_A_ROWS,
    BULLET_B_ROWS,
    BULLET_C_ROWS,
    BULLET_D_ROWS,
    BULLET_BLENDED_ROWS,
    BANNER_ROWS(1),
    ORBITER_ROWS,
    // Eight poses in two rows; frame 62 is the part's picture, which the
    // boss does not take its size from.
    Frames(K::Boss2, 0, 4, 286, 876, 54, 72, 57, 0),
    Frames(K::Boss2, 4, 4, 286, 951, 54, 72, 57, 0),
    Frame(K::Boss2, 62, 512, 0, 155, 147),
    Shadow(K::Boss2, 418, 805, 54, 21),
    Measure(K::Boss2, Centred, 0, Shadowed),
    Frame(K::Boss2Part, 0, 668, 0, 155, 147),
    Measure(K::Boss2Part, Centred, 0, 0),
    PORTRAIT_ROWS(286, 951, "image\\ZV_cutin_dovra.bmp"),
    BossPartEnd(),
    HORIZON_ROWS,
    Frame(K::GroundTargetA, 0, 396, 438, 71, 240),
    Shadow(K::GroundTargetA, 396, 679, 71, 25),
    Measure(K::GroundTargetA, Corner, 0, Shadowed),
    Frame(K::PostObstacle, 0, 324, 438, 71, 240),
    Shadow(K::PostObstacle, 324, 679, 71, 25),
    Measure(K::PostObstacle, Corner, 0, ShadowedLess5),
    Frame(K::SoftObstacleA, 0, 100, 438, 65, 35),
    Shadow(K::SoftObstacleA, 100, 474, 65, 18),
    Measure(K::SoftObstacleA, Corner, 0, Shadowed),
    Frame(K::GroundTargetB, 0, 166, 438, 65, 35),
    Shadow(K::GroundTargetB, 166, 474, 65, 18),
    Measure(K::GroundTargetB, Corner, 0, Shadowed),
    Frame(K::SmallEnemyA, 0, 512, 148, 118, 56),
    Shadow(K::SmallEnemyA, 512, 205, 118, 19),
    Measure(K::SmallEnemyA, Centred, 0, Shadowed),
    Frames(K::SmallEnemyC, 0, 4, 0, 333, 58, 63, 59, 0),
    Shadow(K::SmallEnemyC, 236, 333, 58, 16),
    Measure(K::SmallEnemyC, Centred, 0, Shadowed),
    SMALL_ENEMY_D_ROWS,
    Frames(K::SmallEnemyE, 0, 2, 83, 558, 82, 77, 0, 78),
    Shadow(K::SmallEnemyE, 0, 684, 82, 25),
    Measure(K::SmallEnemyE, Centred, 0, Shadowed),
};

// Stage 3 lists its PostObstacle rows before the bullets, so they fall on the boss's side of
// BossPartEnd(). The carrier's eight 54-wide frames step 55 from x 512, and the last ends at 512 +
// 7 x 55 + 54 = 951, so its shadow sits at 952 and ends at 1006, inside the 1024 width.
constexpr StageManifestRow Stage03Rows[] = {
    Frame(K::PostObstacle, 0, 324, 438, 71, 240),
    Shadow(K::PostObstacle, 324, 679, 71, 25),
    Measure(K::PostObstacle, Corner, 0, ShadowedLess5),
    BULLET_A_ROWS,
    BULLET_B_ROWS,
    BULLET_C_ROWS,
    BULLET_D_ROWS,
    BULLET_BLENDED_ROWS,
    BANNER_ROWS(2),
    ORBITER_ROWS,
    BOSS_POSE_ROWS(K::Boss3),
    // The pod's second frame is the single pixel at its first one's corner.
    Frame(K::Boss3Pod, 0, 512, 0, 155, 147),
    Frame(K::Boss3Pod, 1, 512, 0, 1, 1),
    Measure(K::Boss3Pod, Centred, 0, 0),
    // Two heights from one corner; the set takes the shorter one.
    Frame(K::FallingObject, 0, 668, 0, 71, 240),
    Frame(K::FallingObject, 1, 668, 0, 71, 226),
    Shadow(K::FallingObject, 740, 0, 71, 25),
    Measure(K::FallingObject, Corner, 1, Shadowed),
    PORTRAIT_ROWS(286, 876, "image\\ZV_cutin_frell.bmp"),
    BossPartEnd(),
    HORIZON_ROWS,
    Frame(K::GroundTargetA, 0, 512, 241, 142, 192),
    Shadow(K::GroundTargetA, 512, 434, 142, 37),
    Measure(K::GroundTargetA, Corner, 0, Shadowed),
    Frame(K::SoftObstacleA, 0, 100, 438, 65, 35),
    Shadow(K::SoftObstacleA, 100, 474, 65, 18),
    Measure(K::SoftObstacleA, Corner, 0, Shadowed),
    Frame(K::GroundTargetB, 0, 166, 438, 65, 35),
    Shadow(K::GroundTargetB, 166, 474, 65, 18),
    Measure(K::GroundTargetB, Corner, 0, Shadowed),
    Frames(K::SmallEnemyA, 0, 4, 655, 241, 71, 38, 72, 0),
    Shadow(K::SmallEnemyA, 655, 280, 71, 15),
    Measure(K::SmallEnemyA, Centred, 0, Shadowed),
    Frames(K::SmallEnemyC, 0, 4, 0, 333, 58, 63, 59, 0),
    Shadow(K::SmallEnemyC, 236, 333, 58, 16),
    Measure(K::SmallEnemyC, Centred, 0, Shadowed),
    SMALL_ENEMY_D_ROWS,
    Frames(K::SmallEnemyE, 0, 2, 83, 558, 82, 77, 0, 78),
    Shadow(K::SmallEnemyE, 0, 684, 82, 25),
    Measure(K::SmallEnemyE, Centred, 0, Shadowed),
    Frame(K::SmallEnemyF, 0, 166, 558, 109, 109),
    Shadow(K::SmallEnemyF, 166, 668, 109, 24),
    Measure(K::SmallEnemyF, Centred, 0, Shadowed),
    Frames(K::CarrierEnemy, 0, 8, 512, 472, 54, 72, 55, 0),
    Shadow(K::CarrierEnemy, 952, 472, 54, 21),
    Measure(K::CarrierEnemy, Centred, 0, Shadowed),
};

// Stage 4 adds the scripted bullet and moves PostObstacle to two frames in the right half, at x
// 512 and 584, with the shadow at 656. The crawler's six 71-wide frames stepping 72 end at 512 + 5
// x 72 + 71 = 943, and its shadow follows at 944. The first form's 128 x 147 frames step 129, so
// each row holds x 512 and 641 and ends at 768; the second row starts at 791 = 643 + 147 + 1.
constexpr StageManifestRow Stage04Rows[] = {
    BULLET_A_ROWS,
    BULLET_B_ROWS,
    BULLET_C_ROWS,
    BULLET_D_ROWS,
    BULLET_BLENDED_ROWS,
    BULLET_SCRIPTED_ROWS,
    BANNER_ROWS(3),
    ORBITER_ROWS,
    BOSS_POSE_ROWS(K::Boss4),
    PORTRAIT_ROWS(286, 876, "image\\ZV_cutin_galtek.bmp"),
    BossPartEnd(),
    HORIZON_ROWS,
    Frame(K::GroundTargetA, 0, 396, 438, 71, 240),
    Shadow(K::GroundTargetA, 396, 679, 71, 25),
    Measure(K::GroundTargetA, Corner, 0, Shadowed),
    Frames(K::PostObstacle, 0, 2, 512, 0, 71, 240, 72, 0),
    Shadow(K::PostObstacle, 656, 0, 71, 25),
    Measure(K::PostObstacle, Corner, 0, ShadowedLess5),
    Frame(K::SoftObstacleA, 0, 100, 438, 65, 35),
    Shadow(K::SoftObstacleA, 100, 474, 65, 18),
    Measure(K::SoftObstacleA, Corner, 0, Shadowed),
    Frame(K::GroundTargetB, 0, 166, 438, 65, 35),
    Shadow(K::GroundTargetB, 166, 474, 65, 18),
    Measure(K::GroundTargetB, Corner, 0, Shadowed),
    Frames(K::SmallEnemyA, 0, 4, 512, 241, 71, 38, 72, 0),
    Shadow(K::SmallEnemyA, 800, 241, 71, 15),
    Measure(K::SmallEnemyA, Centred, 0, Shadowed),
    Frames(K::SmallEnemyC, 0, 4, 0, 333, 58, 63, 59, 0),
    Shadow(K::SmallEnemyC, 236, 333, 58, 16),
    Measure(K::SmallEnemyC, Centred, 0, Shadowed),
    SMALL_ENEMY_D_ROWS,
    Frames(K::SmallEnemyE, 0, 2, 83, 558, 82, 77, 0, 78),
    Shadow(K::SmallEnemyE, 0, 684, 82, 25),
    Measure(K::SmallEnemyE, Centred, 0, Shadowed),
    Frame(K::SmallEnemyF, 0, 166, 558, 109, 109),
    Shadow(K::SmallEnemyF, 166, 668, 109, 24),
    Measure(K::SmallEnemyF, Centred, 0, Shadowed),
    Frames(K::SmallEnemyG, 0, 4, 512, 280, 68, 77, 69, 0),
    Shadow(K::SmallEnemyG, 788, 280, 68, 21),
    Measure(K::SmallEnemyG, Centred, 0, Shadowed),
    Frames(K::CarrierEnemy, 0, 8, 512, 472, 54, 72, 55, 0),
    Shadow(K::CarrierEnemy, 952, 472, 54, 21),
    Measure(K::CarrierEnemy, Centred, 0, Shadowed),
    Frames(K::CrawlerNest, 0, 2, 512, 545, 71, 25, 72, 0),
    Shadow(K::CrawlerNest, 656, 545, 71, 25),
    Measure(K::CrawlerNest, Corner, 0, Shadowed),
    Frames(K::Crawler, 0, 6, 512, 571, 71, 71, 72, 0),
    Shadow(K::Crawler, 944, 571, 71, 25),
    Measure(K::Crawler, Centred, 0, Shadowed),
    // The boss's first form, two rows of two.
    Frames(K::Boss4FirstForm, 0, 2, 512, 643, 128, 147, 129, 0),
    Frames(K::Boss4FirstForm, 2, 2, 512, 791, 128, 147, 129, 0),
    Shadow(K::Boss4FirstForm, 770, 643, 128, 27),
    Measure(K::Boss4FirstForm, Corner, 0, Shadowed),
};

// Stage 5's pulsing attachment comes from its own picture file rather than a rectangle of the
// sheet, and it is measured without a shadow. Here the carrier has four frames, so its shadow
// moves to 732 = 512 + 4 x 55. Small enemy A's 84-wide frames step 85, which puts its shadow at
// 852 = 512 + 4 x 85.
constexpr StageManifestRow Stage05Rows[] = {
    BULLET_A_ROWS,
    BULLET_B_ROWS,
    BULLET_C_ROWS,
    BULLET_D_ROWS,
    BULLET_BLENDED_ROWS,
    BULLET_SCRIPTED_ROWS,
    BANNER_ROWS(4),
    ORBITER_ROWS,
    Picture(K::PulsingAttachment, 0, "image\\ZV_magiccircle1w.bmp"),
    Measure(K::PulsingAttachment, Centred, 0, 0),
    BOSS_POSE_ROWS(K::Boss5),
    Frame(K::Boss5Carrier, 0, 512, 0, 128, 147),
    Shadow(K::Boss5Carrier, 512, 148, 128, 19),
    Measure(K::Boss5Carrier, Corner, 0, Shadowed),
    Frames(K::Boss5ChainSegment, 0, 2, 641, 0, 47, 33, 48, 0),
    Shadow(K::Boss5ChainSegment, 737, 0, 47, 15),
    Measure(K::Boss5ChainSegment, Centred, 0, Shadowed),
    Frames(K::MineEmitter, 0, 2, 641, 34, 45, 45, 46, 0),
    Shadow(K::MineEmitter, 733, 34, 45, 22),
    Measure(K::MineEmitter, Centred, 0, Shadowed),
    Frames(K::ExpandingOrb, 0, 2, 641, 80, 54, 54, 55, 0),
    Shadow(K::ExpandingOrb, 751, 80, 54, 17),
    Measure(K::ExpandingOrb, Centred, 0, Shadowed),
    PORTRAIT_ROWS(286, 876, "image\\ZV_cutin_brisendor.bmp"),
    BossPartEnd(),
    HORIZON_ROWS,
    Frame(K::GroundTargetA, 0, 396, 438, 71, 240),
    Shadow(K::GroundTargetA, 396, 679, 71, 25),
    Measure(K::GroundTargetA, Corner, 0, Shadowed),
    Frame(K::PostObstacle, 0, 324, 438, 71, 240),
    Shadow(K::PostObstacle, 324, 679, 71, 25),
    Measure(K::PostObstacle, Corner, 0, ShadowedLess5),
    Frame(K::SoftObstacleA, 0, 100, 438, 65, 35),
    Shadow(K::SoftObstacleA, 100, 474, 65, 18),
    Measure(K::SoftObstacleA, Corner, 0, Shadowed),
    Frame(K::WallObstacle, 0, 512, 241, 80, 97),
    Shadow(K::WallObstacle, 512, 339, 80, 14),
    Measure(K::WallObstacle, Corner, 0, Shadowed),
    Frames(K::SmallEnemyA, 0, 4, 512, 354, 84, 84, 85, 0),
    Shadow(K::SmallEnemyA, 852, 354, 84, 16),
    Measure(K::SmallEnemyA, Centred, 0, Shadowed),
    SMALL_ENEMY_D_ROWS,
    Frames(K::SmallEnemyE, 0, 2, 83, 558, 82, 77, 0, 78),
    Shadow(K::SmallEnemyE, 0, 684, 82, 25),
    Measure(K::SmallEnemyE, Centred, 0, Shadowed),
    Frame(K::SmallEnemyF, 0, 166, 558, 109, 109),
    Shadow(K::SmallEnemyF, 166, 668, 109, 24),
    Measure(K::SmallEnemyF, Centred, 0, Shadowed),
    Frames(K::SmallEnemyG, 0, 4, 512, 439, 68, 77, 69, 0),
    Shadow(K::SmallEnemyG, 788, 439, 68, 21),
    Measure(K::SmallEnemyG, Centred, 0, Shadowed),
    Frames(K::CarrierEnemy, 0, 4, 512, 517, 54, 72, 55, 0),
    Shadow(K::CarrierEnemy, 732, 517, 54, 21),
    Measure(K::CarrierEnemy, Centred, 0, Shadowed),
    Frame(K::PostRider, 0, 593, 241, 80, 97),
    Shadow(K::PostRider, 593, 339, 80, 14),
    Measure(K::PostRider, Corner, 0, Shadowed),
};

#undef HORIZON_ROWS
#undef BULLET_A_ROWS
#undef BULLET_B_ROWS
#undef BULLET_C_ROWS
#undef ORBITER_ROWS
#undef SMALL_ENEMY_D_ROWS
#undef BULLET_D_ROWS
#undef BULLET_BLENDED_ROWS
#undef BULLET_SCRIPTED_ROWS
#undef BANNER_ROWS
#undef BOSS_POSE_ROWS
#undef PORTRAIT_ROWS

// N is deduced from the array's type, so the count handed on always matches the rows written in
// the list, even after rows are added or removed.
template <int N>
constexpr StageManifest SheetManifest(const char* sheet, const StageManifestRow (&rows)[N])
{
    // Builds the manifest from the sheet path, a pointer to the first row and the row count, in
    // that order.
    return {sheet, rows, N};
}

}  // namespace

// Each stage loader pairs its sheet with its row list and passes bossPartOnly on unchanged; the
// doubled backslashes in the path are C++ escapes for single backslash separators.
void LoadStage01Graphics(int bossPartOnly)
{
    // bossPartOnly is not read here, so its effect on which rows load lies with RunStageManifest.
    RunStageManifest(SheetManifest("image\\ZV_STAGE01.bmp", Stage01Rows), bossPartOnly);
}

void LoadStage02Graphics(int bossPartOnly)
{
    RunStageManifest(SheetManifest("image\\ZV_STAGE02.bmp", Stage02Rows), bossPartOnly);
}

void LoadStage03Graphics(int bossPartOnly)
{
    RunStageManifest(SheetManifest("image\\ZV_STAGE03.bmp", Stage03Rows), bossPartOnly);
}

void LoadStage04Graphics(int bossPartOnly)
{
    RunStageManifest(SheetManifest("image\\ZV_STAGE04.bmp", Stage04Rows), bossPartOnly);
}

void LoadStage05Graphics(int bossPartOnly)
{
    RunStageManifest(SheetManifest("image\\ZV_STAGE05.bmp", Stage05Rows), bossPartOnly);
}
