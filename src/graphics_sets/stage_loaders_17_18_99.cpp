// Stage 17, the final stage and the staff roll, each loader's sprite sets as
// one manifest.
#include "graphics_sets/graphics_sets.h"
#include "graphics_sets/stage_manifest.h"
#include "objects/object_kinds.h"

namespace {

using namespace Manifest;
namespace K = ObjectKind;

// Half is the Centred rule under a shorter name and is used by most sets. Corner goes to
// EnemyBulletScripted in Stage17Rows and to the ground targets and obstacles.
constexpr int Half = SizeRule::Centred;
constexpr int Corner = SizeRule::Corner;
// PixelsOnly is used only by the three horizon sets, which carry no shadow.
constexpr int Pixels = SizeRule::PixelsOnly;
// Every Measure row whose set has a Shadow or CopyShadow row passes this. The orbiter, banner,
// circle, horizon, glyph, StageBoundEffect and VanishingPointSprite sets pass without it.
constexpr int Shadowed = MeasureFlag::Shadow;
// WidthKept appears here only beside a 1 x 1 Shadow row, as on SmallEnemyA, BlockObstacle,
// EnemyBulletA of stage 18 and ArmingDebris. Stage 11's set 102 has a 1 x 1 shadow without this
// flag, and there the shadow's width is taken as the width.
constexpr int WidthKept = MeasureFlag::WidthKept;
// HeightLessFive is set on the post, bar and block obstacles, and in Stage17Rows on
// EnemyBulletScripted. It always comes together with Shadowed and the Corner rule.
constexpr int HeightLessFive = MeasureFlag::HeightLess5;

// The boss part holds both of stage 17's bosses (15 and 17); boss 15's first
// form belongs to the stage part.
constexpr StageManifestRow Stage17Rows[] = {
    Frame(K::EnemyBulletA, 0, 403, 4, 54, 54),
    Frame(K::EnemyBulletA, 1, 403, 114, 54, 54),
    Shadow(K::EnemyBulletA, 458, 114, 54, 17),
    Measure(K::EnemyBulletA, Half, 0, Shadowed),
    Frame(K::EnemyBulletB, 0, 403, 4, 54, 54),
    Shadow(K::EnemyBulletB, 458, 114, 54, 17),
    Measure(K::EnemyBulletB, Half, 0, Shadowed),
    Frame(K::EnemyBulletC, 0, 403, 59, 54, 54),
    Shadow(K::EnemyBulletC, 458, 114, 54, 17),
    Measure(K::EnemyBulletC, Half, 0, Shadowed),
    // Frame 3 repeats frame 1; boss 15 fires these with frame base 1 only.
    Frame(K::EnemyBulletD, 0, 466, 757, 45, 45),
    Frame(K::EnemyBulletD, 1, 370, 828, 45, 45),
    Frame(K::EnemyBulletD, 2, 370, 734, 45, 45),
    Frame(K::EnemyBulletD, 3, 370, 828, 45, 45),
    Shadow(K::EnemyBulletD, 418, 780, 45, 22),
    Measure(K::EnemyBulletD, Half, 0, Shadowed),
    Frames(K::EnemyBulletBlended, 0, 4, 418, 828, 21, 21, 24, 0),
    Frames(K::EnemyBulletBlended, 4, 4, 418, 852, 21, 21, 24, 0),
    Shadow(K::EnemyBulletBlended, 490, 816, 21, 11),
    Measure(K::EnemyBulletBlended, Half, 0, Shadowed),
    Frame(K::EnemyBulletScripted, 0, 440, 333, 71, 240),
    Frame(K::EnemyBulletScripted, 1, 368, 333, 71, 240),
    Shadow(K::EnemyBulletScripted, 440, 574, 71, 25),
    Measure(K::EnemyBulletScripted, Corner, 0, Shadowed | HeightLessFive),
    Banner(0, 14, 2),
    Banner(1, 14, 3),
    Banner(2, 16, 5),
    Banner(3, 16, 2),
    Banner(4, 16, 3),
    Measure(K::AttackNameBanner, Half, 0, 0),
    Frame(K::Orbiter, 0, 458, 4, 27, 27),
    Measure(K::Orbiter, Half, 0, 0),
    Picture(K::SmallEnemyA, 0, "image\\ZV_magiccircle1w.bmp"),
    Shadow(K::SmallEnemyA, 0, 333, 1, 1),
    Measure(K::SmallEnemyA, Half, 0, Shadowed | WidthKept),
    Picture(K::PulsingAttachment, 0, "image\\ZV_magiccircle1w.bmp"),
    Picture(K::PulsingAttachment, 1, "image\\ZV_magiccircle2w.bmp"),
    Measure(K::PulsingAttachment, Half, 1, 0),
    Frame(K::StageBoundEffect, 0, 1, 822, 194, 194),
    Measure(K::StageBoundEffect, Half, 0, 0),
    Frame(K::ZoomBomb, 0, 274, 780, 93, 93),
    Frame(K::ZoomBomb, 1, 367, 595, 93, 93),
    Shadow(K::ZoomBomb, 274, 756, 93, 23),
    Measure(K::ZoomBomb, Half, 0, Shadowed),
    Frames(K::Boss15, 0, 4, 196, 951, 78, 72, 79, 0),
    Shadow(K::Boss15, 385, 756, 78, 23),
    Measure(K::Boss15, Half, 0, Shadowed),
    Frames(K::Boss17, 0, 4, 286, 876, 54, 72, 57, 0),
    Shadow(K::Boss17, 418, 805, 54, 21),
    Measure(K::Boss17, Half, 0, Shadowed),
    Frames(K::AnchoredShot, 0, 6, 370, 733, 21, 21, 24, 0),
    Frames(K::AnchoredShot, 6, 6, 370, 711, 21, 21, 24, 0),
    Frames(K::AnchoredShot, 12, 6, 370, 689, 21, 21, 24, 0),
    Shadow(K::AnchoredShot, 490, 816, 21, 11),
    Measure(K::AnchoredShot, Half, 0, Shadowed),
    Frame(K::VanishingPointSprite, 0, 235, 624, 131, 131),
    Measure(K::VanishingPointSprite, Half, 0, 0),
    PortraitFrame(0, 196, 951, 78, 72, "image\\ZV_cutin_castrel.bmp"),
    PortraitFrame(1, 286, 876, 54, 72, "image\\ZV_cutin_linvar.bmp"),
    Measure(K::CutInPortrait, Half, 1, 0),
    BossPartEnd(),
    Frame(K::HorizonBackdrop, 0, 0, 0, 320, 240),
    Measure(K::HorizonBackdrop, Pixels, 0, 0),
    Frame(K::HorizonStripFar, 0, 0, 243, 512, 46),
    Measure(K::HorizonStripFar, Pixels, 0, 0),
    Frame(K::HorizonStripNear, 0, 0, 292, 512, 40),
    Measure(K::HorizonStripNear, Pixels, 0, 0),
    Frame(K::GroundTargetA, 0, 439, 333, 73, 240),
    Shadow(K::GroundTargetA, 235, 593, 73, 20),
    Measure(K::GroundTargetA, Corner, 0, Shadowed),
    // The shadow is narrower than the post and gives the width.
    Frame(K::PostObstacle, 0, 321, 0, 81, 242),
    Shadow(K::PostObstacle, 440, 574, 71, 25),
    Measure(K::PostObstacle, Corner, 0, Shadowed | HeightLessFive),
    Frame(K::BarObstacle, 0, 461, 333, 51, 332),
    Shadow(K::BarObstacle, 461, 666, 51, 22),
    Measure(K::BarObstacle, Corner, 0, Shadowed | HeightLessFive),
    Frame(K::BlockObstacle, 0, 166, 541, 293, 51),
    Shadow(K::BlockObstacle, 166, 541, 1, 1),
    Measure(K::BlockObstacle, Corner, 0, Shadowed | HeightLessFive | WidthKept),
    Frame(K::SoftObstacleA, 0, 458, 132, 54, 36),
    Shadow(K::SoftObstacleA, 458, 114, 54, 17),
    Measure(K::SoftObstacleA, Corner, 0, Shadowed),
    Frame(K::GroundTargetB, 0, 458, 169, 54, 36),
    Shadow(K::GroundTargetB, 458, 114, 54, 17),
    Measure(K::GroundTargetB, Corner, 0, Shadowed),
    // Two pictures over the kind's four animation frames; the wider shadow
    // gives the width.
    Frames(K::SmallEnemyC, 0, 2, 0, 468, 68, 77, 69, 0),
    Frame(K::SmallEnemyC, 2, 0, 468, 68, 77),
    Frame(K::SmallEnemyC, 3, 0, 468, 68, 77),
    Shadow(K::SmallEnemyC, 440, 574, 71, 25),
    Measure(K::SmallEnemyC, Half, 0, Shadowed),
    Frames(K::SmallEnemyD, 0, 2, 0, 558, 82, 62, 0, 63),
    Shadow(K::SmallEnemyD, 0, 684, 82, 25),
    Measure(K::SmallEnemyD, Half, 0, Shadowed),
    Frames(K::SmallEnemyE, 0, 2, 83, 558, 82, 77, 0, 78),
    Shadow(K::SmallEnemyE, 0, 684, 82, 25),
    Measure(K::SmallEnemyE, Half, 0, Shadowed),
    Frame(K::SmallEnemyF, 0, 103, 333, 109, 109),
    Shadow(K::SmallEnemyF, 103, 443, 109, 24),
    Measure(K::SmallEnemyF, Half, 0, Shadowed),
    Frames(K::SmallEnemyG, 0, 2, 0, 468, 68, 77, 69, 0),
    Frames(K::SmallEnemyG, 2, 2, 166, 600, 68, 77, 0, 78),
    Shadow(K::SmallEnemyG, 166, 756, 68, 21),
    Measure(K::SmallEnemyG, Half, 0, Shadowed),
    Frames(K::Boss15FirstForm, 0, 2, 213, 333, 112, 103, 113, 0),
    Frames(K::Boss15FirstForm, 2, 2, 213, 437, 112, 103, 113, 0),
    Shadow(K::Boss15FirstForm, 161, 778, 112, 30),
    Measure(K::Boss15FirstForm, Half, 0, Shadowed),
};

// The common part is loaded under every final-stage boss part.
constexpr StageManifestRow Stage18Rows[] = {
    Frame(K::HorizonBackdrop, 0, 0, 0, 320, 240),
    Measure(K::HorizonBackdrop, Pixels, 0, 0),
    Frame(K::HorizonStripFar, 0, 0, 243, 512, 46),
    Measure(K::HorizonStripFar, Pixels, 0, 0),
    Frame(K::HorizonStripNear, 0, 0, 292, 512, 40),
    Measure(K::HorizonStripNear, Pixels, 0, 0),
    Frames(K::GroundVehicle, 0, 4, 513, 879, 122, 72, 123, 0),
    Frames(K::GroundVehicle, 4, 2, 513, 952, 122, 72, 123, 0),
    Shadow(K::GroundVehicle, 759, 952, 122, 23),
    Measure(K::GroundVehicle, Half, 0, Shadowed),
    // Starts from the heroine's own picture, as the system sheet holds it.
    CopyFrame(K::MountTransfer, 0, K::PlayerShip, 24),
    Frames(K::MountTransfer, 1, 4, 513, 604, 40, 68, 0, 67),
    CopyShadow(K::MountTransfer, K::PlayerShip),
    Measure(K::MountTransfer, Half, 4, Shadowed),
    Frame(K::SmallEnemyA, 0, 832, 0, 152, 116),
    Shadow(K::SmallEnemyA, 832, 0, 1, 1),
    Measure(K::SmallEnemyA, Half, 0, Shadowed | WidthKept),
    BossPartEnd(),
    // Boss 18's fight: the second backdrop and strips of the sheet, and the rest.
    Frame(K::HorizonBackdrop, 0, 512, 0, 320, 240),
    Measure(K::HorizonBackdrop, Pixels, 0, 0),
    Frame(K::HorizonStripFar, 0, 512, 243, 512, 46),
    Measure(K::HorizonStripFar, Pixels, 0, 0),
    Frame(K::HorizonStripNear, 0, 512, 292, 512, 40),
    Measure(K::HorizonStripNear, Pixels, 0, 0),
    Frames(K::EnemyBulletA, 0, 4, 418, 685, 21, 21, 24, 0),
    Shadow(K::EnemyBulletA, 490, 816, 1, 1),
    Measure(K::EnemyBulletA, Half, 0, Shadowed | WidthKept),
    Frame(K::EnemyBulletB, 0, 403, 4, 54, 54),
    Shadow(K::EnemyBulletB, 458, 114, 54, 17),
    Measure(K::EnemyBulletB, Half, 0, Shadowed),
    Frame(K::EnemyBulletC, 0, 403, 59, 54, 54),
    Shadow(K::EnemyBulletC, 458, 114, 54, 17),
    Measure(K::EnemyBulletC, Half, 0, Shadowed),
    Frames(K::EnemyBulletD, 0, 6, 34, 780, 45, 45, 48, 0),
    Frames(K::EnemyBulletD, 6, 6, 34, 828, 45, 45, 48, 0),
    Shadow(K::EnemyBulletD, 418, 780, 45, 22),
    Measure(K::EnemyBulletD, Half, 0, Shadowed),
    Frames(K::EnemyBulletBlended, 0, 4, 418, 828, 21, 21, 24, 0),
    Frames(K::EnemyBulletBlended, 4, 4, 418, 852, 21, 21, 24, 0),
    Shadow(K::EnemyBulletBlended, 490, 816, 21, 11),
    Measure(K::EnemyBulletBlended, Half, 0, Shadowed),
    Picture(K::EnemyBulletScripted, 0, "image\\ZV_magiccircle1w.bmp"),
    Picture(K::EnemyBulletScripted, 1, "image\\ZV_magiccircle2w.bmp"),
    Shadow(K::EnemyBulletScripted, 0, 333, 1, 1),
    Measure(K::EnemyBulletScripted, Half, 0, Shadowed | WidthKept),
    Banner(0, 17, 2),
    Banner(1, 17, 3),
    Banner(2, 17, 4),
    Banner(3, 17, 5),
    Banner(4, 17, 6),
    Banner(5, 17, 7),
    Frame(K::AttackNameBanner, 10, 0, 682, 160, 13),
    Measure(K::AttackNameBanner, Half, 0, 0),
    Frame(K::Orbiter, 0, 458, 4, 27, 27),
    Measure(K::Orbiter, Half, 0, 0),
    Picture(K::PulsingAttachment, 0, "image\\ZV_magiccircle1w.bmp"),
    Picture(K::PulsingAttachment, 1, "image\\ZV_magiccircle7.bmp"),
    Measure(K::PulsingAttachment, Half, 1, 0),
    Frames(K::Boss18, 0, 4, 286, 876, 54, 72, 57, 0),
    Frames(K::Boss18, 4, 4, 286, 951, 54, 72, 57, 0),
    Shadow(K::Boss18, 418, 805, 54, 21),
    Measure(K::Boss18, Half, 0, Shadowed),
    Frame(K::ExpandingOrb, 0, 321, 334, 190, 190),
    Shadow(K::ExpandingOrb, 321, 525, 190, 38),
    Measure(K::ExpandingOrb, Half, 0, Shadowed),
    Frames(K::Boss18Dropper, 0, 2, 1, 876, 73, 73, 74, 0),
    Frames(K::Boss18Dropper, 2, 2, 1, 950, 73, 73, 74, 0),
    Shadow(K::Boss18Dropper, 149, 1005, 73, 18),
    Measure(K::Boss18Dropper, Half, 0, Shadowed),
    Frame(K::ArmingDebris, 0, 333, 0, 34, 240),
    Frame(K::ArmingDebris, 1, 368, 0, 34, 240),
    Frame(K::ArmingDebris, 2, 322, 564, 34, 240),
    Frame(K::ArmingDebris, 3, 357, 564, 34, 240),
    Frame(K::ArmingDebris, 4, 322, 564, 34, 240),
    Frame(K::ArmingDebris, 5, 368, 0, 34, 240),
    Frame(K::ArmingDebris, 6, 333, 0, 34, 240),
    Shadow(K::ArmingDebris, 333, 0, 1, 1),
    Measure(K::ArmingDebris, Half, 0, Shadowed | WidthKept),
    Frames(K::BouncingReward, 0, 4, 418, 709, 21, 21, 24, 0),
    Frames(K::BouncingReward, 4, 4, 418, 733, 21, 21, 24, 0),
    Shadow(K::BouncingReward, 490, 816, 21, 11),
    Measure(K::BouncingReward, Half, 0, Shadowed),
    // The heroine's second portrait is whole at every cut-in detail.
    Picture(K::CutInPortrait, 0, "image\\ZV_cutin_velmir2.bmp"),
    PortraitFrame(1, 513, 333, 320, 240, "image\\ZV_cutin_velmir.bmp"),
    Measure(K::CutInPortrait, Half, 0, 0),
};

// The heroine's frames and the text cards' glyphs come from the system sheet.
constexpr StageManifestRow Stage99Rows[] = {
    SecondSheet("image\\ZV_system.bmp"),
    Frame(K::HorizonBackdrop, 0, 0, 0, 320, 240),
    Measure(K::HorizonBackdrop, Pixels, 0, 0),
    Frame(K::HorizonStripFar, 0, 0, 243, 512, 46),
    Measure(K::HorizonStripFar, Pixels, 0, 0),
    Frame(K::HorizonStripNear, 0, 0, 292, 512, 40),
    Measure(K::HorizonStripNear, Pixels, 0, 0),
    OnSecondSheet(Frames(K::StaffRollFlyer, 0, 4, 0, 441, 40, 68, 0, 69)),
    OnSecondSheet(Frames(K::StaffRollFlyer, 4, 4, 41, 441, 40, 68, 0, 69)),
    OnSecondSheet(Frames(K::StaffRollFlyer, 8, 4, 82, 441, 40, 68, 0, 69)),
    OnSecondSheet(Frames(K::StaffRollFlyer, 12, 4, 123, 441, 40, 68, 0, 69)),
    OnSecondSheet(Frames(K::StaffRollFlyer, 16, 4, 164, 441, 40, 68, 0, 69)),
    OnSecondSheet(Frames(K::StaffRollFlyer, 20, 4, 205, 441, 40, 68, 0, 69)),
    OnSecondSheet(Frames(K::StaffRollFlyer, 24, 4, 246, 441, 40, 68, 0, 69)),
    OnSecondSheet(Frames(K::StaffRollFlyer, 28, 4, 287, 441, 40, 68, 0, 69)),
    OnSecondSheet(Frames(K::StaffRollFlyer, 32, 4, 328, 441, 40, 68, 0, 69)),
    OnSecondSheet(Frames(K::StaffRollFlyer, 36, 4, 369, 441, 40, 68, 0, 69)),
    OnSecondSheet(Frames(K::StaffRollFlyer, 40, 4, 0, 717, 40, 68, 41, 0)),
    OnSecondSheet(Frames(K::StaffRollFlyer, 44, 4, 246, 648, 40, 68, 0, -69)),
    OnSecondSheet(Shadow(K::StaffRollFlyer, 235, 796, 40, 16)),
    Measure(K::StaffRollFlyer, Half, 0, Shadowed),
    OnSecondSheet(Frames(K::GlyphBlock, 0, 13, 1, 794, 16, 21, 18, 0)),
    OnSecondSheet(Frames(K::GlyphBlock, 13, 13, 1, 817, 16, 21, 18, 0)),
    OnSecondSheet(Frames(K::GlyphBlock, 26, 13, 1, 840, 16, 21, 18, 0)),
    OnSecondSheet(Frame(K::GlyphBlock, 39, 275, 794, 16, 21)),
    // Cells of the small font's row, at x 7 g for the glyphs the cards spell.
    OnSecondSheet(Frame(K::GlyphBlock, 40, 7 * 11, 969, 7, 9)),
    OnSecondSheet(Frame(K::GlyphBlock, 41, 7 * 13, 969, 7, 9)),
    OnSecondSheet(Frames(K::GlyphBlock, 42, 5, 7 * 15, 969, 7, 9, 7, 0)),
    OnSecondSheet(Frames(K::GlyphBlock, 47, 4, 7 * 22, 969, 7, 9, 7, 0)),
    OnSecondSheet(Frames(K::GlyphBlock, 51, 3, 7 * 28, 969, 7, 9, 7, 0)),
    OnSecondSheet(Frame(K::GlyphBlock, 54, 7 * 33, 969, 7, 9)),
    OnSecondSheet(Frames(K::GlyphBlock, 55, 2, 7 * 46, 969, 7, 9, 7, 0)),
    Measure(K::GlyphBlock, Half, 0, 0),
};

// This builds the same triple as SheetManifest in the stage 6 to 11 loaders, with N deduced from
// the array so that the count always matches. Here the results are kept as the three
// namespace-scope constants below instead of being rebuilt on each call.
template <int N>
constexpr StageManifest ManifestOf(const char* sheet, const StageManifestRow (&rows)[N])
{
    return {sheet, rows, N};
}

// In Stage17Rows each PortraitFrame slice equals a boss's frame 0: (196, 951, 78 x 72) is Boss15's
// and (286, 876, 54 x 72) is Boss17's. Measure sizes the portrait set by picture 1. Boss15's four
// frames sit at x 196, 275, 354 and 433 (step 79). EnemyBulletA, EnemyBulletB and EnemyBulletC
// take the same sheet positions, (403, 4), (403, 114) and (403, 59), as sets 110 to 112 of stages
// 7 to 11.
constexpr StageManifest Stage17 = ManifestOf("image\\ZV_STAGE17.bmp", Stage17Rows);
// In Stage18Rows, GroundVehicle puts frames 0 to 3 at x 513, 636, 759 and 882 on y 879, and frames
// 4 and 5 at 513 and 636 on y 952. Its shadow at (759, 952) takes the next slot, which is stage
// 6's set 37 layout shifted right by 513. ArmingDebris frames 4, 5 and 6 reuse the cuts of frames
// 2, 1 and 0, so the seven frames play 0, 1, 2, 3, 2, 1, 0.
constexpr StageManifest Stage18 = ManifestOf("image\\ZV_STAGE18.bmp", Stage18Rows);
// The rows wrapped in OnSecondSheet are the heroine's and glyph cuts that the comment above places
// on the system sheet, and the horizon and Measure rows stay unwrapped. StaffRollFlyer columns
// step 41 across from x 0 to 369, with frames stacked at step 69 from y 441. Frames 40 to 43 run
// sideways along y 717. Frames 44 to 47 climb with step -69 from y 648 to 441 in the x 246 column,
// which gives the slices of frames 27, 26, 25 and 24 in that order.
constexpr StageManifest Stage99 = ManifestOf("image\\ZV_STAGE99.bmp", Stage99Rows);

}  // namespace

// bossPartOnly is forwarded unchanged, together with the prebuilt Stage17 manifest.
void LoadStage17Graphics(int bossPartOnly)
{
    RunStageManifest(Stage17, bossPartOnly);
}

// bossPartOnly is forwarded unchanged, together with the prebuilt Stage18 manifest.
void LoadStage18Graphics(int bossPartOnly)
{
    RunStageManifest(Stage18, bossPartOnly);
}

// The argument is ignored and the whole manifest always runs with 0. Stage99Rows has no
// BossPartEnd() row.
void LoadStage99Graphics(int)
{
    // Among the rows run here, GlyphBlock 0 to 38 are three rows of thirteen 16 x 21 cells at x
    // step 18, on y 794, 817 and 840. Frames 40 to 56 are 7 x 9 small-font cells on y 969, whose x
    // is 7 times the cell number. For example, frames 42 to 46 are cells 15 to 19 at x 105 to 133.
    RunStageManifest(Stage99, 0);
}
