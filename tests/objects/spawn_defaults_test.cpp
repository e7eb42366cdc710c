// The words each kind's spawn defaults give a freshly reset object. Every
// sample compares all 90 words, so a word a row forgets and a word it writes
// by mistake both show.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <ostream>

#include "flow/flow_globals.h"
#include "framework/system_messages.h"
#include "objects/spawn_defaults.h"
#include "world_fixture.h"

namespace {

// Labels, in layout order, the 90 int32 words that ExpectSameWords reads from a GameObject; they
// only name a word in a failure message. Entries 4 and 5 are the two halves of the double scale,
// so an object must be at least 90 words long with scale sitting at words 4 and 5.
const char* const WordNames[90] = {
    "posX", "posY", "posZ", "angle", "scale (low)", "scale (high)", "age", "timer", "mirrored", "phase",
    "state", "countdown", "anchorX", "anchorY", "anchorZ", "velX", "velY", "velZ", "turnRate", "alpha",
    "alphaTarget", "alphaStep", "blendMode", "lockState", "screenX", "screenY", "speed", "accel", "spareA",
    "trailStep", "graphicHandle", "animFrame", "animFrameCount", "frameBase", "animPeriod", "blinkPeriod",
    "animLoop", "facingFollowsAngle", "facing", "spinRate", "turnPeriod", "turnTarget", "turnStep",
    "speedPeriod", "speedTarget", "speedStep", "spinPeriod", "spinTarget", "spinStep", "colour", "kind",
    "spriteSet", "collisionClass", "bossSlot", "drawPriority", "spareB", "hitShape", "hitX1", "hitY1", "hitX2",
    "hitY2", "hitMode", "offPlane", "tripsPlayer", "gravity", "hitPoints", "maxHitPoints", "scoreValue",
    "spareC", "spareD", "fireTimer", "shotKind", "spareE", "waitType", "waitValue", "stepTimer",
    "scriptPattern", "scriptStep", "hidden", "spareF", "spareG", "hitReaction", "blockSound", "damageSound",
    "appearSound", "shotSound", "deathVariant", "spareH", "belowGround", "spareI",
};

// Compares two objects word by word, so a wrong value in any field, including one no row mentions,
// fails with its index and name instead of as one unreadable struct mismatch.
void ExpectSameWords(const GameObject& actual, const GameObject& expected)
{
    // Both copies take the first 90 words, sizeof a being 360 bytes, straight from the objects'
    // bytes, so padding and any field the names skip still count.
    std::int32_t a[90];
    std::int32_t e[90];
    std::memcpy(a, &actual, sizeof a);
    std::memcpy(e, &expected, sizeof e);
    for (int word = 0; word < 90; word++) {
        EXPECT_EQ(a[word], e[word]) << "word " << word << " " << WordNames[word];
    }
    // Scale is also compared as a double, so a mismatch there is reported as a number as well as
    // two half words.
    EXPECT_EQ(actual.scale, expected.scale);
}

// These three values differ from one another and from the decoy scores set up below, so a row that
// reads the wrong colour slot or ranking cell gets a value that cannot match.
constexpr int FadeColour = 0x102030;
constexpr int RingColour = 0xF0E0D0;
constexpr int BestHardScore = 765432;

// A screen kind's start: kind, age 1 and its sprite set.
GameObject Screen(int kind, int spriteSet)
{
    // Every screen row starts here; all other words stay as a default-constructed GameObject
    // leaves them, and the row writes only what its kind adds on top.
    GameObject o;
    o.kind = kind;
    o.age = 1;
    o.spriteSet = spriteSet;
    return o;
}

// A world kind at the given point on the world baseline.
GameObject World(int kind, int x, int y, int z)
{
    // Baseline shared by world rows; rows override what differs. Draw priority falls as depth
    // grows: z 300 gives 1100 - 300 = 800, z 40 gives 1060 and z 0 gives 1100.
    GameObject o;
    o.kind = kind;
    o.posX = x;
    o.posY = y;
    o.posZ = z;
    o.age = 1;
    o.spriteSet = kind;
    o.speed = 1;
    o.accel = 0;
    o.waitType = 0;
    o.fireTimer = -1;
    // Rows that keep this priority prove the 1100 - z rule; rows that overwrite it, such as the
    // player's 600 or the dropped item's 700, prove a kind's own value wins.
    o.drawPriority = 1100 - z;
    return o;
}

// The shape word comes first; rows named for boxes pass 0 and rows named for circles pass 1, and
// the four numbers are written unchanged to the four hit words.
void HitArea(GameObject& o, int shape, int x1, int y1, int x2, int y2)
{
    o.hitShape = shape;
    o.hitX1 = x1;
    o.hitY1 = y1;
    o.hitX2 = x2;
    o.hitY2 = y2;
}

// Hit points and their maximum always start equal in these rows, so one helper sets both.
void Lives(GameObject& o, int hitPoints)
{
    o.hitPoints = hitPoints;
    o.maxHitPoints = hitPoints;
}

// The start most scripted rows share: step timer 1, pattern 1 and step -1, written as one unit so
// a row cannot set only part of it.
void PatternOne(GameObject& o)
{
    o.stepTimer = 1;
    o.scriptPattern = 1;
    o.scriptStep = -1;
}

// Sets the four sound words in the order block, damage, appear, shot; rows pass -1 for some of
// them.
void Noises(GameObject& o, int block, int damage, int appear, int shot)
{
    o.blockSound = block;
    o.damageSound = damage;
    o.appearSound = appear;
    o.shotSound = shot;
}

class SpawnDefaultsTest : public WorldTest {
protected:
    // Gives the globals that rows read known values: ring colour in slot 0, fade colour in slot 5,
    // and difficulty 2, whose best score is BestHardScore. The cells 111 at [0][0] and 222 at
    // [2][1] are decoys that a row reading the wrong difficulty or the wrong entry would pick up.
    void SetUp() override
    {
        WorldTest::SetUp();
        // The globals are copied out before being changed, so TearDown can put them back for later
        // tests.
        std::memcpy(savedColours_, SystemColours, sizeof savedColours_);
        std::memcpy(savedScores_, RankingScores, sizeof savedScores_);
        SystemColours[0] = RingColour;
        SystemColours[5] = FadeColour;
        RankingScores[0][0] = 111;
        RankingScores[2][0] = BestHardScore;
        RankingScores[2][1] = 222;
        Difficulty = 2;
    }
    // Restores colours and scores byte for byte, copying exactly as many bytes as the saved arrays
    // hold, before the base fixture tears down.
    void TearDown() override
    {
        std::memcpy(SystemColours, savedColours_, sizeof savedColours_);
        std::memcpy(RankingScores, savedScores_, sizeof savedScores_);
        WorldTest::TearDown();
    }

private:
    // The saved arrays' sizes decide how many bytes SetUp and TearDown copy, so they must keep the
    // shape of the globals they mirror.
    int savedColours_[6] = {};
    int savedScores_[4][RankingEntries] = {};
};

// Sizes used below, chosen so that every halving and fraction truncates:
// 75 x 51 (W/2 37, H/2 25, W/10 7, 9W/10 67, W/5 15, 4W/5 60, W/3 25,
// 2W/3 50, H/3 17, 4H/5 40, W/4 18, 3W/4 56; d = 63 from (37, 51) and d = 62
// from (37, 50)), 20 x 30 (W/2 10, H/2 15, d = 31 from (10, 30)) and 7 x 10
// (W/2 3, H/2 5, d = 10 from (3, 10)).
struct RowCase {
    // Used as the parameterised test's name, so each entry must be a unique identifier.
    const char* name;
    int kind;
    // Width and height are handed to SetKindSize before the spawn; 0 by 0 stands for a set whose
    // size is zero.
    int width;
    int height;
    // The point and depth passed to ApplySpawnDefaults; several rows expect some of these to be
    // ignored, replaced or moved.
    int x;
    int y;
    int z;
    // A capture-free lambda building the expected object, so each case starts from a fresh
    // GameObject and holds no shared state.
    GameObject (*expected)();
};

// Each entry spawns one kind at one size and point and demands every one of the 90 words; the
// point values are chosen so an ignored, copied or centred coordinate shows in the expected
// numbers.
const RowCase RowCases[] = {
    // Scenes, screens and captions.
    {"LogoSceneFadesInBlended", ObjectKind::LogoScene, 0, 0, 11, 22, 33, [] {
         // Screen kinds come out at age 1 with the point dropped; this one also starts fully
         // transparent with blend mode 1.
         GameObject o = Screen(ObjectKind::LogoScene, ObjectKind::LogoScene);
         o.alpha = 0;
         o.blendMode = 1;
         return o;
     }},
    {"TitleMenuEntryStandsBeforeThePlayerPlane", ObjectKind::TitleMenuEntry, 0, 0, 300, 400, 999, [] {
         // The given depth 999 is replaced by a fixed 70 while x and y are kept.
         GameObject o = Screen(ObjectKind::TitleMenuEntry, ObjectKind::TitleMenuEntry);
         o.posX = 300;
         o.posY = 400;
         o.posZ = 70;
         o.blendMode = 1;
         return o;
     }},
    {"HorizonStripFarIgnoresItsPoint", ObjectKind::HorizonStripFar, 0, 0, 300, 400, 500, [] {
         // The point 300, 400, 500 is ignored: x and y stay 0 and the depth is fixed at 900 with
         // priority 4, the middle entry of the horizon test below.
         GameObject o = Screen(ObjectKind::HorizonStripFar, 3);
         o.posZ = 900;
         o.drawPriority = 4;
         o.speed = 1;
         o.accel = 0;
         o.animPeriod = 255;
         o.hitMode = 3;
         return o;
     }},
    {"ScoreWatcherShowsTheBestScoreOfTheDifficulty", ObjectKind::ScoreWatcher, 0, 0, 1, 2, 3, [] {
         // Difficulty is 2 after SetUp, so the score read is RankingScores[2][0], BestHardScore,
         // not the decoy 111 in row 0 or 222 in entry 1.
         GameObject o = Screen(ObjectKind::ScoreWatcher, ObjectKind::ScoreWatcher);
         o.drawPriority = 1900;
         o.hitMode = 3;
         o.scoreValue = BestHardScore;
         return o;
     }},
    {"RankingDisplayKeepsTheDifficulty", ObjectKind::RankingDisplay, 0, 0, 5, 6, 7, [] {
         // State 2 is the difficulty set in SetUp; the point's x and y are kept and z is dropped.
         GameObject o = Screen(ObjectKind::RankingDisplay, ObjectKind::RankingDisplay);
         o.posX = 5;
         o.posY = 6;
         o.state = 2;
         o.drawPriority = 1910;
         o.hitMode = 3;
         return o;
     }},
    {"PauseHandlerStartsAtAgeZero", ObjectKind::PauseHandler, 0, 0, 5, 6, 7, [] {
         // Unlike the other screen kinds, age is 0 rather than 1.
         GameObject o = Screen(ObjectKind::PauseHandler, ObjectKind::PauseHandler);
         o.age = 0;
         o.posX = 5;
         o.posY = 6;
         o.drawPriority = 1999;
         o.hitMode = 3;
         return o;
     }},
    {"BonusTallyIsAnUnshootableEnemyAtTheOrigin", ObjectKind::BonusTally, 0, 0, 5, 6, 7, [] {
         // Collision class is enemy while the point is dropped and no hit points are written,
         // which is what the row name calls unshootable.
         GameObject o = Screen(ObjectKind::BonusTally, ObjectKind::BonusTally);
         o.age = 0;
         o.collisionClass = CollisionClass::Enemy;
         o.drawPriority = 1901;
         o.hitMode = 3;
         return o;
     }},
    {"ScreenFadeFromZeroBy8Toward200", ObjectKind::ScreenFade, 0, 0, 0, 8, 200, [] {
         // Each coordinate feeds a different word: x 0 goes to phase, y 8 to countdown, z 200 to
         // state, and the colour comes from SystemColours[5].
         GameObject o = Screen(ObjectKind::ScreenFade, 0);
         o.phase = 0;
         o.countdown = 8;
         o.state = 200;
         o.colour = FadeColour;
         o.drawPriority = 1998;
         o.speed = 0;
         o.accel = 0;
         o.hitPoints = 0;
         o.waitType = 0;
         return o;
     }},
    {"NoticeCaptionTakesItsNumberFromX", ObjectKind::NoticeCaption, 0, 0, 4, 5, 6, [] {
         // x 4 becomes the phase; y and z are dropped and the countdown is a fixed 120.
         GameObject o = Screen(ObjectKind::NoticeCaption, 0);
         o.phase = 4;
         o.countdown = 120;
         o.drawPriority = 1902;
         o.speed = 0;
         o.accel = 0;
         o.hitPoints = 0;
         o.waitType = 0;
         return o;
     }},
    {"TitleCardShowsTextNumberZ", ObjectKind::TitleCard, 0, 0, 640, 480, 3, [] {
         // Here the phase comes from z 3, while x and y stay as position.
         GameObject o = Screen(ObjectKind::TitleCard, 0);
         o.posX = 640;
         o.posY = 480;
         o.phase = 3;
         o.countdown = 120;
         o.drawPriority = 1901;
         o.speed = 0;
         o.accel = 0;
         o.hitPoints = 0;
         o.waitType = 0;
         return o;
     }},
    {"EpilogueTextBox", ObjectKind::EpilogueText, 0, 0, 100, 200, 300, [] {
         // The hit words are fixed numbers, not derived from any size; the state 500 and step
         // timer -1 are likewise constant.
         GameObject o = Screen(ObjectKind::EpilogueText, 0);
         o.posX = 100;
         o.posY = 200;
         o.state = 500;
         o.drawPriority = 1901;
         HitArea(o, 1, 7, 9, 30, 20);
         o.speed = 1;
         o.accel = 0;
         o.hitMode = 3;
         o.hitPoints = 0;
         o.waitType = 0;
         o.stepTimer = -1;
         return o;
     }},
    {"StageControllerWritesOnlyItsKindAndAge", ObjectKind::StageController, 0, 0, 1, 2, 3, [] {
         // Screen with sprite set 0, so only kind and age may differ from a default object.
         return Screen(ObjectKind::StageController, 0);
     }},
    {"AttackNameBannerZoomsFromScale5", ObjectKind::AttackNameBanner, 75, 50, 1000, 2000, 6, [] {
         // Size 75 x 50: hitX1 37 is W/2, hitY1 25 is H/2, and 31 is half of d = 62 measured from
         // (37, 50); z 6 lands in frameBase and scale starts at 5.0.
         GameObject o = Screen(ObjectKind::AttackNameBanner, ObjectKind::AttackNameBanner);
         o.posX = 1000;
         o.posY = 2000;
         o.frameBase = 6;
         o.scale = 5.0;
         o.drawPriority = 1900;
         HitArea(o, 1, 37, 25, 31, 37);
         o.hitMode = 3;
         o.speed = 1;
         o.accel = 0;
         o.fireTimer = -1;
         o.waitType = 0;
         PatternOne(o);
         return o;
     }},
    {"CutInPortraitKeepsItsDepth", ObjectKind::CutInPortrait, 20, 30, 100, 200, 300, [] {
         // 20 x 30: 10 and 15 are W/2 and H/2, 15 is half of d = 31, and 20 is twice W/2; the
         // depth 300 is kept and sets drawPriority 30.
         GameObject o = Screen(ObjectKind::CutInPortrait, ObjectKind::CutInPortrait);
         o.posX = 100;
         o.posY = 200;
         o.posZ = 300;
         o.alpha = 0;
         o.blendMode = 1;
         o.animPeriod = 60;
         o.drawPriority = 30;
         HitArea(o, 1, 10, 15, 15, 20);
         o.hitMode = 3;
         o.speed = 0;
         o.accel = 0;
         o.hitPoints = 0;
         o.waitType = 0;
         return o;
     }},
    {"GlyphBlockKeepsItsPointInTheAnchors", ObjectKind::GlyphBlock, 20, 30, 10, 20, 30, [] {
         // The point goes only to the anchor words, so position stays at 0 while the anchors hold
         // 10, 20, 30.
         GameObject o = Screen(ObjectKind::GlyphBlock, ObjectKind::GlyphBlock);
         o.anchorX = 10;
         o.anchorY = 20;
         o.anchorZ = 30;
         o.alpha = 0;
         o.blendMode = 1;
         o.animPeriod = 60;
         o.drawPriority = 0;
         HitArea(o, 1, 10, 15, 15, 20);
         o.hitMode = 3;
         o.speed = 0;
         o.accel = 0;
         o.waitType = 0;
         return o;
     }},
    {"GroundScroller", ObjectKind::GroundScroller, 0, 0, 7, 8, 9, [] {
         // x and y are kept and z 9 is dropped.
         GameObject o = Screen(ObjectKind::GroundScroller, ObjectKind::GroundScroller);
         o.posX = 7;
         o.posY = 8;
         o.animFrameCount = 4;
         o.drawPriority = 10;
         o.speed = 1;
         o.accel = 0;
         o.hitMode = 3;
         return o;
     }},
    {"AnalogCursor", ObjectKind::AnalogCursor, 0, 0, 1280, 960, 5, [] {
         // Point kept, anchors both set to 9999, and a fixed 160-wide hit square around the centre
         // that ignores the set's size.
         GameObject o = Screen(ObjectKind::AnalogCursor, ObjectKind::AnalogCursor);
         o.posX = 1280;
         o.posY = 960;
         o.anchorX = 9999;
         o.anchorY = 9999;
         o.speed = 48;
         o.accel = 0;
         o.animFrameCount = 4;
         o.drawPriority = 1900;
         HitArea(o, 1, -80, -80, 80, 80);
         o.hitMode = 3;
         return o;
     }},
    {"TextCardCarrierIsACursorWithoutAnchors", ObjectKind::TextCardCarrier, 0, 0, 1, 2, 3, [] {
         // The same as the cursor apart from the missing anchors and keeping z.
         GameObject o = Screen(ObjectKind::TextCardCarrier, ObjectKind::TextCardCarrier);
         o.posX = 1;
         o.posY = 2;
         o.posZ = 3;
         o.speed = 48;
         o.accel = 0;
         o.animFrameCount = 4;
         o.drawPriority = 1900;
         HitArea(o, 1, -80, -80, 80, 80);
         o.hitMode = 3;
         return o;
     }},
    {"TimeRecordScreenFacesTheDifficulty", ObjectKind::TimeRecordScreen, 0, 0, 1, 2, 3, [] {
         // The angle word holds the difficulty, 2, and the anchors a fixed 320, 240.
         GameObject o = Screen(ObjectKind::TimeRecordScreen, 0);
         o.angle = 2;
         o.anchorX = 320;
         o.anchorY = 240;
         o.hitMode = 3;
         return o;
     }},
    {"SoundTest", ObjectKind::SoundTest, 0, 0, 1, 2, 3, [] {
         GameObject o = Screen(ObjectKind::SoundTest, 0);
         o.phase = -1;
         o.anchorX = 320;
         o.anchorY = 240;
         o.hitMode = 3;
         return o;
     }},

    // The player, mounts and effects.
    {"BossExplosionSkipsTheWorldBaseline", ObjectKind::BossExplosion, 75, 51, 100, 200, 300, [] {
         // Built from a bare object rather than World: age, sprite set, speed, priority and fire
         // timer all stay at their defaults, and the 75 x 51 size writes no hit area beyond shape
         // 1.
         GameObject o;
         o.kind = ObjectKind::BossExplosion;
         o.posX = 100;
         o.posY = 200;
         o.posZ = 300;
         o.collisionClass = CollisionClass::Enemy;
         o.hitShape = 1;
         return o;
     }},
    {"ExplosionIsCentredWithoutHitPoints", ObjectKind::Explosion, 75, 51, 1000, 1000, 300, [] {
         // Centred on the point: 1000 - 37 = 963 and 1000 - 25 = 975. Fire timer is 0, not World's
         // -1.
         GameObject o = World(ObjectKind::Explosion, 963, 975, 300);
         o.hitMode = 3;
         Lives(o, 0);
         o.speed = 0;
         o.animFrameCount = 7;
         o.animPeriod = 3;
         o.fireTimer = 0;
         return o;
     }},
    {"GroundExplosionIgnoresY", ObjectKind::GroundExplosion, 75, 51, 1000, 1500, 300, [] {
         // x is centred as 963, y 1500 is dropped to 0 and z is kept.
         GameObject o = World(ObjectKind::GroundExplosion, 963, 0, 300);
         o.hitMode = 3;
         o.speed = 0;
         o.animFrameCount = 4;
         o.animPeriod = 3;
         o.animLoop = 0;
         o.fireTimer = 0;
         return o;
     }},
    {"PlayerStandsOnThePlayerPlane", ObjectKind::PlayerShip, 75, 51, 1280, 960, 500, [] {
         // Centred like the explosion, 1280 - 37 = 1243 and 960 - 25 = 935, but the depth 500 is
         // forced to 40. The box is W/3 25, H/3 17, 2W/3 50 and 4H/5 40.
         GameObject o = World(ObjectKind::PlayerShip, 1243, 935, 40);
         // Priority 600 replaces World's 1100 - 40 = 1060, which PlayerCrash below keeps.
         o.drawPriority = 600;
         HitArea(o, 0, 25, 17, 50, 40);
         o.phase = 1;
         o.speed = 48;
         o.animFrameCount = 4;
         o.stepTimer = -1;
         return o;
     }},
    {"PlayerCrashIsPlacedLikeTheShip", ObjectKind::PlayerCrash, 75, 51, 1280, 960, 40, [] {
         // Given z is already 40 here, so the forced depth and the ship's placement still match.
         GameObject o = World(ObjectKind::PlayerCrash, 1243, 935, 40);
         o.drawPriority = 1060;
         HitArea(o, 0, 25, 17, 50, 40);
         o.phase = 1;
         o.speed = 48;
         o.animFrameCount = 4;
         o.stepTimer = -1;
         return o;
     }},
    {"DroppedItemDrawsAHundredBelow", ObjectKind::DroppedItem, 20, 30, 100, 200, 300, [] {
         // 20 x 30: World's priority for z 300 is 800 and this kind draws at 700, a hundred below.
         GameObject o = World(ObjectKind::DroppedItem, 100, 200, 300);
         HitArea(o, 1, 10, 15, 15, 10);
         o.hitMode = 3;
         o.drawPriority = 700;
         o.stepTimer = -1;
         o.fireTimer = 0;
         return o;
     }},
    {"FlyingMountHasACentredCircle", ObjectKind::FlyingMount, 75, 51, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::FlyingMount, 100, 200, 300);
         // The square runs from -W/2 to W/2 and -H/2 to H/2 around the point, -37..37 and -25..25.
         HitArea(o, 1, -37, -25, 37, 25);
         o.hitMode = 3;
         o.speed = 48;
         o.stepTimer = -1;
         return o;
     }},
    {"MountTransferIsASolidCircleAtAgeZero", ObjectKind::MountTransfer, 75, 51, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::MountTransfer, 100, 200, 300);
         // Uses the player's thirds and fifths of 75 x 51 and starts at age 0.
         HitArea(o, 1, 25, 17, 50, 40);
         o.collisionClass = CollisionClass::Solid;
         o.hitMode = 3;
         o.speed = 48;
         o.stepTimer = -1;
         o.age = 0;
         return o;
     }},
    {"FlashRingStartsAtScaleZero", ObjectKind::FlashRing, 75, 51, 100, 200, 300, [] {
         // Box from W/5 15 to 4W/5 60 over the full height 51; colour comes from SystemColours[0]
         // and scale starts at 0.
         GameObject o = World(ObjectKind::FlashRing, 100, 200, 300);
         HitArea(o, 0, 15, 0, 60, 51);
         o.hitMode = 3;
         o.scale = 0.0;
         o.alpha = 200;
         o.blendMode = 2;
         o.spinRate = 2;
         o.colour = RingColour;
         o.speed = 0;
         o.stepTimer = -1;
         return o;
     }},
    {"StaffRollFlyerIsAStillSmallEnemy", ObjectKind::StaffRollFlyer, 20, 30, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::StaffRollFlyer, 100, 200, 300);
         HitArea(o, 1, 10, 15, 15, 10);
         o.collisionClass = CollisionClass::Enemy;
         o.scoreValue = 300;
         o.speed = 0;
         o.animFrameCount = 4;
         o.animPeriod = 8;
         o.shotKind = 110;
         Noises(o, -1, -1, 25, 26);
         o.belowGround = 0;
         PatternOne(o);
         return o;
     }},
    {"GroundTrailPlaysOnce", ObjectKind::GroundTrail, 20, 30, 100, 200, 300, [] {
         // Centred on the point with 20 x 30: 100 - 10 = 90 and 200 - 15 = 185.
         GameObject o = World(ObjectKind::GroundTrail, 90, 185, 300);
         HitArea(o, 1, 10, 15, 15, 10);
         o.hitMode = 3;
         o.speed = 0;
         o.animFrameCount = 4;
         o.animPeriod = 6;
         o.animLoop = 0;
         return o;
     }},
    {"PulsingAttachmentCircleWithoutDistance", ObjectKind::PulsingAttachment, 75, 51, 100, 200, 300, [] {
         // The third word is W/2 37, not half of d 63, and the fourth 37 too.
         GameObject o = World(ObjectKind::PulsingAttachment, 100, 200, 300);
         HitArea(o, 1, 37, 25, 37, 37);
         o.hitMode = 3;
         o.alpha = 180;
         PatternOne(o);
         return o;
     }},
    {"StageBoundEffectDrawsAtPriority1", ObjectKind::StageBoundEffect, 75, 51, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::StageBoundEffect, 100, 200, 300);
         HitArea(o, 1, 37, 25, 37, 37);
         o.hitMode = 3;
         o.blendMode = 1;
         o.animPeriod = 60;
         o.spinRate = 1;
         o.drawPriority = 1;
         PatternOne(o);
         return o;
     }},
    {"ExpandingOrbRemembersItsPoint", ObjectKind::ExpandingOrb, 20, 30, 100, 200, 300, [] {
         // The point is also stored in the anchors; scale 0.1 does not move the position, unlike
         // FallingObject.
         GameObject o = World(ObjectKind::ExpandingOrb, 100, 200, 300);
         o.anchorX = 100;
         o.anchorY = 200;
         o.anchorZ = 300;
         HitArea(o, 1, 10, 15, 15, 10);
         o.hitMode = 3;
         o.scale = 0.1;
         o.alpha = 5;
         o.blendMode = 2;
         o.spinRate = 5;
         o.animPeriod = 60;
         o.trailStep = 1;
         PatternOne(o);
         return o;
     }},

    // Stage objects, bullets and enemies.
    {"GroundTargetAStandsOnTheGroundLine", ObjectKind::GroundTargetA, 75, 51, 300, 500, 700, [] {
         // The given y 500 is replaced by a ground line: 1920 minus the height 51 gives 1869, as
         // the zero-size row below confirms with 1920. Box from W/10 7 to 9W/10 67 over the full
         // height.
         GameObject o = World(ObjectKind::GroundTargetA, 300, 1869, 700);
         HitArea(o, 0, 7, 0, 67, 51);
         o.collisionClass = CollisionClass::Solid;
         o.scoreValue = 100;
         o.deathVariant = 1;
         o.speed = 0;
         o.stepTimer = -1;
         o.blockSound = 11;
         return o;
     }},
    {"UnloadedSetGivesZeroSizes", ObjectKind::GroundTargetA, 0, 0, 300, 500, 700, [] {
         // With a zero size the ground line is 1920 itself and every hit word stays 0.
         GameObject o = World(ObjectKind::GroundTargetA, 300, 1920, 700);
         o.collisionClass = CollisionClass::Solid;
         o.scoreValue = 100;
         o.deathVariant = 1;
         o.speed = 0;
         o.stepTimer = -1;
         o.blockSound = 11;
         return o;
     }},
    {"BarObstacleHasTheFullBox", ObjectKind::BarObstacle, 75, 51, 300, 500, 700, [] {
         // The box covers the whole 75 x 51, and y 500 is kept rather than put on the ground.
         GameObject o = World(ObjectKind::BarObstacle, 300, 500, 700);
         HitArea(o, 0, 0, 0, 75, 51);
         o.collisionClass = CollisionClass::Solid;
         o.hitMode = 2;
         o.scoreValue = 100;
         o.speed = 0;
         o.stepTimer = -1;
         o.blockSound = 11;
         return o;
     }},
    {"SoftObstacleTripsThePlayer", ObjectKind::SoftObstacleB, 75, 51, 300, 500, 700, [] {
         // Placed and boxed like GroundTargetA, with tripsPlayer set.
         GameObject o = World(ObjectKind::SoftObstacleB, 300, 1869, 700);
         HitArea(o, 0, 7, 0, 67, 51);
         o.collisionClass = CollisionClass::Solid;
         o.scoreValue = 100;
         o.tripsPlayer = 1;
         o.speed = 0;
         o.stepTimer = -1;
         o.blockSound = 11;
         return o;
     }},
    {"GroundTargetBOfHeight10", ObjectKind::GroundTargetB, 75, 10, 300, 500, 700, [] {
         // 75 x 10: x runs from W/10 7 to 9W/10 67, and y from 2 to 7.
         GameObject o = World(ObjectKind::GroundTargetB, 300, 500, 700);
         HitArea(o, 0, 7, 2, 67, 7);
         o.collisionClass = CollisionClass::Solid;
         o.scoreValue = 100;
         o.speed = 0;
         o.stepTimer = -1;
         o.blockSound = 11;
         return o;
     }},
    {"TrackingMineIsCentred", ObjectKind::TrackingMine, 75, 51, 1000, 1000, 300, [] {
         // Centred on both axes, 963 and 975, not on the ground.
         GameObject o = World(ObjectKind::TrackingMine, 963, 975, 300);
         HitArea(o, 0, 7, 0, 67, 51);
         o.collisionClass = CollisionClass::Solid;
         o.hitMode = 2;
         o.scoreValue = 100;
         o.speed = 0;
         o.stepTimer = -1;
         o.blockSound = 11;
         return o;
     }},
    {"RampGateIsHarmlessWorthOne", ObjectKind::RampGate, 75, 51, 300, 500, 700, [] {
         GameObject o = World(ObjectKind::RampGate, 300, 500, 700);
         HitArea(o, 0, 7, 0, 67, 51);
         o.collisionClass = CollisionClass::Harmless;
         o.hitMode = 2;
         o.scoreValue = 1;
         o.speed = 0;
         o.stepTimer = -1;
         o.blockSound = 11;
         return o;
     }},
    {"CrawlerNestIsCentredOnXOnTheGround", ObjectKind::CrawlerNest, 75, 51, 1000, 1000, 300, [] {
         GameObject o = World(ObjectKind::CrawlerNest, 963, 1869, 300);
         HitArea(o, 0, 15, 0, 60, 51);
         o.hitMode = 3;
         o.animFrameCount = 2;
         o.animPeriod = 1;
         o.speed = 0;
         o.stepTimer = -1;
         o.blockSound = 11;
         return o;
     }},
    {"EnemyBulletCSpinsBy10", ObjectKind::EnemyBulletC, 20, 30, 100, 200, 300, [] {
         // The bullet rows share the 20 x 30 circle numbers 10, 15, 15, 10, with collision class
         // EnemyBullet.
         GameObject o = World(ObjectKind::EnemyBulletC, 100, 200, 300);
         HitArea(o, 1, 10, 15, 15, 10);
         o.collisionClass = CollisionClass::EnemyBullet;
         o.hitMode = 3;
         o.spinRate = 10;
         PatternOne(o);
         return o;
     }},
    {"EnemyBulletEHasABoxAndNoScript", ObjectKind::EnemyBulletE, 75, 51, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::EnemyBulletE, 100, 200, 300);
         HitArea(o, 0, 7, 0, 67, 51);
         o.collisionClass = CollisionClass::EnemyBullet;
         o.hitMode = 3;
         o.speed = 0;
         o.animPeriod = 99;
         o.stepTimer = -1;
         o.blockSound = 11;
         return o;
     }},
    {"BonusItemWithTheDoubledRadius", ObjectKind::BonusItem, 20, 30, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::BonusItem, 100, 200, 300);
         // The last word is 20, twice W/2, against the 10 of the other 20 x 30 circles.
         HitArea(o, 1, 10, 15, 15, 20);
         o.collisionClass = CollisionClass::Item;
         o.hitMode = 3;
         o.age = 0;
         PatternOne(o);
         return o;
     }},
    {"SmallEnemyAOfWidth7Height10", ObjectKind::SmallEnemyA, 7, 10, 100, 200, 300, [] {
         // 7 x 10: W/2 3, H/2 5, half of d = 10 is 5, then W/2 3 again, all truncated.
         GameObject o = World(ObjectKind::SmallEnemyA, 100, 200, 300);
         HitArea(o, 1, 3, 5, 5, 3);
         o.collisionClass = CollisionClass::Enemy;
         o.scoreValue = 300;
         o.animFrameCount = 4;
         o.animPeriod = 8;
         o.shotKind = 110;
         Noises(o, -1, -1, 25, 26);
         o.belowGround = 0;
         PatternOne(o);
         return o;
     }},
    {"SmallEnemyFSpins", ObjectKind::SmallEnemyF, 20, 30, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::SmallEnemyF, 100, 200, 300);
         HitArea(o, 1, 10, 15, 15, 10);
         o.collisionClass = CollisionClass::Enemy;
         o.scoreValue = 300;
         o.animPeriod = 255;
         o.shotKind = 112;
         Noises(o, -1, -1, 23, 24);
         o.belowGround = 0;
         o.spinRate = 10;
         PatternOne(o);
         return o;
     }},
    {"SmallEnemyHHasHitSounds", ObjectKind::SmallEnemyH, 20, 30, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::SmallEnemyH, 100, 200, 300);
         HitArea(o, 1, 10, 15, 15, 10);
         o.collisionClass = CollisionClass::Enemy;
         o.scoreValue = 300;
         o.animFrameCount = 2;
         o.shotKind = 112;
         Noises(o, 11, 12, 27, 28);
         o.belowGround = 0;
         PatternOne(o);
         return o;
     }},
    {"CarrierEnemy", ObjectKind::CarrierEnemy, 20, 30, 100, 200, 300, [] {
         // A 25-point enemy worth 50000, starting from script pattern 1.
         GameObject o = World(ObjectKind::CarrierEnemy, 100, 200, 300);
         HitArea(o, 1, 10, 15, 15, 10);
         o.collisionClass = CollisionClass::Enemy;
         Lives(o, 25);
         o.scoreValue = 50000;
         o.animFrameCount = 4;
         o.shotKind = 112;
         Noises(o, 11, 12, 21, 22);
         o.belowGround = 0;
         PatternOne(o);
         return o;
     }},
    {"CrawlerFollowsItsHeading", ObjectKind::Crawler, 20, 30, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::Crawler, 100, 200, 300);
         HitArea(o, 1, 10, 15, 15, 10);
         o.collisionClass = CollisionClass::Enemy;
         o.scoreValue = 5000;
         o.animFrameCount = 2;
         o.animPeriod = 2;
         o.speed = 32;
         o.facingFollowsAngle = 1;
         PatternOne(o);
         return o;
     }},
    {"RepeatSpawnerIsHarmlessAndBlended", ObjectKind::RepeatSpawner, 20, 30, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::RepeatSpawner, 100, 200, 300);
         HitArea(o, 1, 10, 15, 15, 10);
         o.hitMode = 3;
         o.animPeriod = 255;
         o.shotKind = 110;
         Noises(o, 11, 12, 33, 16);
         o.facingFollowsAngle = 1;
         o.blendMode = 1;
         PatternOne(o);
         return o;
     }},

    // Bosses and their parts.
    {"Boss1StandsOnTheGround", ObjectKind::Boss1, 75, 51, 1000, 300, 800, [] {
         GameObject o = World(ObjectKind::Boss1, 1000, 1869, 800);
         HitArea(o, 0, 7, 0, 67, 51);
         o.collisionClass = CollisionClass::Enemy;
         o.hitMode = 2;
         Lives(o, 50);
         o.scoreValue = 100000;
         o.shotKind = 110;
         Noises(o, 11, 12, -1, 16);
         o.belowGround = 0;
         PatternOne(o);
         return o;
     }},
    {"Boss2LetsShotsPass", ObjectKind::Boss2, 20, 30, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::Boss2, 100, 200, 300);
         HitArea(o, 1, 10, 15, 15, 10);
         o.collisionClass = CollisionClass::Enemy;
         o.hitMode = 3;
         Lives(o, 50);
         o.scoreValue = 100000;
         o.animFrameCount = 4;
         o.shotKind = 110;
         Noises(o, 11, 12, -1, 16);
         o.belowGround = 0;
         PatternOne(o);
         return o;
     }},
    {"Boss8FiresWithTheOtherShotSound", ObjectKind::Boss8, 20, 30, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::Boss8, 100, 200, 300);
         HitArea(o, 1, 10, 15, 15, 10);
         o.collisionClass = CollisionClass::Enemy;
         o.hitMode = 2;
         Lives(o, 34);
         o.scoreValue = 100000;
         o.animFrameCount = 4;
         o.shotKind = 110;
         Noises(o, 11, 12, -1, 60);
         o.belowGround = 0;
         PatternOne(o);
         return o;
     }},
    {"Boss10FirstFormTakesShots", ObjectKind::Boss10FirstForm, 20, 30, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::Boss10FirstForm, 100, 200, 300);
         HitArea(o, 1, 10, 15, 15, 10);
         o.collisionClass = CollisionClass::Enemy;
         Lives(o, 30);
         o.animPeriod = 99;
         o.shotKind = 110;
         Noises(o, 11, 12, -1, 16);
         o.belowGround = 0;
         PatternOne(o);
         return o;
     }},
    {"Boss11FirstFormMayDiveBelowTheGround", ObjectKind::Boss11FirstForm, 20, 30, 100, 200, 300, [] {
         // The only boss row here without belowGround 0, so it keeps whatever the default gives.
         GameObject o = World(ObjectKind::Boss11FirstForm, 100, 200, 300);
         HitArea(o, 1, 10, 15, 15, 10);
         o.collisionClass = CollisionClass::Enemy;
         o.hitMode = 2;
         Lives(o, 30);
         o.animPeriod = 99;
         o.shotKind = 110;
         Noises(o, 11, 12, -1, 16);
         PatternOne(o);
         return o;
     }},
    {"Boss12FirstFormHasNoHitAreaOrScript", ObjectKind::Boss12FirstForm, 75, 51, 100, 200, 300, [] {
         // No HitArea call, so every hit word stays default even with a 75 x 51 size, and the
         // script start is only step timer -1.
         GameObject o = World(ObjectKind::Boss12FirstForm, 100, 200, 300);
         o.collisionClass = CollisionClass::Enemy;
         o.hitMode = 3;
         Lives(o, 30);
         o.animPeriod = 60;
         Noises(o, 11, 12, -1, 16);
         o.speed = 0;
         o.stepTimer = -1;
         return o;
     }},
    {"Boss14HasTheRadiusOfHalfItsHeight", ObjectKind::Boss14, 75, 51, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::Boss14, 100, 200, 300);
         // 37 and 25 are W/2 and H/2, 31 is half of d = 63 from (37, 51), and the last word is H/2
         // 25.
         HitArea(o, 1, 37, 25, 31, 25);
         o.collisionClass = CollisionClass::Enemy;
         o.hitMode = 2;
         Lives(o, 52);
         o.scoreValue = 100000;
         o.animFrameCount = 4;
         o.shotKind = 111;
         Noises(o, 11, 12, -1, 16);
         o.belowGround = 0;
         PatternOne(o);
         return o;
     }},
    {"Boss16AnimatesFromPicture4", ObjectKind::Boss16, 75, 51, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::Boss16, 100, 200, 300);
         HitArea(o, 1, 37, 25, 31, 25);
         o.collisionClass = CollisionClass::Enemy;
         o.hitMode = 2;
         Lives(o, 36);
         o.scoreValue = 100000;
         o.animFrameCount = 2;
         o.animPeriod = 16;
         o.frameBase = 4;
         o.shotKind = 111;
         Noises(o, 11, 12, 76, 16);
         o.belowGround = 0;
         PatternOne(o);
         return o;
     }},
    {"Boss2PartCircleWithoutDistance", ObjectKind::Boss2Part, 75, 51, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::Boss2Part, 100, 200, 300);
         HitArea(o, 1, 37, 25, 37, 37);
         o.collisionClass = CollisionClass::Solid;
         o.hitMode = 2;
         Lives(o, 30);
         o.shotKind = 110;
         Noises(o, 11, 12, -1, 16);
         o.belowGround = 0;
         o.blendMode = 1;
         o.spinRate = 45;
         PatternOne(o);
         return o;
     }},
    {"FallingObjectIsCentredForScaleOneTenth", ObjectKind::FallingObject, 75, 51, 1000, 1000, 300, [] {
         // Centred by half of a tenth of the size, truncated: 7.5 / 2 = 3.75 gives 997 and 5.1 / 2
         // = 2.55 gives 998.
         GameObject o = World(ObjectKind::FallingObject, 997, 998, 300);
         HitArea(o, 0, 7, 0, 67, 51);
         o.collisionClass = CollisionClass::Solid;
         o.hitMode = 3;
         o.blockSound = 11;
         o.scale = 0.1;
         o.speed = 0;
         o.stepTimer = -1;
         return o;
     }},
    {"Boss5CarrierStandsCentredOnTheGround", ObjectKind::Boss5Carrier, 75, 51, 1000, 0, 800, [] {
         // x is centred at 963 and y 0 is moved to 1869; the box runs from W/4 18 to 3W/4 56.
         GameObject o = World(ObjectKind::Boss5Carrier, 963, 1869, 800);
         HitArea(o, 0, 18, 0, 56, 51);
         o.collisionClass = CollisionClass::Enemy;
         Lives(o, 30);
         o.animPeriod = 255;
         o.shotKind = 110;
         Noises(o, 11, 12, -1, 16);
         o.belowGround = 0;
         PatternOne(o);
         return o;
     }},
    {"Boss6TetheredPodKeepsItsOffset", ObjectKind::Boss6TetheredPod, 20, 30, 100, 200, 300, [] {
         // The point goes to the anchors and position stays 0, 0, 0, so World's priority is 1100 -
         // 0 = 1100.
         GameObject o = World(ObjectKind::Boss6TetheredPod, 0, 0, 0);
         o.anchorX = 100;
         o.anchorY = 200;
         o.anchorZ = 300;
         HitArea(o, 1, 10, 15, 15, 10);
         o.collisionClass = CollisionClass::EnemyBullet;
         o.hitMode = 3;
         o.animPeriod = 255;
         o.shotKind = 110;
         Noises(o, 11, 12, -1, 16);
         o.belowGround = 0;
         PatternOne(o);
         return o;
     }},
    {"Boss13Segment", ObjectKind::Boss13Segment, 20, 30, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::Boss13Segment, 100, 200, 300);
         HitArea(o, 1, 10, 15, 15, 10);
         o.collisionClass = CollisionClass::Enemy;
         Lives(o, 5);
         o.scoreValue = 5000;
         o.animFrameCount = 4;
         o.shotKind = 111;
         Noises(o, 11, 12, -1, 16);
         o.belowGround = 0;
         PatternOne(o);
         return o;
     }},
    {"Boss12BeamHasAFixedCircle", ObjectKind::Boss12Beam, 75, 51, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::Boss12Beam, 100, 200, 300);
         // A fixed 80-wide square around the point, independent of the 75 x 51 size.
         HitArea(o, 1, -40, -40, 40, 40);
         o.hitMode = 3;
         PatternOne(o);
         return o;
     }},
    {"Boss14MarkerIsABlendedFullBox", ObjectKind::Boss14Marker, 75, 51, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::Boss14Marker, 100, 200, 300);
         HitArea(o, 0, 0, 0, 75, 51);
         o.hitMode = 3;
         o.blockSound = 11;
         o.speed = 0;
         o.blendMode = 1;
         o.animPeriod = 60;
         o.stepTimer = -1;
         return o;
     }},
    {"AnchoredShotRemembersItsPoint", ObjectKind::AnchoredShot, 20, 30, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::AnchoredShot, 100, 200, 300);
         o.anchorX = 100;
         o.anchorY = 200;
         o.anchorZ = 300;
         HitArea(o, 1, 10, 15, 15, 10);
         o.collisionClass = CollisionClass::EnemyBullet;
         o.hitMode = 3;
         o.spinRate = 10;
         PatternOne(o);
         return o;
     }},
    {"BurstingMine", ObjectKind::BurstingMine, 20, 30, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::BurstingMine, 100, 200, 300);
         HitArea(o, 1, 10, 15, 15, 10);
         o.collisionClass = CollisionClass::Enemy;
         o.hitMode = 3;
         o.animFrameCount = 4;
         o.animPeriod = 2;
         o.shotKind = 113;
         Noises(o, 11, 12, 21, 22);
         o.belowGround = 0;
         PatternOne(o);
         return o;
     }},
    {"ArmingDebrisIgnoresY", ObjectKind::ArmingDebris, 75, 51, 1000, 1500, 300, [] {
         // Like GroundExplosion: x centred at 963, y dropped to 0.
         GameObject o = World(ObjectKind::ArmingDebris, 963, 0, 300);
         HitArea(o, 0, 15, 0, 60, 51);
         o.hitMode = 3;
         o.animFrameCount = 7;
         o.animPeriod = 2;
         o.animLoop = 0;
         PatternOne(o);
         return o;
     }},
    {"BouncingRewardStartsAtAgeZero", ObjectKind::BouncingReward, 20, 30, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::BouncingReward, 100, 200, 300);
         HitArea(o, 1, 10, 15, 15, 20);
         o.hitMode = 3;
         o.animFrameCount = 8;
         o.age = 0;
         PatternOne(o);
         return o;
     }},
    {"Boss1PartWaitsForItsBoss", ObjectKind::Boss1Part, 20, 30, 100, 200, 300, [] {
         GameObject o = World(ObjectKind::Boss1Part, 100, 200, 300);
         HitArea(o, 1, 10, 15, 15, 20);
         o.hitMode = 3;
         o.shotKind = 110;
         o.shotSound = 16;
         o.speed = 0;
         // Nothing here comes from the point or size beyond World and the circle: animation period
         // 600 and fire timer 120 are fixed.
         o.animPeriod = 600;
         o.fireTimer = 120;
         o.stepTimer = -1;
         return o;
     }},
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const RowCase& c, std::ostream* out) { *out << c.name; }

