// The sheets of stages 6 to 11: where every frame lies and how each set is
// sized, one manifest per loader. Sheets 7 to 11 run wider than 512 pixels
// for their largest pictures; everything else follows the family layout the
// later stage sheets share (bullets top right, bosses along the bottom).
#include "graphics_sets/graphics_sets.h"
#include "graphics_sets/stage_manifest.h"

namespace {

using namespace Manifest;

// These aliases only shorten the rows below, and each holds the same value as the Manifest
// constant it copies. Corner is used for the ground pieces 101 to 106, for 147 and for set 151.
// Inset is used only for boss set 158 of stage 9 and set 160 of stage 10. The horizon rows use
// PixelsOnly, and every other set uses Centred.
constexpr int Centred = SizeRule::Centred;
constexpr int Corner = SizeRule::Corner;
constexpr int Inset = SizeRule::Inset;
// Measure rows OR this in for the sets that have a Shadow or CopyShadow row. Sets without one pass
// 0, such as 118, 119, 142, 172, 175 and 195. Some sets add HeightLess5 or WidthKept to it.
constexpr int WithShadow = MeasureFlag::Shadow;

// Entries every stage sheet has in the same place.
#define HORIZON_ROWS                                  \
    Frame(7, 0, 0, 0, 320, 240),                      \
    Measure(7, SizeRule::PixelsOnly, 0, 0),           \
    Frame(8, 0, 0, 243, 512, 46),                     \
    Measure(8, SizeRule::PixelsOnly, 0, 0),           \
    Frame(9, 0, 0, 292, 512, 40),                     \
    Measure(9, SizeRule::PixelsOnly, 0, 0)

// Sets 110 to 112 are three 54 x 54 frames from the column at x 403, taken at y 114, 4 and 59 in
// that order. All three share the 54 x 17 shadow at (458, 114). Stages 7 to 11 each open with
// these rows.
#define ENEMY_BULLET_ABC_ROWS                         \
    Frame(110, 0, 403, 114, 54, 54),                  \
    Shadow(110, 458, 114, 54, 17),                    \
    Measure(110, Centred, 0, WithShadow),             \
    Frame(111, 0, 403, 4, 54, 54),                    \
    Shadow(111, 458, 114, 54, 17),                    \
    Measure(111, Centred, 0, WithShadow),             \
    Frame(112, 0, 403, 59, 54, 54),                   \
    Shadow(112, 458, 114, 54, 17),                    \
    Measure(112, Centred, 0, WithShadow)

// Set 119 is one 27 x 27 frame beside the bullet column at x 458. It has no shadow, so its Measure
// row passes no flags. Stages 7 to 11 all use it.
#define ORBITER_ROWS                                  \
    Frame(119, 0, 458, 4, 27, 27),                    \
    Measure(119, Centred, 0, 0)

// Set 123 is used by every stage from 6 to 11. It has two 82 x 62 frames stacked downward at step
// 63, so the second begins at y 558 + 63 = 621, one pixel below the first. Its 82 x 25 shadow lies
// further down at (0, 684).
#define SMALL_ENEMY_D_ROWS                            \
    Frames(123, 0, 2, 0, 558, 82, 62, 0, 63),         \
    Shadow(123, 0, 684, 82, 25),                      \
    Measure(123, Centred, 0, WithShadow)

// The big bullet: eight of 45 x 45, then eight small ones in two rows.
#define ENEMY_BULLET_D_WITH_SMALL_ROWS                \
    Frames(113, 0, 8, 34, 828, 45, 45, 48, 0),        \
    Frames(113, 8, 4, 418, 828, 21, 21, 24, 0),       \
    Frames(113, 12, 4, 418, 852, 21, 21, 24, 0),      \
    Shadow(113, 418, 780, 45, 22),                    \
    Measure(113, Centred, 0, WithShadow)

// Both circles are whole pictures; the second one sizes the set.
#define MAGIC_CIRCLE_ROWS(first, second)              \
    Picture(142, 0, first),                           \
    Picture(142, 1, second),                          \
    Measure(142, Centred, 1, 0)

// The circle pictures are separate bitmap files, not cuts of the stage sheet. Stages 7 to 10 pass
// these two names to MAGIC_CIRCLE_ROWS, while stage 11 passes its own pair.
constexpr const char* CircleW1 = "image\\ZV_magiccircle1w.bmp";
// Passed as the second argument of MAGIC_CIRCLE_ROWS, so it becomes picture 1 of set 142.
constexpr const char* CircleW2 = "image\\ZV_magiccircle2w.bmp";

// A bonus stage: no boss part at all.
constexpr StageManifestRow Stage06Rows[] = {
    BossPartEnd(),
    HORIZON_ROWS,
    Frames(37, 0, 4, 0, 879, 122, 72, 123, 0),
    Frames(37, 4, 2, 0, 952, 122, 72, 123, 0),
    Shadow(37, 246, 952, 122, 23),
    Measure(37, Centred, 0, WithShadow),
    // The heroine stepping across: her own ship's picture and shadow first.
    CopyFrame(38, 0, SpriteSetId::PlayerShip, 24),
    Frames(38, 1, 4, 362, 446, 40, 68, 0, 69),
    CopyShadow(38, SpriteSetId::PlayerShip),
    Measure(38, Centred, 4, WithShadow),
    Frames(117, 0, 7, 34, 828, 45, 45, 48, 0),
    Shadow(117, 418, 780, 45, 22),
    Measure(117, Centred, 0, WithShadow),
    SMALL_ENEMY_D_ROWS,
};

// Stage06Rows starts with BossPartEnd() and has no boss part, which shows that the rows ahead of
// BossPartEnd() form the boss part and the rest form the stage part. Set 114 here is eight 45 x 45
// frames at x 34, 82, ..., 370 on y 780 (step 48). That is the row just above set 113's big
// bullets at y 828. Boss 148's four 54 x 72 frames sit at x 286, 343, 400 and 457, and the
// portrait row cuts the same slice as its frame 0.
constexpr StageManifestRow Stage07Rows[] = {
    ENEMY_BULLET_ABC_ROWS,
    ENEMY_BULLET_D_WITH_SMALL_ROWS,
    Frames(114, 0, 8, 34, 780, 45, 45, 48, 0),
    Shadow(114, 418, 780, 45, 22),
    Measure(114, Centred, 0, WithShadow),
    Frame(115, 0, 458, 59, 45, 45),
    Shadow(115, 418, 780, 45, 22),
    Measure(115, Centred, 0, WithShadow),
    Banner(0, 5, 2),
    Banner(1, 5, 3),
    Measure(118, Centred, 0, 0),
    ORBITER_ROWS,
    MAGIC_CIRCLE_ROWS(CircleW1, CircleW2),
    Frames(148, 0, 4, 286, 876, 54, 72, 57, 0),
    Shadow(148, 418, 805, 54, 21),
    Measure(148, Centred, 0, WithShadow),
    Frames(152, 0, 4, 286, 951, 45, 45, 48, 0),
    Shadow(152, 418, 780, 45, 22),
    Measure(152, Centred, 0, WithShadow),
    Portrait(286, 876, 54, 72, "image\\ZV_cutin_quorl.bmp"),
    Measure(195, Centred, 0, 0),
    BossPartEnd(),
    HORIZON_ROWS,
    Frame(101, 0, 396, 438, 71, 240),
    Shadow(101, 396, 679, 71, 25),
    Measure(101, Corner, 0, WithShadow),
    Frame(102, 0, 324, 438, 71, 240),
    Shadow(102, 324, 679, 71, 25),
    Measure(102, Corner, 0, WithShadow | MeasureFlag::HeightLess5),
    Frame(105, 0, 56, 917, 54, 80),
    Shadow(105, 56, 998, 54, 17),
    Measure(105, Corner, 0, WithShadow),
    SMALL_ENEMY_D_ROWS,
    Frames(124, 0, 2, 83, 558, 82, 77, 0, 78),
    Shadow(124, 0, 684, 82, 25),
    Measure(124, Centred, 0, WithShadow),
    Frames(126, 0, 2, 166, 600, 68, 77, 0, 78),
    Frames(126, 2, 2, 235, 600, 68, 77, 0, 78),
    Shadow(126, 166, 756, 68, 21),
    Measure(126, Centred, 0, WithShadow),
    // The first form's poses differ in size; it is sized by its first pose
    // and the width of its broad shadow.
    Frame(149, 0, 512, 0, 116, 127),
    Frame(149, 1, 512, 128, 164, 144),
    Frame(149, 2, 512, 273, 161, 108),
    Frame(149, 3, 512, 382, 141, 162),
    Frame(149, 4, 512, 545, 239, 183),
    Shadow(149, 512, 729, 239, 63),
    Measure(149, Centred, 0, WithShadow),
    Frames(150, 0, 3, 1, 876, 45, 40, 46, 0),
    Shadow(150, 139, 876, 45, 24),
    Measure(150, Centred, 0, WithShadow),
    Frame(151, 0, 1, 917, 54, 80),
    Shadow(151, 1, 998, 54, 17),
    Measure(151, Corner, 0, WithShadow),
};

// Set 115 here is eight 21 x 21 frames in two rows of four, at y 610 and 634, rather than stage
// 7's single 45 x 45 frame. Boss 7's row at y 951 is split around its tall poses: frame 4 at x
// 286, frames 7 and 8 at 343 and 400 (step 57), and frame 11 at 457, each 54 x 72. Frames 12 to 19
// come from two 111-wide columns at x 512 and 624. The indices between 19 and 60 get no row here.
constexpr StageManifestRow Stage08Rows[] = {
    ENEMY_BULLET_ABC_ROWS,
    ENEMY_BULLET_D_WITH_SMALL_ROWS,
    Frames(114, 0, 8, 34, 780, 45, 45, 48, 0),
    Shadow(114, 418, 780, 45, 22),
    Measure(114, Centred, 0, WithShadow),
    Frames(115, 0, 4, 324, 610, 21, 21, 24, 0),
    Frames(115, 4, 4, 324, 634, 21, 21, 24, 0),
    Shadow(115, 490, 815, 21, 10),
    Measure(115, Centred, 0, WithShadow),
    Banner(0, 6, 2),
    Banner(1, 6, 7),
    Banner(2, 6, 3),
    Measure(118, Centred, 0, 0),
    ORBITER_ROWS,
    MAGIC_CIRCLE_ROWS(CircleW1, CircleW2),
    // Boss 7: the flying loop, then four swing poses, some of them taller or
    // wider than the loop; 60 and 61 are small extra pictures.
    Frames(153, 0, 4, 286, 876, 54, 72, 57, 0),
    Frame(153, 4, 286, 951, 54, 72),
    Frame(153, 5, 1, 923, 54, 100),
    Frame(153, 6, 58, 949, 54, 74),
    Frames(153, 7, 2, 343, 951, 54, 72, 57, 0),
    Frame(153, 9, 172, 923, 54, 100),
    Frame(153, 10, 115, 949, 54, 74),
    Frame(153, 11, 457, 951, 54, 72),
    Frames(153, 12, 4, 512, 730, 111, 72, 0, 73),
    Frames(153, 16, 4, 624, 730, 111, 72, 0, 73),
    Frames(153, 60, 2, 229, 951, 30, 31, 0, 32),
    Shadow(153, 418, 805, 54, 21),
    Measure(153, Centred, 0, WithShadow),
    Frames(172, 0, 4, 1, 876, 27, 27, 28, 0),
    Measure(172, Centred, 0, 0),
    // Boss 7's portrait slice is one of its wide swing pictures.
    Portrait(512, 730, 111, 72, "image\\ZV_cutin_havik.bmp"),
    Measure(195, Centred, 0, 0),
    BossPartEnd(),
    HORIZON_ROWS,
    Frame(101, 0, 396, 333, 71, 240),
    Shadow(101, 396, 574, 71, 25),
    Measure(101, Corner, 0, WithShadow),
    Frame(102, 0, 324, 333, 71, 240),
    Shadow(102, 324, 574, 71, 25),
    Measure(102, Corner, 0, WithShadow | MeasureFlag::HeightLess5),
    Frame(105, 0, 0, 407, 54, 80),
    Shadow(105, 0, 488, 54, 17),
    Measure(105, Corner, 0, WithShadow),
    Frame(106, 0, 55, 407, 54, 58),
    Shadow(106, 55, 466, 54, 17),
    Measure(106, Corner, 0, WithShadow),
    SMALL_ENEMY_D_ROWS,
    Frames(124, 0, 2, 83, 558, 82, 77, 0, 78),
    Shadow(124, 0, 684, 82, 25),
    Measure(124, Centred, 0, WithShadow),
    Frames(126, 0, 2, 166, 600, 68, 77, 0, 78),
    Frames(126, 2, 2, 235, 600, 68, 77, 0, 78),
    Shadow(126, 166, 756, 68, 21),
    Measure(126, Centred, 0, WithShadow),
    Frames(155, 0, 3, 0, 333, 72, 72, 75, 0),
    Shadow(155, 225, 333, 72, 25),
    Measure(155, Centred, 0, WithShadow),
};

// Set 113 here holds only the eight 45 x 45 big bullets, and the small 21 x 21 ones become set
// 114, so ENEMY_BULLET_D_WITH_SMALL_ROWS is not used; stage 10 repeats these rows. Set 103's eight
// 120 x 120 frames run down from (513, 0) at step 121. The last one starts at y 847 and ends at
// 967, and the shadow starts at 968. Boss 158 stacks four 198 x 99 frames at y 0, 100, 200 and
// 300, with frame 4 at y 400 directly below them.
constexpr StageManifestRow Stage09Rows[] = {
    ENEMY_BULLET_ABC_ROWS,
    Frames(113, 0, 8, 34, 828, 45, 45, 48, 0),
    Shadow(113, 418, 780, 45, 22),
    Measure(113, Centred, 0, WithShadow),
    Frames(114, 0, 4, 418, 828, 21, 21, 24, 0),
    Frames(114, 4, 4, 418, 852, 21, 21, 24, 0),
    Shadow(114, 490, 815, 21, 10),
    Measure(114, Centred, 0, WithShadow),
    Frames(115, 0, 8, 34, 780, 21, 21, 24, 0),
    Shadow(115, 490, 815, 21, 10),
    Measure(115, Centred, 0, WithShadow),
    Banner(0, 7, 2),
    Banner(1, 7, 4),
    Banner(2, 7, 5),
    Banner(3, 7, 6),
    Measure(118, Centred, 0, 0),
    ORBITER_ROWS,
    MAGIC_CIRCLE_ROWS(CircleW1, CircleW2),
    // Frames 6 and 7 show 4 and 5 again, 10 and 11 show 8 and 9; each is a
    // cut of its own.
    Frames(156, 0, 4, 286, 876, 54, 72, 57, 0),
    Frames(156, 4, 2, 286, 951, 54, 72, 57, 0),
    Frames(156, 6, 2, 286, 951, 54, 72, 57, 0),
    Frames(156, 8, 2, 400, 951, 54, 72, 57, 0),
    Frames(156, 10, 2, 400, 951, 54, 72, 57, 0),
    Shadow(156, 418, 805, 54, 21),
    Measure(156, Centred, 0, WithShadow),
    Frame(175, 0, 0, 333, 194, 194),
    Measure(175, Centred, 0, 0),
    Portrait(286, 876, 54, 72, "image\\ZV_cutin_solva.bmp"),
    Measure(195, Centred, 0, 0),
    BossPartEnd(),
    HORIZON_ROWS,
    Frame(101, 0, 488, 333, 23, 240),
    Shadow(101, 488, 574, 23, 9),
    Measure(101, Corner, 0, WithShadow),
    Frame(102, 0, 440, 333, 47, 240),
    Shadow(102, 440, 574, 47, 17),
    Measure(102, Corner, 0, WithShadow | MeasureFlag::HeightLess5),
    Frames(103, 0, 8, 513, 0, 120, 120, 0, 121),
    Shadow(103, 513, 968, 120, 27),
    Measure(103, Corner, 0, WithShadow),
    Frames(104, 0, 2, 195, 333, 116, 119, 117, 0),
    Shadow(104, 195, 453, 116, 1),
    Measure(104, Corner, 0, WithShadow),
    Frame(105, 0, 195, 455, 54, 80),
    Shadow(105, 195, 536, 54, 17),
    Measure(105, Corner, 0, WithShadow),
    Frame(106, 0, 250, 455, 71, 65),
    Shadow(106, 250, 521, 71, 20),
    Measure(106, Corner, 0, WithShadow),
    SMALL_ENEMY_D_ROWS,
    Frames(124, 0, 2, 83, 558, 82, 77, 0, 78),
    Shadow(124, 0, 684, 82, 25),
    Measure(124, Centred, 0, WithShadow),
    Frames(126, 0, 2, 166, 600, 68, 77, 0, 78),
    Frames(126, 2, 2, 235, 600, 68, 77, 0, 78),
    Shadow(126, 166, 756, 68, 21),
    Measure(126, Centred, 0, WithShadow),
    // Frames 7 to 9 stay as they were.
    Frames(158, 0, 4, 634, 0, 198, 99, 0, 100),
    Frame(158, 4, 634, 400, 82, 78),
    Frames(158, 5, 2, 634, 479, 102, 57, 103, 0),
    Frames(158, 10, 5, 634, 537, 41, 47, 42, 0),
    Frames(158, 15, 5, 634, 585, 41, 47, 42, 0),
    Shadow(158, 634, 633, 198, 42),
    Measure(158, Inset, 0, WithShadow),
};

// Set 124 gains a frame at index 62 besides frames 0 and 1, as it does in stage 11. Set 147 is two
// 116 x 205 frames side by side at x 512 and 629, with its 116 x 1 shadow on the row just under
// them at y 206. Stage 11 uses the same layout at y 382, with the shadow at 588. Boss 160's three
// 91 x 169 frames sit at x 512, 604 and 696, and like stage 9's set 158 it is measured with Inset.
constexpr StageManifestRow Stage10Rows[] = {
    ENEMY_BULLET_ABC_ROWS,
    Frames(113, 0, 8, 34, 828, 45, 45, 48, 0),
    Shadow(113, 418, 780, 45, 22),
    Measure(113, Centred, 0, WithShadow),
    Frames(114, 0, 4, 418, 828, 21, 21, 24, 0),
    Frames(114, 4, 4, 418, 852, 21, 21, 24, 0),
    Shadow(114, 490, 815, 21, 10),
    Measure(114, Centred, 0, WithShadow),
    Frames(115, 0, 8, 34, 780, 21, 21, 24, 0),
    Shadow(115, 490, 815, 21, 10),
    Measure(115, Centred, 0, WithShadow),
    Banner(0, 8, 2),
    Banner(1, 8, 3),
    Measure(118, Centred, 0, 0),
    ORBITER_ROWS,
    MAGIC_CIRCLE_ROWS(CircleW1, CircleW2),
    Frames(161, 0, 4, 286, 876, 54, 72, 57, 0),
    Shadow(161, 418, 805, 54, 21),
    Measure(161, Centred, 0, WithShadow),
    Portrait(286, 876, 54, 72, "image\\ZV_cutin_trumel.bmp"),
    Measure(195, Centred, 0, 0),
    BossPartEnd(),
    HORIZON_ROWS,
    Frame(101, 0, 488, 333, 23, 240),
    Shadow(101, 488, 574, 23, 9),
    Measure(101, Corner, 0, WithShadow),
    Frame(102, 0, 416, 333, 71, 240),
    Shadow(102, 416, 574, 71, 17),
    Measure(102, Corner, 0, WithShadow | MeasureFlag::HeightLess5),
    Frame(103, 0, 0, 333, 116, 35),
    Shadow(103, 0, 369, 116, 1),
    Measure(103, Corner, 0, WithShadow),
    Frames(147, 0, 2, 512, 0, 116, 205, 117, 0),
    Shadow(147, 512, 206, 116, 1),
    Measure(147, Corner, 0, WithShadow),
    Frame(105, 0, 117, 333, 54, 80),
    Shadow(105, 117, 414, 54, 14),
    Measure(105, Corner, 0, WithShadow),
    Frame(106, 0, 172, 333, 71, 65),
    Shadow(106, 172, 399, 71, 20),
    Measure(106, Corner, 0, WithShadow),
    SMALL_ENEMY_D_ROWS,
    Frames(124, 0, 2, 83, 558, 82, 77, 0, 78),
    Frame(124, 62, 138, 480, 82, 77),
    Shadow(124, 0, 684, 82, 25),
    Measure(124, Centred, 0, WithShadow),
    Frames(126, 0, 2, 166, 600, 68, 77, 0, 78),
    Frames(126, 2, 2, 235, 600, 68, 77, 0, 78),
    Shadow(126, 166, 756, 68, 21),
    Measure(126, Centred, 0, WithShadow),
    Frames(134, 0, 4, 286, 951, 54, 72, 57, 0),
    Shadow(134, 418, 805, 54, 21),
    Measure(134, Centred, 0, WithShadow),
    Frames(160, 0, 3, 512, 208, 91, 169, 92, 0),
    Shadow(160, 512, 378, 91, 22),
    Measure(160, Inset, 0, WithShadow),
};

// The three 285 x 45 spark pictures stack at y 0, 46 and 92 in the column at x 512, and the 1 x 1
// shadow sits at y 138, just under the third. Set 115 is two 54 x 54 frames at y 59 and 132 (step
// 73). Set 126 gets only frames 0 and 1 here, whereas stages 7 to 10 give it four.
constexpr StageManifestRow Stage11Rows[] = {
    ENEMY_BULLET_ABC_ROWS,
    ENEMY_BULLET_D_WITH_SMALL_ROWS,
    Frames(114, 0, 8, 34, 780, 45, 45, 48, 0),
    Shadow(114, 418, 780, 45, 22),
    Measure(114, Centred, 0, WithShadow),
    Frames(115, 0, 2, 458, 59, 54, 54, 0, 73),
    Shadow(115, 458, 114, 54, 17),
    Measure(115, Centred, 0, WithShadow),
    // The spark: frames 1 to 12 are one picture held by one handle; its
    // one-pixel shadow gives the shadow height only.
    Frame(116, 0, 512, 0, 285, 45),
    Frame(116, 1, 512, 46, 285, 45),
    CopyFrame(116, 2, 116, 1),
    CopyFrame(116, 3, 116, 1),
    CopyFrame(116, 4, 116, 1),
    CopyFrame(116, 5, 116, 1),
    CopyFrame(116, 6, 116, 1),
    CopyFrame(116, 7, 116, 1),
    CopyFrame(116, 8, 116, 1),
    CopyFrame(116, 9, 116, 1),
    CopyFrame(116, 10, 116, 1),
    CopyFrame(116, 11, 116, 1),
    CopyFrame(116, 12, 116, 1),
    Frame(116, 13, 512, 92, 285, 45),
    Shadow(116, 512, 138, 1, 1),
    Measure(116, Centred, 0, WithShadow | MeasureFlag::WidthKept),
    Banner(0, 9, 2),
    Banner(1, 9, 3),
    Measure(118, Centred, 0, 0),
    ORBITER_ROWS,
    MAGIC_CIRCLE_ROWS("image\\ZV_magiccircle1p.bmp", "image\\ZV_magiccircle2p.bmp"),
    Frames(162, 0, 4, 286, 876, 54, 72, 57, 0),
    Frames(162, 4, 4, 286, 951, 54, 72, 57, 0),
    Shadow(162, 418, 805, 54, 21),
    Measure(162, Centred, 0, WithShadow),
    Portrait(286, 876, 54, 72, "image\\ZV_cutin_ovd.bmp"),
    Measure(195, Centred, 0, 0),
    BossPartEnd(),
    HORIZON_ROWS,
    Frame(101, 0, 488, 333, 23, 240),
    Shadow(101, 488, 574, 23, 9),
    Measure(101, Corner, 0, WithShadow),
    // A thin post with a one-pixel shadow: the shadow's width is the width.
    Frame(102, 0, 463, 333, 24, 198),
    Shadow(102, 463, 532, 1, 1),
    Measure(102, Corner, 0, WithShadow | MeasureFlag::HeightLess5),
    Frame(103, 0, 512, 140, 279, 190),
    Shadow(103, 512, 331, 279, 50),
    Measure(103, Corner, 0, WithShadow),
    Frames(147, 0, 2, 512, 382, 116, 205, 117, 0),
    Shadow(147, 512, 588, 116, 1),
    Measure(147, Corner, 0, WithShadow),
    Frame(105, 0, 289, 438, 54, 84),
    Shadow(105, 289, 523, 54, 15),
    Measure(105, Corner, 0, WithShadow),
    Frame(106, 0, 344, 438, 65, 34),
    Shadow(106, 344, 473, 65, 18),
    Measure(106, Corner, 0, WithShadow),
    Frames(120, 0, 4, 321, 0, 81, 46, 0, 47),
    Shadow(120, 322, 188, 81, 19),
    Measure(120, Centred, 0, WithShadow),
    SMALL_ENEMY_D_ROWS,
    Frames(124, 0, 2, 83, 558, 82, 77, 0, 78),
    Frame(124, 62, 206, 438, 82, 77),
    Shadow(124, 0, 684, 82, 25),
    Measure(124, Centred, 0, WithShadow),
    Frames(126, 0, 2, 166, 600, 68, 77, 0, 78),
    Shadow(126, 166, 756, 68, 21),
    Measure(126, Centred, 0, WithShadow),
    Frames(127, 0, 2, 0, 438, 102, 92, 103, 0),
    Shadow(127, 0, 531, 102, 26),
    Measure(127, Centred, 0, WithShadow),
    Frames(134, 0, 4, 1, 876, 54, 72, 57, 0),
    Frames(134, 4, 4, 1, 951, 54, 72, 57, 0),
    Shadow(134, 418, 805, 54, 21),
    Measure(134, Centred, 0, WithShadow),
    Frames(163, 0, 2, 237, 600, 54, 54, 55, 0),
    Shadow(163, 237, 655, 54, 17),
    Measure(163, Centred, 0, WithShadow),
    Frames(164, 0, 2, 512, 590, 137, 140, 138, 0),
    Shadow(164, 512, 731, 137, 28),
    Measure(164, Centred, 0, WithShadow),
    Frame(165, 0, 347, 600, 46, 45),
    Shadow(165, 347, 646, 46, 17),
    Measure(165, Centred, 0, WithShadow),
};

#undef HORIZON_ROWS
#undef ENEMY_BULLET_ABC_ROWS
#undef ORBITER_ROWS
#undef SMALL_ENEMY_D_ROWS
#undef ENEMY_BULLET_D_WITH_SMALL_ROWS
#undef MAGIC_CIRCLE_ROWS

// N is deduced from the array's type, so the row count handed on always matches the array and
// cannot drift when rows are added or removed. The sheet literal and the row arrays have static
// storage, so the manifest stays usable after this returns.
template <int N>
constexpr StageManifest SheetManifest(const char* sheet, const StageManifestRow (&rows)[N])
{
    return {sheet, rows, N};
}

}  // namespace

