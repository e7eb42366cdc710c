// The defaults every kind receives at its spawn, held as rows: one row per
// kind, in four tables. Scenes and screens list every word they write (and so
// does the bosses' big explosion, which skips the world baseline); the
// player, mounts and effects, the stage objects, bullets and enemies, and the
// bosses with their parts start from the world baseline and fill columns.
// Code exists only for the placement and hit-area rules named by the rows and
// for the few cells whose value comes from the spawn's numbers or a global.
#include "objects/spawn_defaults.h"

#include <array>
#include <cstdint>

#include "flow/flow_globals.h"
#include "framework/geometry.h"
#include "framework/system_messages.h"
#include "objects/object_kinds.h"
#include "objects/sprite_sizes.h"
#include "objects/word_arithmetic.h"

namespace {

using G = GameObject;

constexpr int GroundLineY = 1920;

// Where the three spawn numbers put the object; W and H are the sizes of the
// requested kind's sprite set, every half truncated toward zero.
enum class Place : std::uint8_t {
    Origin,            // (0, 0, 0): the numbers are ignored or go into other words
    Flat,              // (x, y, 0)
    AtPoint,           // (x, y, z)
    Centred,           // (x - W/2, y - H/2, z)
    OnGround,          // (x, 1920 - H, z)
    OnGroundXCentred,  // (x - W/2, 1920 - H, z)
    XCentredTop,       // (x - W/2, 0, z): y is not used
    ZoomCentred,       // (x - (W/2)/10, y - (H/2)/10, z): centred for scale 0.1
};

// Hit areas; d is GetDistance(0, 0, W/2, H). Only hitY2 of a circle is read
// by the collision tests, the other three words are written all the same.
enum class HitRule : std::uint8_t {
    None,              // box 0, 0, 0, 0
    Given,             // the shape and words of the row
    SpriteCircle,      // circle (W/2, H/2, d/2, W/2)
    CircleRadiusH,     // circle (W/2, H/2, d/2, H/2)
    CircleRadius2W,    // circle (W/2, H/2, d/2, W/2 + W/2)
    CircleNoDistance,  // circle (W/2, H/2, W/2, W/2)
    CentredCircle,     // circle (-W/2, -H/2, W/2, H/2)
    GroundBox,         // box (W/10, 0, 9W/10, H)
    FullBox,           // box (0, 0, W, H)
    NarrowBox,         // box (W/5, 0, 4W/5, H)
    InnerBox,          // box (W/10, H/4, 9W/10, 3H/4)
    CarrierBox,        // box (W/4, 0, 3W/4, H)
    PlayerBox,         // box (W/3, H/3, 2W/3, 4H/5)
    PlayerBoxCircle,   // the player's box words as a circle: radius 4H/5
    SetBox,            // box from the sprite set's default hit box
};

struct Hit {
    HitRule rule = HitRule::None;
    int shape = 0;
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

constexpr Hit NoHit{HitRule::None};
constexpr Hit SpriteCircle{HitRule::SpriteCircle};
constexpr Hit CircleRadiusH{HitRule::CircleRadiusH};
constexpr Hit CircleRadius2W{HitRule::CircleRadius2W};
constexpr Hit CircleNoDistance{HitRule::CircleNoDistance};
constexpr Hit CentredCircle{HitRule::CentredCircle};
constexpr Hit GroundBox{HitRule::GroundBox};
constexpr Hit FullBox{HitRule::FullBox};
constexpr Hit NarrowBox{HitRule::NarrowBox};
constexpr Hit InnerBox{HitRule::InnerBox};
constexpr Hit CarrierBox{HitRule::CarrierBox};
constexpr Hit PlayerBox{HitRule::PlayerBox};
constexpr Hit PlayerBoxCircle{HitRule::PlayerBoxCircle};
constexpr Hit SetBox{HitRule::SetBox};
constexpr Hit Circle(int x1, int y1, int x2, int y2) { return {HitRule::Given, 1, x1, y1, x2, y2}; }

// Script start: Unset leaves stepTimer 0; NoScript writes stepTimer -1;
// Pattern1 runs pattern 1 from its first step on the first update.
enum class Script : std::uint8_t { Unset, NoScript, Pattern1 };

// Where a cell's value comes from.
enum class From : std::uint8_t {
    Value,          // the value itself
    X, Y, Z,        // a spawn number
    ValueLessZ,     // value - z
    Depth,          // a depth constant plus an offset, read at the spawn
    SystemColour,   // SystemColours[value]
    Difficulty,     // the current difficulty
    BestScore,      // the best ranking score of the current difficulty
    Scale,          // the double scale word := real
};

// One word a row writes beyond its columns: {&G::word, value} for a plain
// value, the helpers below for the rest.
struct Cell {
    int G::* word = nullptr;
    int value = 0;
    From from = From::Value;
    double real = 0.0;
    DepthTerm depth = 0;
};

constexpr Cell ArgX(int G::* word) { return {word, 0, From::X}; }
constexpr Cell ArgY(int G::* word) { return {word, 0, From::Y}; }
constexpr Cell ArgZ(int G::* word) { return {word, 0, From::Z}; }
constexpr Cell LessZ(int G::* word, int value) { return {word, value, From::ValueLessZ}; }
constexpr Cell DepthOf(int G::* word, DepthTerm depth) { return {word, 0, From::Depth, 0.0, depth}; }
constexpr Cell SystemColourOf(int index) { return {&G::colour, index, From::SystemColour}; }
constexpr Cell CurrentDifficulty(int G::* word) { return {word, 0, From::Difficulty}; }
constexpr Cell BestRankingScore() { return {&G::scoreValue, 0, From::BestScore}; }
constexpr Cell Scale(double real) { return {nullptr, 0, From::Scale, real}; }

// Spawn numbers that land in the three anchor words.
constexpr Cell AnchorX = ArgX(&G::anchorX);
constexpr Cell AnchorY = ArgY(&G::anchorY);
constexpr Cell AnchorZ = ArgZ(&G::anchorZ);

// Scenes, screens and captions: kind, age, sprite set, placement, hit area,
// script and the listed words; everything else keeps its reset value.
constexpr int OwnSet = -1;   // spriteSet := kind
constexpr int NoSet = 0;     // the sprite set stays 0

struct ListedRow {
    int kind;
    Place place;
    int spriteSet;
    int age;
    Hit hit;
    Script script;
    Cell words[12] = {};
};

// World kinds start from the world baseline (age 1, spriteSet = kind,
// speed 1, accel 0, waitType 0, fireTimer -1, drawPriority 1100 - posZ),
// then take their columns and their other words.
struct Animation {
    int frames;
    int period;
};

struct Sounds {
    int block;
    int damage;
    int appear;
    int shot;
};

enum class Ground : std::uint8_t { Free, Clamp };   // Clamp: belowGround 0

struct WorldRow {
    int kind;
    Place place;
    Hit hit;
    int collisionClass;
    int hitMode;
    int hitPoints;   // and maxHitPoints
    int scoreValue;
    Animation animation;
    int shotKind;
    Sounds sounds;
    Ground ground;
    Script script;
    Cell words[8] = {};
};

constexpr int NoClass = CollisionClass::None;
constexpr int Solid = CollisionClass::Solid;
constexpr int Enemy = CollisionClass::Enemy;
constexpr int Item = CollisionClass::Item;
constexpr int Bullet = CollisionClass::EnemyBullet;
constexpr int Harmless = CollisionClass::Harmless;

constexpr Animation Still{1, 4};
constexpr Sounds Silent{-1, -1, -1, -1};
constexpr Sounds BlockOnly{11, -1, -1, -1};

// hitMode: 0 shots cost hit points, 2 shots are blocked, 3 shots pass through.

constexpr ListedRow ListedRows[] = {
    // kind, place, sprite set, age, hit, script, words
    {ObjectKind::LogoScene,       Place::Origin, OwnSet, 1, NoHit, Script::Unset,
     {{&G::alpha, 0}, {&G::blendMode, 1}}},
    {ObjectKind::TitleScreen,     Place::Origin, OwnSet, 1, NoHit, Script::Unset},
    {ObjectKind::OptionsScreen,   Place::Origin, NoSet,  1, NoHit, Script::Unset},
    {ObjectKind::TitleMenuEntry,  Place::Flat,   OwnSet, 1, NoHit, Script::Unset,
     {DepthOf(&G::posZ, AtViewDepth + 30), {&G::blendMode, 1}}},

    // The horizon kinds draw from their own sets whatever spriteSet says.
    {ObjectKind::HorizonBackdrop,  Place::Origin, 3, 1, NoHit, Script::Unset,
     {DepthOf(&G::posZ, AtFarDepthLimit), {&G::drawPriority, 2}, {&G::speed, 1}, {&G::accel, 0}, {&G::animPeriod, 255},
      {&G::hitMode, 3}}},
    {ObjectKind::HorizonStripFar,  Place::Origin, 3, 1, NoHit, Script::Unset,
     {DepthOf(&G::posZ, AtFarDepthLimit - 100), {&G::drawPriority, 4}, {&G::speed, 1}, {&G::accel, 0}, {&G::animPeriod, 255},
      {&G::hitMode, 3}}},
    {ObjectKind::HorizonStripNear, Place::Origin, 3, 1, NoHit, Script::Unset,
     {DepthOf(&G::posZ, AtFarDepthLimit - 200), {&G::drawPriority, 6}, {&G::speed, 1}, {&G::accel, 0}, {&G::animPeriod, 255},
      {&G::hitMode, 3}}},

    // The score watcher shows the best score of the difficulty as hi-score.
    {ObjectKind::ScoreWatcher,    Place::Origin, OwnSet, 1, NoHit, Script::Unset,
     {{&G::drawPriority, 1900}, {&G::hitMode, 3}, BestRankingScore()}},
    {ObjectKind::ContinuePrompt,  Place::Flat,   OwnSet, 1, NoHit, Script::Unset,
     {{&G::timer, 599}, {&G::drawPriority, 1901}, {&G::hitMode, 3}}},
    {ObjectKind::GameOver,        Place::Flat,   OwnSet, 1, NoHit, Script::Unset,
     {{&G::drawPriority, 1901}, {&G::hitMode, 3}}},
    {ObjectKind::RankingDisplay,  Place::Flat,   OwnSet, 1, NoHit, Script::Unset,
     {CurrentDifficulty(&G::state), {&G::drawPriority, 1910}, {&G::hitMode, 3}}},
    {ObjectKind::NameEntry,       Place::Flat,   OwnSet, 1, NoHit, Script::Unset,
     {CurrentDifficulty(&G::state), {&G::drawPriority, 1910}, {&G::hitMode, 3}}},
    {ObjectKind::PauseHandler,    Place::Flat,   OwnSet, 0, NoHit, Script::Unset,
     {{&G::drawPriority, 1999}, {&G::hitMode, 3}}},
    {ObjectKind::BonusTally,      Place::Origin, OwnSet, 0, NoHit, Script::Unset,
     {{&G::collisionClass, Enemy}, {&G::drawPriority, 1901}, {&G::hitMode, 3}}},

    // The fade starts at x, moves y per tick toward z, in near-black.
    {ObjectKind::ScreenFade,      Place::Origin, NoSet,  1, NoHit, Script::Unset,
     {ArgX(&G::phase), ArgY(&G::countdown), ArgZ(&G::state), SystemColourOf(5), {&G::drawPriority, 1998},
      {&G::speed, 0}, {&G::accel, 0}, {&G::hitPoints, 0}, {&G::waitType, 0}}},
    {ObjectKind::NoticeCaption,   Place::Origin, NoSet,  1, NoHit, Script::Unset,
     {ArgX(&G::phase), {&G::countdown, 120}, {&G::drawPriority, 1902}, {&G::speed, 0}, {&G::accel, 0},
      {&G::hitPoints, 0}, {&G::waitType, 0}}},
    {ObjectKind::TitleCard,       Place::Flat,   NoSet,  1, NoHit, Script::Unset,
     {ArgZ(&G::phase), {&G::countdown, 120}, {&G::drawPriority, 1901}, {&G::speed, 0}, {&G::accel, 0},
      {&G::hitPoints, 0}, {&G::waitType, 0}}},
    {ObjectKind::EpilogueText,    Place::Flat,   NoSet,  1, Circle(7, 9, 30, 20), Script::NoScript,
     {{&G::state, 500}, {&G::drawPriority, 1901}, {&G::speed, 1}, {&G::accel, 0}, {&G::hitMode, 3},
      {&G::hitPoints, 0}, {&G::waitType, 0}}},
    {ObjectKind::StageController, Place::Origin, NoSet,  1, NoHit, Script::Unset},

    // The banner's picture in set 118 is z; it zooms in from scale 5.
    {ObjectKind::AttackNameBanner, Place::Flat,  OwnSet, 1, SpriteCircle, Script::Pattern1,
     {ArgZ(&G::frameBase), Scale(5.0), {&G::drawPriority, 1900}, {&G::hitMode, 3}, {&G::speed, 1}, {&G::accel, 0},
      {&G::fireTimer, -1}, {&G::waitType, 0}}},
    {ObjectKind::CutInPortrait,   Place::AtPoint, OwnSet, 1, CircleRadius2W, Script::Unset,
     {{&G::alpha, 0}, {&G::blendMode, 1}, {&G::animPeriod, 60}, {&G::drawPriority, 30}, {&G::hitMode, 3},
      {&G::speed, 0}, {&G::accel, 0}, {&G::hitPoints, 0}, {&G::waitType, 0}}},
    // A glyph block keeps its place on the card in its anchors.
    {ObjectKind::GlyphBlock,      Place::Origin, OwnSet, 1, CircleRadius2W, Script::Unset,
     {AnchorX, AnchorY, AnchorZ, {&G::alpha, 0}, {&G::blendMode, 1}, {&G::animPeriod, 60}, {&G::drawPriority, 0},
      {&G::hitMode, 3}, {&G::speed, 0}, {&G::accel, 0}, {&G::waitType, 0}}},

    {ObjectKind::GroundScroller,  Place::Flat,   OwnSet, 1, NoHit, Script::Unset,
     {{&G::animFrameCount, 4}, {&G::drawPriority, 10}, {&G::speed, 1}, {&G::accel, 0}, {&G::hitMode, 3}}},
    {ObjectKind::DigitalCursor,   Place::Flat,   OwnSet, 1, Circle(-80, -80, 80, 80), Script::Unset,
     {{&G::anchorX, 9999}, {&G::anchorY, 9999}, {&G::speed, 48}, {&G::accel, 0}, {&G::animFrameCount, 4},
      {&G::drawPriority, 1900}, {&G::hitMode, 3}}},
    {ObjectKind::AnalogCursor,    Place::Flat,   OwnSet, 1, Circle(-80, -80, 80, 80), Script::Unset,
     {{&G::anchorX, 9999}, {&G::anchorY, 9999}, {&G::speed, 48}, {&G::accel, 0}, {&G::animFrameCount, 4},
      {&G::drawPriority, 1900}, {&G::hitMode, 3}}},
    {ObjectKind::TextCardCarrier, Place::AtPoint, OwnSet, 1, Circle(-80, -80, 80, 80), Script::Unset,
     {{&G::speed, 48}, {&G::accel, 0}, {&G::animFrameCount, 4}, {&G::drawPriority, 1900}, {&G::hitMode, 3}}},
    {ObjectKind::AttackTimer,     Place::Origin, OwnSet, 1, NoHit, Script::Unset,
     {{&G::blendMode, 1}, {&G::drawPriority, 1900}, {&G::hitMode, 3}}},

    {ObjectKind::TimeRecordScreen, Place::Origin, NoSet, 1, NoHit, Script::Unset,
     {CurrentDifficulty(&G::angle), {&G::anchorX, 320}, {&G::anchorY, 240}, {&G::hitMode, 3}}},
    {ObjectKind::SoundTest,       Place::Origin, NoSet,  1, NoHit, Script::Unset,
     {{&G::phase, -1}, {&G::anchorX, 320}, {&G::anchorY, 240}, {&G::hitMode, 3}}},
    {ObjectKind::ReplayMenu,      Place::Origin, NoSet,  1, NoHit, Script::Unset,
     {{&G::anchorX, 320}, {&G::anchorY, 240}, {&G::hitMode, 3}}},
    {ObjectKind::StageSelect,     Place::Origin, NoSet,  1, NoHit, Script::Unset,
     {{&G::anchorX, 320}, {&G::anchorY, 240}, {&G::hitMode, 3}}},
    {ObjectKind::MusicPositionTest, Place::Origin, NoSet, 1, NoHit, Script::Unset,
     {{&G::anchorX, 320}, {&G::anchorY, 240}, {&G::hitMode, 3}}},
    {ObjectKind::TimelineEditor,  Place::Origin, NoSet,  1, NoHit, Script::Unset,
     {{&G::anchorX, 320}, {&G::anchorY, 240}, {&G::hitMode, 3}}},
    {ObjectKind::TuningScreen,    Place::Origin, NoSet,  1, NoHit, Script::Unset,
     {{&G::anchorX, 320}, {&G::anchorY, 240}, {&G::hitMode, 3}}},

    // A world kind that skips the world baseline: the boss's big explosion
    // is a bare class-2 circle of radius 0 until its creator gives it the
    // boss's looks, so age, sprite set, speed, accel, drawPriority, fireTimer
    // and waitType keep their reset values.
    {ObjectKind::BossExplosion,   Place::AtPoint, NoSet, 0, Circle(0, 0, 0, 0), Script::Unset,
     {{&G::collisionClass, Enemy}}},
};

constexpr WorldRow PlayerAndEffectRows[] = {
    // kind, place, hit, class, hitMode, hit points, score, {frames, period},
    // shotKind, {block, damage, appear, shot sound}, ground, script, words
    {ObjectKind::Debris,       Place::AtPoint, Circle(0, 0, 0, 0), NoClass, 3, 0, 0, {1, 2}, 0, Silent,
     Ground::Free, Script::Unset, {{&G::speed, 0}, {&G::spinRate, 30}, {&G::blendMode, 1}, {&G::fireTimer, 0}}},
    {ObjectKind::Explosion,    Place::Centred, NoHit, NoClass, 3, 0, 0, {7, 3}, 0, Silent,
     Ground::Free, Script::Unset, {{&G::speed, 0}, {&G::fireTimer, 0}}},
    {ObjectKind::GroundExplosion, Place::XCentredTop, NoHit, NoClass, 3, 1, 0, {4, 3}, 0, Silent,
     Ground::Free, Script::Unset, {{&G::speed, 0}, {&G::animLoop, 0}, {&G::fireTimer, 0}}},
    {ObjectKind::CancelSpark,  Place::AtPoint, NoHit, NoClass, 3, 0, 0, {4, 3}, 0, Silent,
     Ground::Free, Script::Unset, {{&G::speed, 0}, {&G::animLoop, 0}, {&G::fireTimer, 0}}},

    // The player always stands on the player plane; the z given only sets
    // her draw priority.
    {ObjectKind::PlayerShip,   Place::Centred, PlayerBox, NoClass, 0, 1, 0, {4, 4}, 0, Silent,
     Ground::Free, Script::NoScript,
     {DepthOf(&G::posZ, AtViewDepth), LessZ(&G::drawPriority, 1100), {&G::phase, 1}, {&G::speed, 48}}},
    {ObjectKind::PlayerCrash,  Place::Centred, PlayerBox, NoClass, 0, 1, 0, {4, 4}, 0, Silent,
     Ground::Free, Script::NoScript,
     {DepthOf(&G::posZ, AtViewDepth), LessZ(&G::drawPriority, 1100), {&G::phase, 1}, {&G::speed, 48}}},
    {ObjectKind::DroppedItem,  Place::AtPoint, SpriteCircle, NoClass, 3, 1, 0, Still, 0, Silent,
     Ground::Free, Script::NoScript, {LessZ(&G::drawPriority, 1000), {&G::fireTimer, 0}}},
    {ObjectKind::FlyingMount,  Place::AtPoint, CentredCircle, NoClass, 3, 1, 0, Still, 0, Silent,
     Ground::Free, Script::NoScript, {{&G::speed, 48}, LessZ(&G::drawPriority, 1100)}},
    {ObjectKind::MountTransfer, Place::AtPoint, PlayerBoxCircle, Solid, 3, 1, 0, Still, 0, Silent,
     Ground::Free, Script::NoScript, {{&G::speed, 48}, {&G::age, 0}}},
    {ObjectKind::GroundVehicle, Place::AtPoint, CentredCircle, NoClass, 3, 1, 0, Still, 0, Silent,
     Ground::Free, Script::NoScript, {{&G::speed, 48}, LessZ(&G::drawPriority, 1100)}},

    {ObjectKind::FlashRing,    Place::AtPoint, NarrowBox, NoClass, 3, 1, 0, Still, 0, Silent,
     Ground::Free, Script::NoScript,
     {Scale(0.0), {&G::alpha, 200}, {&G::blendMode, 2}, {&G::spinRate, 2}, SystemColourOf(0), {&G::speed, 0}}},
    {ObjectKind::Orbiter,      Place::AtPoint, SpriteCircle, NoClass, 3, 1, 0, Still, 0, Silent,
     Ground::Free, Script::Pattern1, {{&G::spinRate, 10}}},
    // The staff roll's flyer is the first small enemy standing still.
    {ObjectKind::StaffRollFlyer, Place::AtPoint, SpriteCircle, Enemy, 0, 1, 300, {4, 8}, 110, {-1, -1, 25, 26},
     Ground::Clamp, Script::Pattern1, {{&G::speed, 0}}},
    {ObjectKind::GroundTrail,  Place::Centred, SpriteCircle, NoClass, 3, 1, 0, {4, 6}, 0, Silent,
     Ground::Free, Script::Unset, {{&G::speed, 0}, {&G::animLoop, 0}}},
    {ObjectKind::PulsingAttachment, Place::AtPoint, CircleNoDistance, NoClass, 3, 1, 0, Still, 0, Silent,
     Ground::Free, Script::Pattern1, {{&G::alpha, 180}}},
    {ObjectKind::LinkedAnimation, Place::AtPoint, SpriteCircle, NoClass, 3, 1, 0, {4, 4}, 0, Silent,
     Ground::Free, Script::Pattern1},
    {ObjectKind::StageBoundEffect, Place::AtPoint, CircleNoDistance, NoClass, 3, 1, 0, {1, 60}, 0, Silent,
     Ground::Free, Script::Pattern1, {{&G::blendMode, 1}, {&G::spinRate, 1}, {&G::drawPriority, 1}}},
    {ObjectKind::AttachedEffect, Place::AtPoint, CircleNoDistance, NoClass, 3, 1, 0, {4, 4}, 0, Silent,
     Ground::Free, Script::Pattern1, {{&G::blendMode, 1}}},
    {ObjectKind::VanishingPointSprite, Place::AtPoint, CircleNoDistance, NoClass, 3, 1, 0, {1, 60}, 0, Silent,
     Ground::Free, Script::Pattern1, {{&G::drawPriority, 3}}},
    // The orb remembers where it was made; its trail is drawn from there.
    {ObjectKind::ExpandingOrb, Place::AtPoint, SpriteCircle, NoClass, 3, 1, 0, {1, 60}, 0, Silent,
     Ground::Free, Script::Pattern1,
     {AnchorX, AnchorY, AnchorZ, Scale(0.1), {&G::alpha, 5}, {&G::blendMode, 2}, {&G::spinRate, 5},
      {&G::trailStep, 1}}},
};

constexpr WorldRow StageRows[] = {
    // kind, place, hit, class, hitMode, hit points, score, {frames, period},
    // shotKind, {block, damage, appear, shot sound}, ground, script, words

    // Ground objects and obstacles: still, no script, blocked hits click.
    {ObjectKind::GroundTargetA, Place::OnGround, GroundBox, Solid, 0, 1, 100, Still, 0, BlockOnly,
     Ground::Free, Script::NoScript, {{&G::speed, 0}, {&G::deathVariant, 1}}},
    {ObjectKind::PostObstacle,  Place::AtPoint,  GroundBox, Solid, 2, 1, 100, Still, 0, BlockOnly,
     Ground::Free, Script::NoScript, {{&G::speed, 0}}},
    {ObjectKind::BarObstacle,   Place::AtPoint,  FullBox,   Solid, 2, 1, 100, Still, 0, BlockOnly,
     Ground::Free, Script::NoScript, {{&G::speed, 0}}},
    {ObjectKind::BlockObstacle, Place::AtPoint,  FullBox,   Solid, 2, 1, 100, Still, 0, BlockOnly,
     Ground::Free, Script::NoScript, {{&G::speed, 0}}},
    {ObjectKind::SoftObstacleA, Place::OnGround, GroundBox, Solid, 0, 1, 100, Still, 0, BlockOnly,
     Ground::Free, Script::NoScript, {{&G::speed, 0}, {&G::tripsPlayer, 1}}},
    {ObjectKind::GroundTargetB, Place::AtPoint,  InnerBox,  Solid, 0, 1, 100, Still, 0, BlockOnly,
     Ground::Free, Script::NoScript, {{&G::speed, 0}}},
    {ObjectKind::WallObstacle,  Place::AtPoint,  GroundBox, Solid, 2, 1, 100, Still, 0, BlockOnly,
     Ground::Free, Script::NoScript, {{&G::speed, 0}}},
    {ObjectKind::SoftObstacleB, Place::OnGround, GroundBox, Solid, 0, 1, 100, Still, 0, BlockOnly,
     Ground::Free, Script::NoScript, {{&G::speed, 0}, {&G::tripsPlayer, 1}}},
    {ObjectKind::PostRider,     Place::AtPoint,  GroundBox, Solid, 2, 1, 100, Still, 0, BlockOnly,
     Ground::Free, Script::NoScript, {{&G::speed, 0}}},
    {ObjectKind::TrackingMine,  Place::Centred,  GroundBox, Solid, 2, 1, 100, Still, 0, BlockOnly,
     Ground::Free, Script::NoScript, {{&G::speed, 0}}},
    {ObjectKind::RampGate,      Place::AtPoint,  GroundBox, Harmless, 2, 1, 1, Still, 0, BlockOnly,
     Ground::Free, Script::NoScript, {{&G::speed, 0}}},
    {ObjectKind::CrawlerNest,   Place::OnGroundXCentred, NarrowBox, NoClass, 3, 1, 0, {2, 1}, 0, BlockOnly,
     Ground::Free, Script::NoScript, {{&G::speed, 0}}},

    // Bullets and items: shots pass through them.
    {ObjectKind::EnemyBulletA,  Place::AtPoint, SpriteCircle, Bullet, 3, 1, 0, Still, 0, Silent,
     Ground::Free, Script::Pattern1, {{&G::spinRate, 45}}},
    {ObjectKind::EnemyBulletB,  Place::AtPoint, SpriteCircle, Bullet, 3, 1, 0, Still, 0, Silent,
     Ground::Free, Script::Pattern1, {{&G::spinRate, 45}}},
    {ObjectKind::EnemyBulletC,  Place::AtPoint, SpriteCircle, Bullet, 3, 1, 0, Still, 0, Silent,
     Ground::Free, Script::Pattern1, {{&G::spinRate, 10}}},
    {ObjectKind::EnemyBulletD,  Place::AtPoint, SpriteCircle, Bullet, 3, 1, 0, Still, 0, Silent,
     Ground::Free, Script::Pattern1, {{&G::spinRate, 45}}},
    {ObjectKind::EnemyBulletBlended, Place::AtPoint, SpriteCircle, Bullet, 3, 1, 0, Still, 0, Silent,
     Ground::Free, Script::Pattern1, {{&G::spinRate, 10}}},
    {ObjectKind::EnemyBulletScripted, Place::AtPoint, SpriteCircle, Bullet, 3, 1, 0, Still, 0, Silent,
     Ground::Free, Script::Pattern1, {{&G::spinRate, 45}}},
    {ObjectKind::EnemyBulletE,  Place::AtPoint, GroundBox, Bullet, 3, 1, 0, {1, 99}, 0, BlockOnly,
     Ground::Free, Script::NoScript, {{&G::speed, 0}}},
    {ObjectKind::BonusItem,     Place::AtPoint, CircleRadius2W, Item, 3, 1, 0, Still, 0, Silent,
     Ground::Free, Script::Pattern1, {{&G::age, 0}}},

    // The small enemies: lockable, one hit, their own appear and shot sounds,
    // held above the ground line.
    {ObjectKind::SmallEnemyA, Place::AtPoint, SpriteCircle, Enemy, 0, 1, 300, {4, 8},   110, {-1, -1, 25, 26},
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::SmallEnemyB, Place::AtPoint, SpriteCircle, Enemy, 0, 1, 300, {2, 16},  111, {-1, -1, 29, 30},
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::SmallEnemyC, Place::AtPoint, SpriteCircle, Enemy, 0, 1, 300, {4, 4},   110, {-1, -1, 23, 24},
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::SmallEnemyD, Place::AtPoint, SpriteCircle, Enemy, 0, 1, 300, {2, 4},   112, {-1, -1, 21, 22},
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::SmallEnemyE, Place::AtPoint, SpriteCircle, Enemy, 0, 1, 300, {2, 4},   112, {-1, -1, 27, 28},
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::SmallEnemyF, Place::AtPoint, SpriteCircle, Enemy, 0, 1, 300, {1, 255}, 112, {-1, -1, 23, 24},
     Ground::Clamp, Script::Pattern1, {{&G::spinRate, 10}}},
    {ObjectKind::SmallEnemyG, Place::AtPoint, SpriteCircle, Enemy, 0, 1, 300, {2, 4},   112, {11, 12, 27, 28},
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::SmallEnemyH, Place::AtPoint, SpriteCircle, Enemy, 0, 1, 300, {2, 4},   112, {11, 12, 27, 28},
     Ground::Clamp, Script::Pattern1},

    // Stage-placed special enemies, spawners and followers.
    {ObjectKind::CarrierEnemy, Place::AtPoint, SpriteCircle, Enemy, 0, 25, 50000, {4, 4}, 112, {11, 12, 21, 22},
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Crawler,      Place::AtPoint, SpriteCircle, Enemy, 0, 1, 5000, {2, 2}, 0, Silent,
     Ground::Free, Script::Pattern1, {{&G::speed, 32}, {&G::facingFollowsAngle, 1}}},
    {ObjectKind::HoppingBomb,  Place::Centred, SetBox, Enemy, 0, 4, 5000, {1, 99}, 110, {11, 12, -1, 16},
     Ground::Free, Script::NoScript, {{&G::frameBase, 1}, {&G::speed, 0}}},
    {ObjectKind::RepeatSpawner, Place::AtPoint, SpriteCircle, NoClass, 3, 1, 0, {1, 255}, 110, {11, 12, 33, 16},
     Ground::Free, Script::Pattern1, {{&G::facingFollowsAngle, 1}, {&G::blendMode, 1}}},
    {ObjectKind::WarpInSpawner, Place::AtPoint, SpriteCircle, NoClass, 3, 1, 0, {1, 255}, 110, {11, 12, 33, 16},
     Ground::Free, Script::Pattern1, {{&G::facingFollowsAngle, 1}}},
    {ObjectKind::FollowerEnemy, Place::AtPoint, SpriteCircle, NoClass, 3, 1, 0, Still, 0, Silent,
     Ground::Free, Script::Pattern1, {{&G::spinRate, 45}, {&G::blendMode, 1}}},
};

constexpr Sounds BossHits{11, 12, -1, 16};
constexpr Sounds BossHitsAltShot{11, 12, -1, 60};

constexpr WorldRow BossRows[] = {
    // kind, place, hit, class, hitMode, hit points, score, {frames, period},
    // shotKind, {block, damage, appear, shot sound}, ground, script, words

    // Bosses and first forms.
    {ObjectKind::Boss1,          Place::OnGround, GroundBox,     Enemy, 2, 50, 100000, Still,    110, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss2,          Place::AtPoint, SpriteCircle,   Enemy, 3, 50, 100000, {4, 4},   110, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss3,          Place::AtPoint, SpriteCircle,   Enemy, 2, 34, 100000, {4, 4},   110, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss4FirstForm, Place::AtPoint, SpriteCircle,   Enemy, 2, 30, 0,      {1, 99},  110, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss4,          Place::AtPoint, SpriteCircle,   Enemy, 2, 34, 100000, {4, 4},   110, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss5,          Place::AtPoint, SpriteCircle,   Enemy, 3, 34, 100000, {4, 4},   110, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss6,          Place::AtPoint, SpriteCircle,   Enemy, 2, 34, 100000, {4, 4},   110, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss6FirstForm, Place::AtPoint, SpriteCircle,   Enemy, 2, 30, 0,      {1, 255}, 110, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss7,          Place::AtPoint, SpriteCircle,   Enemy, 2, 34, 100000, {4, 4},   110, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss8,          Place::AtPoint, SpriteCircle,   Enemy, 2, 34, 100000, {4, 4},   110,
     BossHitsAltShot, Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss8FirstForm, Place::Centred, SetBox,         Enemy, 2, 30, 0,      {3, 4},   110, BossHits,
     Ground::Free, Script::NoScript, {{&G::speed, 0}}},
    {ObjectKind::Boss9,          Place::AtPoint, SpriteCircle,   Enemy, 2, 52, 100000, {4, 4},   111, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss10,         Place::AtPoint, SpriteCircle,   Enemy, 2, 52, 100000, {4, 4},   111, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss10FirstForm, Place::AtPoint, SpriteCircle,  Enemy, 0, 30, 0,      {1, 99},  110, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss10FirstFormFollower, Place::AtPoint, SpriteCircle, Enemy, 2, 50, 0, {1, 99}, 110, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss13,         Place::AtPoint, SpriteCircle,   Enemy, 2, 52, 100000, {4, 4},   111, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss11,         Place::AtPoint, SpriteCircle,   Enemy, 2, 52, 100000, {4, 4},   111, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss11FirstForm, Place::AtPoint, SpriteCircle,  Enemy, 2, 30, 0,      {1, 99},  110, BossHits,
     Ground::Free, Script::Pattern1},
    {ObjectKind::Boss12,         Place::AtPoint, SpriteCircle,   Enemy, 2, 52, 100000, {4, 4},   111, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss12FirstForm, Place::AtPoint, NoHit,         Enemy, 3, 30, 0,      {1, 60},  0,   BossHits,
     Ground::Free, Script::NoScript, {{&G::speed, 0}}},
    {ObjectKind::Boss14,         Place::AtPoint, CircleRadiusH,  Enemy, 2, 52, 100000, {4, 4},   111, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss14FirstForm, Place::AtPoint, NoHit,         Enemy, 3, 10, 0,      {1, 60},  0,
     {11, 12, -1, 74}, Ground::Free, Script::NoScript, {{&G::speed, 0}}},
    {ObjectKind::Boss16,         Place::AtPoint, CircleRadiusH,  Enemy, 2, 36, 100000, {2, 16},  111,
     {11, 12, 76, 16}, Ground::Clamp, Script::Pattern1, {{&G::frameBase, 4}}},
    {ObjectKind::Boss15,         Place::AtPoint, CircleRadiusH,  Enemy, 2, 52, 100000, {4, 4},   111,
     BossHitsAltShot, Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss17,         Place::AtPoint, CircleRadiusH,  Enemy, 2, 52, 100000, {4, 4},   111,
     {11, 12, 21, 16}, Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss15FirstForm, Place::AtPoint, SpriteCircle,  Enemy, 2, 20, 0,      {1, 60},  110, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss18,         Place::AtPoint, CircleRadiusH,  Enemy, 2, 52, 100000, {4, 4},   111,
     BossHitsAltShot, Ground::Clamp, Script::Pattern1},

    // Parts, pods, mines and leftovers.
    {ObjectKind::Boss2Part,      Place::AtPoint, CircleNoDistance, Solid, 2, 30, 0, Still,    110, BossHits,
     Ground::Clamp, Script::Pattern1, {{&G::blendMode, 1}, {&G::spinRate, 45}}},
    {ObjectKind::Boss3Pod,       Place::AtPoint, CircleNoDistance, Solid, 2, 30, 0, Still,    111, {11, 11, -1, 16},
     Ground::Free, Script::Pattern1},
    {ObjectKind::FallingObject,  Place::ZoomCentred, GroundBox,  Solid, 3, 1, 0,   Still,    0,   BlockOnly,
     Ground::Free, Script::NoScript, {Scale(0.1), {&G::speed, 0}}},
    {ObjectKind::Boss5Carrier,   Place::OnGroundXCentred, CarrierBox, Enemy, 0, 30, 0, {1, 255}, 110, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss5ChainSegment, Place::AtPoint, SpriteCircle, Enemy, 3, 50, 0, {1, 255}, 112, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::MineEmitter,    Place::AtPoint, SpriteCircle,   Bullet, 3, 1, 0,  Still,    0,   Silent,
     Ground::Free, Script::Pattern1},
    // The pod is placed by its tether each tick; its offset is kept in the
    // anchors.
    {ObjectKind::Boss6TetheredPod, Place::Origin, SpriteCircle,  Bullet, 3, 1, 0,  {1, 255}, 110, BossHits,
     Ground::Clamp, Script::Pattern1, {AnchorX, AnchorY, AnchorZ, {&G::drawPriority, 1100}}},
    // Its fire timer is drawn by SpawnObject, the only random draw of a spawn.
    {ObjectKind::Boss6Satellite, Place::AtPoint, SpriteCircle,   Enemy, 3, 1, 0,   {2, 4},   110, {-1, -1, -1, 16},
     Ground::Free, Script::Pattern1},
    // Afterimages are drawn from their boss's set, sized by their own.
    {ObjectKind::Boss7Afterimage, Place::AtPoint, SpriteCircle,  NoClass, 3, 0, 0, {4, 4},   110, BossHits,
     Ground::Clamp, Script::Pattern1, {{&G::spriteSet, ObjectKind::Boss7}, {&G::alpha, 240}, {&G::blendMode, 1}}},
    {ObjectKind::Afterimage,     Place::AtPoint, SpriteCircle,   NoClass, 3, 0, 0, {4, 4},   110, BossHitsAltShot,
     Ground::Clamp, Script::Pattern1, {{&G::spriteSet, ObjectKind::Boss8}, {&G::alpha, 240}, {&G::blendMode, 1}}},
    {ObjectKind::Boss13Segment,  Place::AtPoint, SpriteCircle,   Enemy, 0, 5, 5000, {4, 4},   111, BossHits,
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::ExtendingBar,   Place::AtPoint, GroundBox,      Solid, 2, 1, 100, {1, 99},  0,   BlockOnly,
     Ground::Free, Script::NoScript, {{&G::speed, 0}}},
    {ObjectKind::Boss12Beam,     Place::AtPoint, Circle(-40, -40, 40, 40), NoClass, 3, 1, 0, Still, 0, Silent,
     Ground::Free, Script::Pattern1},
    {ObjectKind::ZoomBomb,       Place::AtPoint, SpriteCircle,   Bullet, 3, 1, 0,  Still,    0,   Silent,
     Ground::Free, Script::Pattern1, {{&G::spinRate, 45}}},
    {ObjectKind::Boss14Marker,   Place::AtPoint, FullBox,        NoClass, 3, 1, 0, {1, 60},  0,   BlockOnly,
     Ground::Free, Script::NoScript, {{&G::speed, 0}, {&G::blendMode, 1}}},
    // The boss's arm is drawn from where the shot was made.
    {ObjectKind::AnchoredShot,   Place::AtPoint, SpriteCircle,   Bullet, 3, 1, 0,  Still,    0,   Silent,
     Ground::Free, Script::Pattern1, {{&G::spinRate, 10}, AnchorX, AnchorY, AnchorZ}},
    {ObjectKind::HomingMine,     Place::AtPoint, SpriteCircle,   Enemy, 0, 2, 0,   {2, 4},   112, {11, 12, 21, 22},
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::BurstingMine,   Place::AtPoint, SpriteCircle,   Enemy, 3, 1, 0,   {4, 2},   113, {11, 12, 21, 22},
     Ground::Clamp, Script::Pattern1},
    {ObjectKind::Boss18Dropper,  Place::AtPoint, SpriteCircle,   Bullet, 3, 1, 0,  Still,    0,   Silent,
     Ground::Free, Script::Pattern1, {{&G::spinRate, 45}}},
    {ObjectKind::ArmingDebris,   Place::XCentredTop, NarrowBox,  NoClass, 3, 1, 0, {7, 2},   0,   Silent,
     Ground::Free, Script::Pattern1, {{&G::animLoop, 0}}},
    {ObjectKind::BouncingReward, Place::AtPoint, CircleRadius2W, NoClass, 3, 1, 0, {8, 4},   0,   Silent,
     Ground::Free, Script::Pattern1, {{&G::age, 0}}},
    // Boss 1's spawn starts the part's script right after this.
    {ObjectKind::Boss1Part,      Place::AtPoint, CircleRadius2W, NoClass, 3, 1, 0, {1, 600}, 110, {-1, -1, -1, 16},
     Ground::Free, Script::NoScript, {{&G::speed, 0}, {&G::fireTimer, 120}}},
};

// Which table holds each kind's row.
enum class Table : std::uint8_t { None, Listed, PlayerAndEffects, Stage, Bosses };

struct RowRef {
    Table table = Table::None;
    std::int16_t row = 0;
};

constexpr int KindLimit = 1000;

constexpr void EnterRow(std::array<RowRef, KindLimit>& index, int kind, Table table, int row)
{
    if (kind <= 0 || kind >= KindLimit || index[kind].table != Table::None) {
        throw "every kind has one row, between 1 and 999";
    }
    index[kind] = {table, static_cast<std::int16_t>(row)};
}

template <typename Row, std::size_t N>
constexpr void EnterTable(std::array<RowRef, KindLimit>& index, const Row (&rows)[N], Table table)
{
    for (std::size_t i = 0; i < N; i++) {
        EnterRow(index, rows[i].kind, table, static_cast<int>(i));
    }
}

constexpr std::array<RowRef, KindLimit> BuildRowIndex()
{
    std::array<RowRef, KindLimit> index{};
    EnterTable(index, ListedRows, Table::Listed);
    EnterTable(index, PlayerAndEffectRows, Table::PlayerAndEffects);
    EnterTable(index, StageRows, Table::Stage);
    EnterTable(index, BossRows, Table::Bosses);
    return index;
}

constexpr std::array<RowRef, KindLimit> RowIndex = BuildRowIndex();

void PlaceObject(GameObject& object, Place place, int kind, int x, int y, int z)
{
    const int w = KindWidth(kind);
    const int h = KindHeight(kind);
    switch (place) {
    case Place::Origin:
        break;
    case Place::Flat:
        object.posX = x;
        object.posY = y;
        break;
    case Place::AtPoint:
        object.posX = x;
        object.posY = y;
        object.posZ = z;
        break;
    case Place::Centred:
        object.posX = WrapWord(int64_t{x} - w / 2);
        object.posY = WrapWord(int64_t{y} - h / 2);
        object.posZ = z;
        break;
    case Place::OnGround:
        object.posX = x;
        object.posY = GroundLineY - h;
        object.posZ = z;
        break;
    case Place::OnGroundXCentred:
        object.posX = WrapWord(int64_t{x} - w / 2);
        object.posY = GroundLineY - h;
        object.posZ = z;
        break;
    case Place::XCentredTop:
        object.posX = WrapWord(int64_t{x} - w / 2);
        object.posY = 0;
        object.posZ = z;
        break;
    case Place::ZoomCentred:
        object.posX = WrapWord(int64_t{x} - w / 2 / 10);
        object.posY = WrapWord(int64_t{y} - h / 2 / 10);
        object.posZ = z;
        break;
    }
}

void SetHitArea(GameObject& object, int shape, int x1, int y1, int x2, int y2)
{
    object.hitShape = shape;
    object.hitX1 = x1;
    object.hitY1 = y1;
    object.hitX2 = x2;
    object.hitY2 = y2;
}

void WriteHitArea(GameObject& object, const Hit& hit, int kind)
{
    const int w = KindWidth(kind);
    const int h = KindHeight(kind);
    const int halfW = w / 2;
    const int halfH = h / 2;
    const int halfD = GetDistance(0, 0, halfW, h) / 2;
    switch (hit.rule) {
    case HitRule::None:
        SetHitArea(object, 0, 0, 0, 0, 0);
        break;
    case HitRule::Given:
        SetHitArea(object, hit.shape, hit.x1, hit.y1, hit.x2, hit.y2);
        break;
    case HitRule::SpriteCircle:
        SetHitArea(object, 1, halfW, halfH, halfD, halfW);
        break;
    case HitRule::CircleRadiusH:
        SetHitArea(object, 1, halfW, halfH, halfD, halfH);
        break;
    case HitRule::CircleRadius2W:
        SetHitArea(object, 1, halfW, halfH, halfD, halfW + halfW);
        break;
    case HitRule::CircleNoDistance:
        SetHitArea(object, 1, halfW, halfH, halfW, halfW);
        break;
    case HitRule::CentredCircle:
        SetHitArea(object, 1, -halfW, -halfH, halfW, halfH);
        break;
    case HitRule::GroundBox:
        SetHitArea(object, 0, w / 10, 0, 9 * w / 10, h);
        break;
    case HitRule::FullBox:
        SetHitArea(object, 0, 0, 0, w, h);
        break;
    case HitRule::NarrowBox:
        SetHitArea(object, 0, w / 5, 0, 4 * w / 5, h);
        break;
    case HitRule::InnerBox:
        SetHitArea(object, 0, w / 10, h / 4, 9 * w / 10, 3 * h / 4);
        break;
    case HitRule::CarrierBox:
        SetHitArea(object, 0, w / 4, 0, 3 * w / 4, h);
        break;
    case HitRule::PlayerBox:
        SetHitArea(object, 0, w / 3, h / 3, 2 * w / 3, 4 * h / 5);
        break;
    case HitRule::PlayerBoxCircle:
        SetHitArea(object, 1, w / 3, h / 3, 2 * w / 3, 4 * h / 5);
        break;
    case HitRule::SetBox: {
        const SpriteSet* set = SpriteSetOfKind(kind);
        if (set != nullptr) {
            SetHitArea(object, 0, set->hitX1, set->hitY1, set->hitX2, set->hitY2);
        } else {
            SetHitArea(object, 0, 0, 0, 0, 0);
        }
        break;
    }
    }
}

void StartScript(GameObject& object, Script script)
{
    switch (script) {
    case Script::Unset:
        break;
    case Script::NoScript:
        object.stepTimer = -1;
        break;
    case Script::Pattern1:
        object.stepTimer = 1;
        object.scriptPattern = 1;
        object.scriptStep = -1;
        break;
    }
}

int BestScoreOfDifficulty()
{
    // A difficulty outside the ranking table has no best score.
    if (Difficulty < 0 || Difficulty >= 4) {
        return 0;
    }
    return RankingScores[Difficulty][0];
}

int CellValue(const Cell& cell, int x, int y, int z)
{
    switch (cell.from) {
    case From::Value:
        return cell.value;
    case From::X:
        return x;
    case From::Y:
        return y;
    case From::Z:
        return z;
    case From::ValueLessZ:
        return WrapWord(int64_t{cell.value} - z);
    case From::Depth:
        return ResolveDepth(cell.depth);
    case From::SystemColour:
        return SystemColours[cell.value];
    case From::Difficulty:
        return Difficulty;
    case From::BestScore:
        return BestScoreOfDifficulty();
    case From::Scale:
        break;
    }
    return 0;
}

template <std::size_t N>
void WriteCells(GameObject& object, const Cell (&cells)[N], int x, int y, int z)
{
    for (const Cell& cell : cells) {
        if (cell.from == From::Scale) {
            object.scale = cell.real;
        } else if (cell.word != nullptr) {
            object.*cell.word = CellValue(cell, x, y, z);
        }
    }
}

void ApplyListedRow(GameObject& object, const ListedRow& row, int x, int y, int z)
{
    object.kind = row.kind;
    object.age = row.age;
    object.spriteSet = row.spriteSet == OwnSet ? row.kind : row.spriteSet;
    PlaceObject(object, row.place, row.kind, x, y, z);
    WriteHitArea(object, row.hit, row.kind);
    StartScript(object, row.script);
    WriteCells(object, row.words, x, y, z);
}

void ApplyWorldRow(GameObject& object, const WorldRow& row, int x, int y, int z)
{
    object.kind = row.kind;
    PlaceObject(object, row.place, row.kind, x, y, z);

    object.age = 1;
    object.spriteSet = row.kind;
    object.speed = 1;
    object.accel = 0;
    object.waitType = 0;
    object.fireTimer = -1;
    object.drawPriority = WrapWord(1100 - int64_t{object.posZ});

    WriteHitArea(object, row.hit, row.kind);
    object.collisionClass = row.collisionClass;
    object.hitMode = row.hitMode;
    object.hitPoints = row.hitPoints;
    object.maxHitPoints = row.hitPoints;
    object.scoreValue = row.scoreValue;
    object.animFrameCount = row.animation.frames;
    object.animPeriod = row.animation.period;
    object.shotKind = row.shotKind;
    object.blockSound = row.sounds.block;
    object.damageSound = row.sounds.damage;
    object.appearSound = row.sounds.appear;
    object.shotSound = row.sounds.shot;
    object.belowGround = row.ground == Ground::Clamp ? 0 : 1;
    StartScript(object, row.script);
    WriteCells(object, row.words, x, y, z);
}

}  // namespace

bool ApplySpawnDefaults(GameObject& object, int kind, int x, int y, int z)
{
    if (kind <= 0 || kind >= KindLimit) {
        return false;
    }
    const RowRef ref = RowIndex[kind];
    switch (ref.table) {
    case Table::None:
        return false;
    case Table::Listed:
        ApplyListedRow(object, ListedRows[ref.row], x, y, z);
        return true;
    case Table::PlayerAndEffects:
        ApplyWorldRow(object, PlayerAndEffectRows[ref.row], x, y, z);
        return true;
    case Table::Stage:
        ApplyWorldRow(object, StageRows[ref.row], x, y, z);
        return true;
    case Table::Bosses:
        ApplyWorldRow(object, BossRows[ref.row], x, y, z);
        return true;
    }
    return false;
}