class SpawnDefaultsRowTest : public SpawnDefaultsTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(SpawnDefaultsRowTest, WritesExactlyTheWordsOfTheRow)
{
    const RowCase& c = GetParam();
    // Only kinds below SpriteSetCount have a sprite-set entry to size; larger kinds spawn with no
    // size set here.
    if (c.kind < SpriteSetCount) {
        SetKindSize(c.kind, c.width, c.height);
    }
    GameObject object;
    // Both sides start from a default GameObject, so only words the defaults write can differ; the
    // return value must also report that the kind was known.
    ASSERT_TRUE(ApplySpawnDefaults(object, c.kind, c.x, c.y, c.z));
    ExpectSameWords(object, c.expected());
}

// The name generator makes each row's name its test name, so names must stay unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(Samples, SpawnDefaultsRowTest, ::testing::ValuesIn(RowCases),
                         [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.name; });

// Kinds sharing one case differ only in the kind word.
TEST_F(SpawnDefaultsTest, SharedCasesDifferOnlyInKind)
{
    // Each pair is expected to run through the same defaults, with the second kind differing only
    // in its kind word.
    const int pairs[][2] = {
        {ObjectKind::EnemyBulletA, ObjectKind::EnemyBulletB},
        {ObjectKind::SmallEnemyG, ObjectKind::SmallEnemyH},
        {ObjectKind::DigitalCursor, ObjectKind::AnalogCursor},
        {ObjectKind::ReplayMenu, ObjectKind::StageSelect},
        {ObjectKind::PlayerShip, ObjectKind::PlayerCrash},
        {ObjectKind::FlyingMount, ObjectKind::GroundVehicle},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair[0]);
        // Both kinds get the same 75 x 51 size, so a size-derived word cannot differ because of
        // the sprite table.
        for (int kind : pair) {
            if (kind < SpriteSetCount) {
                SetKindSize(kind, 75, 51);
            }
        }
        GameObject first;
        GameObject second;
        ASSERT_TRUE(ApplySpawnDefaults(first, pair[0], 1000, 900, 300));
        ASSERT_TRUE(ApplySpawnDefaults(second, pair[1], 1000, 900, 300));
        // Rewriting the kind, and the sprite set only when it was the kind itself, removes the one
        // expected difference; any other word left over fails the full comparison.
        first.kind = pair[1];
        if (first.spriteSet == pair[0]) {
            first.spriteSet = pair[1];
        }
        ExpectSameWords(first, second);
    }
}