// bossPartOnly is passed on unchanged. Stage06Rows begins with BossPartEnd(), so this stage's boss
// part is empty and every set lies in the stage part. Set 37 puts frames 0 to 3 at x 0, 123, 246
// and 369 on y 879, and frames 4 and 5 at x 0 and 123 on y 952. Its shadow at (246, 952) therefore
// takes the next slot in that row.
void LoadStage06Graphics(int bossPartOnly)
{
    RunStageManifest(SheetManifest("image\\ZV_STAGE06.bmp", Stage06Rows), bossPartOnly);
}

void LoadStage07Graphics(int bossPartOnly)
{
    // Boss 149's poses lie at x 512 and beyond. The widest, pose 4 at 239 wide, ends at x 751. Its
    // shadow row has the same width and starts at y 729, one pixel below that pose's bottom edge
    // at 545 + 183 = 728.
    RunStageManifest(SheetManifest("image\\ZV_STAGE07.bmp", Stage07Rows), bossPartOnly);
}

void LoadStage08Graphics(int bossPartOnly)
{
    // Boss 7's wide swing frames in the column at x 624 reach x 624 + 111 = 735.
    RunStageManifest(SheetManifest("image\\ZV_STAGE08.bmp", Stage08Rows), bossPartOnly);
}

void LoadStage09Graphics(int bossPartOnly)
{
    RunStageManifest(SheetManifest("image\\ZV_STAGE09.bmp", Stage09Rows), bossPartOnly);
}

void LoadStage10Graphics(int bossPartOnly)
{
    RunStageManifest(SheetManifest("image\\ZV_STAGE10.bmp", Stage10Rows), bossPartOnly);
}

void LoadStage11Graphics(int bossPartOnly)
{
    // The spark pictures at x 512, 285 wide, reach x 797, the widest cut on this sheet.
    RunStageManifest(SheetManifest("image\\ZV_STAGE11.bmp", Stage11Rows), bossPartOnly);
}
