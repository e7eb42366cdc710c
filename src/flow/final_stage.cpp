// The final stage: the rush through the eighteen bosses, each brought in
// directly in its final form with its own pictures, theme and name card, and
// the ending after the last of them: the ride away, the lives paid out as
// score, the two epilogue pages, the fade to black and the hand-over to the
// staff roll.
#include <cstdint>

#include "bosses/boss_fight_frame.h"
#include "bosses/timed_attack.h"
#include "flow/developer_build.h"
#include "flow/epilogue_texts.h"
#include "flow/final_stage_rush.h"
#include "flow/flow_globals.h"
#include "flow/stage_start.h"
#include "framework/bitmap_text.h"
#include "framework/game_loop.h"
#include "framework/geometry.h"
#include "framework/level_parameters.h"
#include "framework/sound.h"
#include "framework/stage_timeline.h"
#include "framework/system_messages.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/depth_order.h"
#include "objects/ground_plane.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/shared_tables.h"
#include "objects/spawn.h"
#include "objects/word_arithmetic.h"
#include "stages/stage_controller.h"

namespace {

namespace FinalState {
constexpr int Entry = 0;
constexpr int LastFight = 36;
constexpr int Pause = 37;
constexpr int RideAway = 38;
constexpr int RideWait = 39;
constexpr int LivesIntoScore = 40;
constexpr int FirstPage = 41;
constexpr int SecondPage = 42;
constexpr int FadeOut = 43;
constexpr int Sinking = 93;
constexpr int HandOver = 94;
constexpr int Intro = 99;
}

// Odd states bring a boss in, even states fight it; state 37 begins the
// ending. The rush reads entries 0 to 18.
constexpr int BossRushLength = 20;
constexpr int BossRushOrder[BossRushLength] = {1,  31, 3,  17, 5,  7,  25, 9,  27, 23,
                                               21, 19, 13, 29, 33, 11, 15, 35, 37, 1};

constexpr int IntroFrames = 60;
constexpr int EscalationHalve = 3600;
constexpr int EscalationRaise = 7200;
constexpr int BossCardFrames = 320;
constexpr int PauseFrames = 60;
constexpr int ClosingFrames = 240;
constexpr int PageFrames = 900;
constexpr int LifeScore = 100000;
constexpr int LifePayoutPeriod = 10;
constexpr int ExtendsEnded = 999;
constexpr int StaffRollStage = 99;

constexpr int StripUp = 1;
constexpr int StripDown = 3;
constexpr int StripIsDown = 4;

constexpr int Keep = RushKeep;   // a word the row leaves as the spawn set it
constexpr int NoAttack = -1;

// The objects that come with a boss and follow it.
enum class Companion : std::uint8_t {
    None,
    RingA,        // pulsing ring, made at a fixed point
    RingB,        // pulsing ring, made at the boss's spawn point
    RingBOnBoss,  // the same ring made at the boss's position
    LinkA,        // linked animations
    LinkB,
    GlowA,        // attached glows, made above the boss
    GlowB,
    Flash,        // the white flash, whose slot the controller keeps
};

struct RushBoss {
    int state;
    int boss;          // BossNumber
    int kind;
    int x;
    int y;
    DepthTerm z;
    int pattern;
    int firstStep;
    int openedAttack;  // the attack the controller opens before the spawn
    int phase;
    int countdown;
    int hitMode;
    int listsBoss;     // 1: BossList row 0 entry 0 = the boss
    int clearsWork2;   // 1: SceneWork[2] = -1
    Companion before;  // made before the hand-over
    Companion after[2]; // made after the name card
    int music;
    int card;
};

constexpr DepthTerm SD = AtSpawnDepth;
constexpr int No = NoAttack;
using C = Companion;
namespace K = ObjectKind;
using G = GameObject;

constexpr RushBoss RushBosses[] = {
    // state, boss, kind, x, y, z, script, first step, attack opened, phase, countdown, hit mode, listed,
    // SceneWork[2] cleared, companion before the hand-over, companions after the card, music, card
    {1,  1,  K::Boss1,  1280, 0,   SD,      73, 0,  1,  Keep, Keep, Keep, 0, 0, C::None,  {},                         5,  101},
    {3,  2,  K::Boss2,  1280, 0,   SD,      68, 50, No, 2,    Keep, Keep, 0, 0, C::None,  {},                         6,  102},
    {5,  3,  K::Boss3,  1280, 0,   SD,      65, 80, No, 99,   0,    Keep, 0, 0, C::None,  {},                         7,  103},
    {7,  4,  K::Boss4,  1280, 0,   SD,      60, 0,  No, Keep, Keep, Keep, 0, 0, C::None,  {},                         8,  104},
    {9,  5,  K::Boss5,  1280, 0,   SD,      53, 0,  No, 1,    0,    2,    0, 0, C::RingA, {},                         9,  105},
    {11, 6,  K::Boss6,  1280, 0,   SD,      45, 0,  No, Keep, Keep, Keep, 0, 0, C::None,  {},                         10, 107},
    {13, 7,  K::Boss7,  1280, 960, SD - 80, 43, 0,  No, Keep, Keep, Keep, 0, 0, C::LinkA, {},                         11, 108},
    {15, 8,  K::Boss8,  1280, 960, SD - 80, 39, 0,  No, Keep, Keep, Keep, 0, 0, C::None,  {},                         12, 109},
    {17, 9,  K::Boss9,  1280, 960, SD - 80, 30, 0,  No, Keep, Keep, Keep, 0, 0, C::None,  {},                         13, 110},
    {19, 10, K::Boss10, 1280, 960, SD - 80, 26, 0,  No, Keep, Keep, Keep, 0, 0, C::RingB, {},                         14, 111},
    {21, 11, K::Boss11, 1280, 960, SD - 80, 21, 0,  No, Keep, Keep, Keep, 0, 0, C::RingB, {},                         15, 112},
    {23, 12, K::Boss12, 1280, 960, SD - 80, 19, 0,  No, Keep, Keep, Keep, 0, 0, C::None,  {},                         16, 114},
    {25, 13, K::Boss13, 1280, 960, SD - 80, 25, 10, No, 3,    Keep, Keep, 1, 0, C::None,  {C::RingBOnBoss, C::GlowA}, 17, 115},
    {27, 14, K::Boss14, 1280, 960, SD - 80, 17, 0,  No, Keep, Keep, Keep, 1, 0, C::LinkB, {},                         18, 116},
    {29, 15, K::Boss15, 1280, 960, SD - 80, 15, 0,  No, Keep, Keep, Keep, 1, 0, C::None,  {},                         19, 117},
    {31, 16, K::Boss16, 1280, 960, SD - 80, 16, 10, No, Keep, Keep, Keep, 1, 0, C::GlowB, {},                         21, 118},
    {33, 17, K::Boss17, 1280, 960, SD - 80, 14, 0,  No, 0,    Keep, Keep, 1, 1, C::None,  {},                         22, 119},
    {35, 18, K::Boss18, 1280, 960, SD - 80, 12, 0,  No, 0,    Keep, Keep, 1, 1, C::None,  {C::Flash},                 20, 120},
};

// Where a companion is made: a fixed point, the boss's spawn point, or the
// boss's position raised by dy.
enum class Where : std::uint8_t { Fixed, SpawnPoint, OnBoss };

struct CompanionRow {
    Companion id;
    int kind;
    Where where;
    int x;
    int y;   // OnBoss: added to the boss's y
    DepthTerm z;
    int offsetX;
    int offsetY;
    int offsetZ;
    int GameObject::*word;
    int value;
    int listEntry;   // BossList row 0 entry that takes its slot, -1 none
};

constexpr CompanionRow CompanionRows[] = {
    // companion, kind, where, x, y, z, offset x, y, z, word, value, BossList row 0 entry
    {C::RingA,       K::PulsingAttachment, Where::Fixed,      1280, 0,    SD,      0,   0,    1, &G::spinRate,   356, -1},
    {C::RingB,       K::PulsingAttachment, Where::SpawnPoint, 0,    0,    0,       0,   0,    1, &G::spinRate,   355, -1},
    {C::RingBOnBoss, K::PulsingAttachment, Where::OnBoss,     0,    0,    0,       0,   0,    1, &G::spinRate,   355, -1},
    {C::LinkA,       K::LinkedAnimation,   Where::Fixed,      1280, 960,  SD - 80, 200, -400, 5, &G::animPeriod, 2,   -1},
    {C::LinkB,       K::LinkedAnimation,   Where::Fixed,      1280, 960,  SD - 80, 0,   -400, 0, &G::animPeriod, 2,   -1},
    {C::GlowA,       K::AttachedEffect,    Where::OnBoss,     0,    -160, 0,       0,   -160, 1, &G::alpha,      200, -1},
    {C::GlowB,       K::AttachedEffect,    Where::OnBoss,     0,    -160, 0,       0,   0,    1, &G::alpha,      200, 1},
};

// Tint of the ground pulse by (age / 60) mod 3: the last fight's is darker.
constexpr int LightTints[3][3] = {{255, 200, 200}, {200, 255, 200}, {200, 200, 255}};
constexpr int LastFightTints[3][3] = {{155, 100, 100}, {200, 55, 0}, {100, 0, 0}};

const RushBoss* RushBossOfState(int state)
{
    for (const RushBoss& row : RushBosses) {
        if (row.state == state || row.state + 1 == state) {
            return &row;
        }
    }
    return nullptr;
}

const CompanionRow* CompanionRowOf(Companion id)
{
    for (const CompanionRow& row : CompanionRows) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

void PulseFinalStageTint(const GameObject& controller)
{
    if (controller.age % 60 != 0) {
        return;
    }
    const int pick = ((controller.age / 60) % 3 + 3) % 3;
    const int* tint = controller.state == FinalState::LastFight ? LastFightTints[pick] : LightTints[pick];
    if (GameObject* scroller = ObjectOfKind(GroundScrollerObject, ObjectKind::GroundScroller)) {
        scroller->state = 3;
    }
    for (int channel = 0; channel < 3; channel++) {
        GroundTints.floorTarget[channel] = tint[channel];
        GroundTints.ceilingTarget[channel] = tint[channel];
    }
}

namespace {

// The next entry of the rush; an index outside the table starts it afresh.
void TakeNextRushEntry(GameObject& controller, const FinalStageRun& run)
{
    if (controller.timer < 0 || controller.timer >= run.rushLength) {
        controller.timer = 0;
    }
    controller.state = run.rushOrder[controller.timer];
    controller.timer += 1;
    controller.countdown = 0;
}

// Frees the fade the controller made last, when its word still names one.
void FreeLastFade(GameObject& controller)
{
    if (GameObject* fade = ObjectOfKind(controller.anchorZ, ObjectKind::ScreenFade)) {
        fade->kind = ObjectKind::FreeSlot;
    }
    controller.anchorZ = -1;
}

// A full-screen white flash, opaque and clear after 128 frames; -1 when the
// pool is full.
int SpawnWhiteFlash()
{
    const int slot = SpawnObject(ObjectKind::ScreenFade, 255, -2, 0);
    if (slot < 0) {
        return -1;
    }
    ObjectPool[slot].colour = SystemColours[0];
    ObjectPool[slot].drawPriority = 1898;
    return slot;
}

void MakeCompanion(Companion id, const RushBoss& row, int bossSlot, GameObject& controller)
{
    if (id == Companion::None) {
        return;
    }
    if (id == Companion::Flash) {
        controller.anchorZ = SpawnWhiteFlash();
        return;
    }
    const CompanionRow* companion = CompanionRowOf(id);
    const GameObject* boss = LiveObject(bossSlot);
    if (companion == nullptr || boss == nullptr) {
        return;
    }
    int x = companion->x;
    int y = companion->y;
    int z = ResolveDepth(companion->z);
    switch (companion->where) {
    case Where::Fixed:
        break;
    case Where::SpawnPoint:
        x = row.x;
        y = row.y;
        z = ResolveDepth(row.z);
        break;
    case Where::OnBoss:
        x = boss->posX;
        y = AddWords(boss->posY, companion->y);
        z = boss->posZ;
        break;
    }
    const int bossKind = boss->kind;
    const int slot = SpawnObject(companion->kind, x, y, z);
    if (companion->listEntry >= 0) {
        BossList[0][companion->listEntry] = slot;
    }
    if (slot < 0) {
        return;
    }
    GameObject& object = ObjectPool[slot];
    object.phase = bossSlot;
    object.state = bossKind;
    object.anchorX = companion->offsetX;
    object.anchorY = companion->offsetY;
    object.anchorZ = companion->offsetZ;
    object.*(companion->word) = companion->value;
}

}  // namespace

void LoadFinalStageGraphics()
{
    // The set number stays the same the whole stage while its pictures
    // follow the controller's state, so the main loop would not reload it.
    RequestedGraphicsSet = StageNumber + 9;
    LoadGraphicsSet(RequestedGraphicsSet);
}

// Slots an earlier fight left in the boss lists must not pass for parts of
// the next boss.
void ForgetEarlierBossLists()
{
    for (int row = 0; row < 3; row++) {
        for (int& entry : BossList[row]) {
            entry = -1;
        }
    }
}

namespace {

const RushTuning* TuningOfState(const FinalStageRun& run, int state)
{
    for (int i = 0; i < run.tuningCount; i++) {
        if (run.tunings[i].state == state) {
            return &run.tunings[i];
        }
    }
    return nullptr;
}

int Tuned(int tuned, int own) { return tuned != Keep ? tuned : own; }

void BringInBoss(GameObject& controller, const RushBoss& row, const RushTuning* tuning)
{
    const RushTuning none = {row.state, Keep, Keep, Keep, Keep, Keep, Keep};
    const RushTuning& tune = tuning != nullptr ? *tuning : none;
    LoadFinalStageGraphics();
    if (tune.homeStage != Keep) {
        StageSequenceCounter = tune.homeStage;
    }
    ComputeLevelParameters();
    if (tune.shotSpeed != Keep) {
        EnemyShotSpeed = tune.shotSpeed;
    }
    const int attack = Tuned(tune.attack, row.openedAttack);
    if (attack != NoAttack) {
        StartTimedAttack(row.boss, attack);
    }
    ForgetEarlierBossLists();
    const int slot = SpawnBossInFinalForm(row.kind, row.x, row.y, ResolveDepth(row.z), Tuned(tune.pattern, row.pattern),
                                          Tuned(tune.firstStep, row.firstStep));
    if (slot < 0) {
        return;
    }
    GameObject& boss = ObjectPool[slot];
    const int phase = Tuned(tune.phase, row.phase);
    if (phase != Keep) {
        boss.phase = phase;
    }
    if (row.countdown != Keep) {
        boss.countdown = row.countdown;
    }
    if (row.hitMode != Keep) {
        boss.hitMode = row.hitMode;
    }
    if (row.listsBoss == 1) {
        BossList[0][0] = slot;
    }
    if (row.clearsWork2 == 1) {
        SceneWork[2] = -1;
    }
    MakeCompanion(row.before, row, slot, controller);
    controller.bossSlot = slot;
    StartMusicFadeOut();
    PendingMusicRequest = row.music;
    controller.state += 1;
    controller.countdown = 0;
    const int card = SpawnObject(ObjectKind::TitleCard, 1280, 960, row.card);
    if (card >= 0) {
        ObjectPool[card].countdown = BossCardFrames;
    }
    for (Companion after : row.after) {
        MakeCompanion(after, row, slot, controller);
    }
}

}  // namespace

void FightRushBoss(GameObject& controller, const FinalStageRun& run)
{
    EscalateLongFight(&controller.countdown, EscalationHalve, EscalationRaise);
    if (!FieldIsClear()) {
        return;
    }
    if (controller.state == FinalState::LastFight) {
        FreeLastFade(controller);
    }
    TakeNextRushEntry(controller, run);
}

namespace {

void EnterFinalStage(GameObject& controller, const FinalStageRun& run)
{
    for (int channel = 0; channel < 3; channel++) {
        GroundTints.floorTarget[channel] = 255;
        GroundTints.ceilingTarget[channel] = 255;
    }
    // The developer build plays what the timeline editor saved.
    if (DeveloperBuildFlag == 1) {
        LoadStageTimelineLocal(18);
    } else {
        LoadStageTimeline(18);
    }
    SpawnObject(ObjectKind::TitleCard, 1280, 960, run.entryCard);
    controller.state = FinalState::Intro;
    controller.countdown = 0;
    // A slot kept from an earlier stage is no fade of this one.
    controller.anchorZ = -1;
    if (run.entryVoice == 1 && VoiceMode == 1) {
        PlaySoundEffect(SoundId::VoiceStageStart, -1, -1, -1, -1);
    }
    TimelineCursor = 0;
}

void RunIntro(GameObject& controller, const FinalStageRun& run)
{
    controller.countdown += 1;
    if (controller.countdown < IntroFrames) {
        return;
    }
    SetHorizonStripPhases(StripUp);
    CeilingOn = 0;
    TakeNextRushEntry(controller, run);
}

// The heroine drops to the ground and the vehicle comes to take her away;
// -1 while there is no heroine to ride.
int StartRideAway(GameObject& controller)
{
    LoadFinalStageGraphics();
    ComputeLevelParameters();
    // The focus may be the continue prompt or a crash: only the heroine herself boards.
    GameObject* heroine = ObjectOfKind(FocusObject, ObjectKind::PlayerShip);
    if (heroine == nullptr) {
        return -1;
    }
    heroine->state = 6;
    heroine->countdown = 0;
    heroine->hitMode = 0;
    const int halfHeight = SpriteSetTable[ObjectKind::GroundVehicle].height / 2;
    const int vehicle = SpawnObject(ObjectKind::GroundVehicle, 1280, 1920 - halfHeight, SpawnDepth);
    if (vehicle >= 0) {
        ObjectPool[vehicle].collisionClass = CollisionClass::Solid;
        StartBossScript(ObjectPool[vehicle], 49, 70);
    }
    SceneWork[0] = vehicle;
    BossList[0][0] = vehicle;
    CursorTargetX = 1280;
    CursorTargetY = 960;
    if (vehicle < 0) {
        return 0;
    }
    controller.bossSlot = vehicle;
    PlayMusicTrack(MusicId::EpilogueTheme, 1);
    controller.state = FinalState::RideWait;
    controller.countdown = 0;
    const int caption = SpawnObject(ObjectKind::TitleCard, 1280, 960, 121);
    if (caption >= 0) {
        ObjectPool[caption].countdown = 180;
    }
    SpawnObject(ObjectKind::TitleCard, 1280, 960, 99);
    return 0;
}

// A still figure flies in to the player plane, holds and leaves by its script.
void SendClosingFigure()
{
    const int slot = SpawnObject(ObjectKind::SmallEnemyA, 1280, -1000, SpawnDepth - 80);
    if (slot < 0) {
        return;
    }
    GameObject& figure = ObjectPool[slot];
    figure.animFrame = 0;
    figure.animFrameCount = 1;
    StartBossScript(figure, 12, 40);
}

void ShowEpiloguePage(const char* page)
{
    ResetTextBox(EpilogueTextBox);
    ParseMarkupText(EpilogueTextBox, page);
    EpilogueTextBox.charStep = EpilogueCharStep;
    EpilogueTextBox.lineStep = EpilogueLineStep;
    EpilogueTextBox.charsPerLine = EpilogueCharsPerLine;
    const int slot = SpawnObject(ObjectKind::EpilogueText, 24, 28, 0);
    if (slot < 0) {
        return;
    }
    GameObject& text = ObjectPool[slot];
    text.speed = 1;
    text.countdown = PageFrames;
    text.drawPriority = 1900;
    // Holds the empty-field wait open; at depth 0 no shot or touch reaches it.
    text.collisionClass = CollisionClass::Enemy;
}

// One life into score every 10 frames; the extra lives are over.
void PayOutLives(const GameObject& controller)
{
    if (controller.age % LifePayoutPeriod != 0 || PlayerState.lives <= 0) {
        return;
    }
    if (GameObject* watcher = ObjectOfKind(ScoreWatcherObject, ObjectKind::ScoreWatcher)) {
        watcher->phase = ExtendsEnded;
    }
    PlayerState.lives -= 1;
    PlayerRecord.score = AddWords(PlayerRecord.score, LifeScore);
    PlaySoundEffect(SoundId::TallyCount, -1, -1, -1, -1);
}

bool StripsAreDown()
{
    // A strip that is gone has nothing left to sink.
    const GameObject* far = ObjectOfKind(HorizonStripFarObject, ObjectKind::HorizonStripFar);
    const GameObject* near = ObjectOfKind(HorizonStripNearObject, ObjectKind::HorizonStripNear);
    return (far == nullptr || far->phase == StripIsDown) && (near == nullptr || near->phase == StripIsDown);
}

void HandOverToStaffRoll(int slot, GameObject& controller, const FinalStageRun& run)
{
    FreeLastFade(controller);
    RecordStageClear(run.clearedStage);
    StageNumber = StaffRollStage;
    StartStage(slot, 0);
}

int RunEnding(int slot, GameObject& controller, const FinalStageRun& run)
{
    switch (controller.state) {
    case FinalState::Pause:
        controller.countdown += 1;
        if (controller.countdown >= PauseFrames) {
            controller.state = FinalState::RideAway;
            controller.countdown = 0;
            controller.anchorZ = SpawnWhiteFlash();
        }
        return 0;
    case FinalState::RideAway:
        return StartRideAway(controller);
    case FinalState::RideWait:
        if (FieldIsClear()) {
            controller.state = FinalState::LivesIntoScore;
            controller.countdown = 0;
            SendClosingFigure();
        }
        return 0;
    case FinalState::LivesIntoScore:
        PayOutLives(controller);
        if (PlayerState.lives > 0 || !FieldIsClear()) {
            return 0;
        }
        controller.state = FinalState::FirstPage;
        controller.countdown = 0;
        ShowEpiloguePage(run.pages[0]);
        return 0;
    case FinalState::FirstPage:
        if (FieldIsClear()) {
            controller.state = FinalState::SecondPage;
            controller.countdown = 0;
            ShowEpiloguePage(run.pages[1]);
        }
        return 0;
    case FinalState::SecondPage:
        if (FieldIsClear()) {
            FreeLastFade(controller);
            const int fade = SpawnObject(ObjectKind::ScreenFade, 0, 2, 255);
            controller.anchorZ = fade;
            controller.state = FinalState::FadeOut;
            controller.countdown = 0;
        }
        return 0;
    case FinalState::FadeOut:
        controller.countdown += 1;
        if (controller.countdown >= ClosingFrames) {
            SetHorizonStripPhases(StripDown);
            controller.state = FinalState::Sinking;
            controller.countdown = 0;
        }
        return 0;
    case FinalState::Sinking:
        if (!StripsAreDown()) {
            return 0;
        }
        controller.state = FinalState::HandOver;
        HandOverToStaffRoll(slot, controller, run);
        return 0;
    case FinalState::HandOver:
        HandOverToStaffRoll(slot, controller, run);
        return 0;
    default:
        return 0;
    }
}

constexpr FinalStageRun PlayedFinalStage = {
    BossRushOrder, BossRushLength, 18, 1, 18, EpiloguePages, nullptr, 0,
};

}  // namespace

int RunFinalStage(int slot, const FinalStageRun& run)
{
    GameObject* found = ObjectOfKind(slot, ObjectKind::StageController);
    if (found == nullptr) {
        return -1;
    }
    GameObject& controller = *found;
    PulseFinalStageTint(controller);
    if (HitFreezeState > 0) {
        return -1;
    }
    const int state = controller.state;
    if (state == FinalState::Entry) {
        EnterFinalStage(controller, run);
        return 0;
    }
    if (state == FinalState::Intro) {
        RunIntro(controller, run);
        return 0;
    }
    if (const RushBoss* row = RushBossOfState(state)) {
        if (state == row->state) {
            BringInBoss(controller, *row, TuningOfState(run, state));
        } else {
            FightRushBoss(controller, run);
        }
        return 0;
    }
    return RunEnding(slot, controller, run);
}

void SkipRushBossOnRequest(GameObject& controller, int stage)
{
    // The hand-over to the staff roll leaves the rush index behind.
    if (DeveloperBuildFlag != 1 || StageNumber != stage) {
        return;
    }
    if (TimelineCursor == BossSkipCursor && controller.timer < RushIndexSkipLimit) {
        controller.timer += 1;
        TimelineCursor = 0;
    }
}

int UpdateFinalStage(int slot)
{
    const int result = RunFinalStage(slot, PlayedFinalStage);
    if (result == 0) {
        if (GameObject* controller = ObjectOfKind(slot, ObjectKind::StageController)) {
            SkipRushBossOnRequest(*controller, 18);
        }
    }
    return result;
}