// The three horizon kinds share one case: only depth and priority differ.
TEST_F(SpawnDefaultsTest, HorizonKindsDifferInDepthAndPriority)
{
    // Depth and priority step together: 1000 with 2, 900 with 4, 800 with 6.
    const struct {
        int kind;
        int depth;
        int priority;
    } horizons[] = {
        {ObjectKind::HorizonBackdrop, 1000, 2},
        {ObjectKind::HorizonStripFar, 900, 4},
        {ObjectKind::HorizonStripNear, 800, 6},
    };
    for (const auto& h : horizons) {
        GameObject object;
        // The point 123, 456, 789 must be ignored by every horizon kind.
        ASSERT_TRUE(ApplySpawnDefaults(object, h.kind, 123, 456, 789));
        EXPECT_EQ(object.posX, 0) << h.kind;
        EXPECT_EQ(object.posY, 0) << h.kind;
        EXPECT_EQ(object.posZ, h.depth) << h.kind;
        EXPECT_EQ(object.drawPriority, h.priority) << h.kind;
        EXPECT_EQ(object.spriteSet, 3) << h.kind;
    }
}

// The two kinds that take their box from the sprite set's default hit box
// rather than from its size; both are centred on the point.
TEST_F(SpawnDefaultsTest, SetBoxComesFromTheSpriteSetNotItsSize)
{
    for (int kind : {ObjectKind::HoppingBomb, ObjectKind::Boss8FirstForm}) {
        SetKindSize(kind, 75, 51);
        // The set's own hit box is made different from anything the 75 x 51 size would give, so a
        // box derived from the size fails.
        SpriteSetTable[kind].hitX1 = 5;
        SpriteSetTable[kind].hitY1 = 6;
        SpriteSetTable[kind].hitX2 = 70;
        SpriteSetTable[kind].hitY2 = 45;
        GameObject object;
        ASSERT_TRUE(ApplySpawnDefaults(object, kind, 1000, 1000, 300));
        // Centred on the point as with the size rows: 1000 - 37 and 1000 - 25.
        EXPECT_EQ(object.posX, 963) << kind;
        EXPECT_EQ(object.posY, 975) << kind;
        EXPECT_EQ(object.hitShape, 0) << kind;
        EXPECT_EQ(object.hitX1, 5) << kind;
        EXPECT_EQ(object.hitY1, 6) << kind;
        EXPECT_EQ(object.hitX2, 70) << kind;
        EXPECT_EQ(object.hitY2, 45) << kind;
        EXPECT_EQ(object.stepTimer, -1) << kind;
        EXPECT_EQ(object.speed, 0) << kind;
    }
}

// Afterimages are drawn from their boss's set but sized by their own kind's.
TEST_F(SpawnDefaultsTest, AfterimagesAreSizedByTheirOwnSet)
{
    const struct {
        int kind;
        int drawnFrom;
    } afterimages[] = {
        {ObjectKind::Boss7Afterimage, ObjectKind::Boss7},
        {ObjectKind::Afterimage, ObjectKind::Boss8},
    };
    for (const auto& a : afterimages) {
        // The boss set is sized 200 x 300 and the afterimage's own 20 x 30, so the expected 10,
        // 15, 15, 10 can only come from the 20 x 30 size.
        SetKindSize(a.drawnFrom, 200, 300);
        SetKindSize(a.kind, 20, 30);
        GameObject object;
        ASSERT_TRUE(ApplySpawnDefaults(object, a.kind, 100, 200, 300));
        EXPECT_EQ(object.spriteSet, a.drawnFrom) << a.kind;
        EXPECT_EQ(object.hitX1, 10) << a.kind;
        EXPECT_EQ(object.hitY1, 15) << a.kind;
        EXPECT_EQ(object.hitX2, 15) << a.kind;
        EXPECT_EQ(object.hitY2, 10) << a.kind;
        // Alpha 240 and zero hit points are checked with the box for both kinds.
        EXPECT_EQ(object.alpha, 240) << a.kind;
        EXPECT_EQ(object.hitPoints, 0) << a.kind;
        EXPECT_EQ(object.maxHitPoints, 0) << a.kind;
    }
}

// The globals a row reads are read at each spawn, not kept from an earlier one.
TEST_F(SpawnDefaultsTest, GlobalsAreReadAtEachSpawn)
{
    // Overwrites SetUp's values just before spawning; a row that cached difficulty 2 or the old
    // fade colour would fail.
    Difficulty = 0;
    SystemColours[5] = 0x0A0B0C;
    GameObject watcher;
    GameObject ranking;
    GameObject fade;
    ASSERT_TRUE(ApplySpawnDefaults(watcher, ObjectKind::ScoreWatcher, 0, 0, 0));
    ASSERT_TRUE(ApplySpawnDefaults(ranking, ObjectKind::NameEntry, 0, 0, 0));
    ASSERT_TRUE(ApplySpawnDefaults(fade, ObjectKind::ScreenFade, 0, 0, 0));
    // Difficulty 0 now selects RankingScores[0][0], the 111 set in SetUp.
    EXPECT_EQ(watcher.scoreValue, 111);
    // NameEntry's state is expected to follow Difficulty, now 0.
    EXPECT_EQ(ranking.state, 0);
    EXPECT_EQ(fade.colour, 0x0A0B0C);
}

bool IsNamedKind(int kind)
{
    // Inclusive ranges of kind values expected to have defaults; any value outside them must be
    // rejected.
    const int ranges[][2] = {
        {1, 1},     {3, 5},     {7, 9},     {13, 13},   {17, 21},   {25, 29},   {33, 41}, {47, 47},
        {49, 49},   {100, 128}, {130, 197}, {201, 205}, {993, 999},
    };
    // Each element is an int[2] that converts to a pointer to its first value, so range[0] and
    // range[1] are the two bounds.
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [kind](const int* range) { return kind >= range[0] && kind <= range[1]; });
}

// Every named kind has defaults and writes its own kind; every other value
// writes nothing at all.
TEST_F(SpawnDefaultsTest, OnlyNamedKindsHaveDefaults)
{
    GameObject marked;
    // A non-zero byte pattern marks every word, so any write by a rejected kind changes the memcmp
    // result, even a write of 0.
    std::memset(static_cast<void*>(&marked), 0x5A, sizeof marked);
    auto check = [&marked](int kind) {
        // Each kind starts from a fresh copy of the marked object, so one kind's writes cannot
        // hide another's.
        GameObject object = marked;
        const bool applied = ApplySpawnDefaults(object, kind, 100, 200, 300);
        if (IsNamedKind(kind)) {
            EXPECT_TRUE(applied) << kind;
            // For named kinds only the result and the kind word are checked; the rows above cover
            // the remaining words.
            EXPECT_EQ(object.kind, kind);
        } else {
            EXPECT_FALSE(applied) << kind;
            EXPECT_EQ(std::memcmp(&object, &marked, sizeof object), 0) << kind;
        }
    };
    // Runs past both ends of the named ranges, from -20 to 1020, so every range boundary is tried
    // from both sides.
    for (int kind = -20; kind <= 1020; kind++) {
        check(kind);
    }
    // Extreme values, so no kind is accepted by wrapping, masking or truncating the int.
    for (int kind : {INT_MIN, INT_MIN + 1, -65536, 65536, INT_MAX}) {
        check(kind);
    }
}

}  // namespace
