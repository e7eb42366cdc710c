#include "autoplay/autoplay.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "flow/flow_globals.h"
#include "flow/stage_start.h"
#include "framework/draw_queue.h"
#include "framework/game_loop.h"
#include "framework/geometry.h"
#include "framework/input.h"
#include "framework/random.h"
#include "framework/replay.h"
#include "framework/screen_modes.h"
#include "framework/settings.h"
#include "framework/sound.h"
#include "framework/system_messages.h"
#include "objects/collision.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/player_shots.h"
#include "objects/scroll_state.h"
#include "objects/shared_tables.h"
#include "objects/sprite_sizes.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "stages/stage_controller.h"

namespace {

constexpr int FieldWidth = 2560;
constexpr int GroundLine = 1920;
constexpr int FarDepth = 800;
constexpr int FullLives = 2;
constexpr int FinalStageNumber = 18;
constexpr int StaffRollStageNumber = 99;
constexpr int EndingFirstState = 37;   // the final stage's controller after its last boss

// How far ahead (frames before an object reaches the plane) dangers count,
// and how much room the heroine keeps around her box.
constexpr int DangerHorizon = 48;
constexpr int DangerMargin = 96;
constexpr int UrgentFrames = 10;
// Targets about to reach the plane are left alone: aiming at them means
// flying into them.
constexpr int TooCloseFrames = 12;

std::uint64_t NextRandom(std::uint64_t& state)
{
    // splitmix64
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int RandomBelow(std::uint64_t& state, int n)
{
    return static_cast<int>(NextRandom(state) % static_cast<std::uint64_t>(n));
}

bool IsFlyingPlayerKind(int kind)
{
    return kind == ObjectKind::PlayerShip || kind == ObjectKind::FlyingMount || kind == ObjectKind::GroundVehicle;
}

struct Box {
    std::int64_t x1, y1, x2, y2;
};

// Frames until the object reaches the heroine's plane, -1 when it is not
// closing in. Scripted objects close in by their own depth speed, ground
// objects by the forward scroll.
int FramesToPlane(const GameObject& o, bool* moveWithGround)
{
    const std::int64_t depth = std::int64_t{o.posZ} - ViewDepth;
    *moveWithGround = o.velZ >= 0;
    if (depth <= 0) {
        return 0;
    }
    std::int64_t approach = -std::int64_t{o.velZ};
    if (approach <= 0) {
        approach = std::int64_t{ScrollState.forwardSpeed} - o.velZ;
    }
    if (approach <= 0) {
        return -1;
    }
    return static_cast<int>(std::min<std::int64_t>(depth / approach, 1 << 20));
}

bool IsThreat(const GameObject& o)
{
    if (o.kind == ObjectKind::FreeSlot) {
        return false;
    }
    switch (o.collisionClass) {
    case CollisionClass::Solid:
    case CollisionClass::Enemy:
        return o.hitMode != 3;
    case CollisionClass::EnemyBullet:
        return true;
    default:
        return false;
    }
}

struct Threat {
    bool circle;
    std::int64_t x, y, radius;   // a circle: centre and the reach of the hit test
    Box box;                     // anything else
    int frames;                  // until it reaches the plane
};

// Where the object will be when it reaches the plane, in fine units.
Threat PredictThreat(const GameObject& o, int frames, bool moveWithGround)
{
    std::int64_t dx = std::int64_t{o.velX} * frames;
    std::int64_t dy = std::int64_t{o.velY} * frames;
    if (moveWithGround) {
        dx += 8LL * ScrollState.lateralSpeed * frames;
    }
    const std::int64_t x = std::int64_t{o.posX} + dx;
    const std::int64_t y = std::int64_t{o.posY} + dy;
    Threat t{};
    t.frames = frames;
    switch (o.hitShape) {
    case 1:
        // The player test reaches 80 beyond the radius, from her box's centre.
        t.circle = true;
        t.x = x;
        t.y = y;
        t.radius = std::int64_t{o.hitY2} + 80;
        break;
    case 7:
        t.box = {std::min(o.hitX1, o.hitX2) - 40LL, std::min(o.hitY1, o.hitY2) - 40LL,
                 std::max(o.hitX1, o.hitX2) + 40LL, std::max(o.hitY1, o.hitY2) + 40LL};
        break;
    default:
        t.box = {x + o.hitX1, y + o.hitY1, x + o.hitX2, y + o.hitY2};
        break;
    }
    return t;
}

// Kept between calls so that a frame allocates nothing once it has grown.
std::vector<Threat>& Threats()
{
    static std::vector<Threat> threats;
    return threats;
}

void GatherThreats()
{
    std::vector<Threat>& threats = Threats();
    threats.clear();
    for (const GameObject& o : ObjectPool) {
        if (!IsThreat(o) || o.posZ < ViewDepth || o.posZ > FarDepth) {
            continue;
        }
        bool withGround = false;
        const int frames = FramesToPlane(o, &withGround);
        if (frames < 0 || frames > DangerHorizon) {
            continue;
        }
        threats.push_back(PredictThreat(o, frames, withGround));
    }
}

// How dangerous it is for the heroine, her box centred on (x, y) when the
// threat arrives, to be there: the deeper it would reach into her room and
// the sooner, the worse.
std::int64_t DangerOf(const Threat& t, std::int64_t x, std::int64_t y, int halfW, int halfH)
{
    constexpr std::int64_t Weight = 4000;
    std::int64_t depth = 0;
    if (t.circle) {
        const double d = std::hypot(static_cast<double>(x - t.x), static_cast<double>(y - t.y));
        depth = static_cast<std::int64_t>(static_cast<double>(t.radius + DangerMargin) - d);
    } else {
        const std::int64_t ox =
            std::min(x + halfW + DangerMargin, t.box.x2) - std::max(x - halfW - DangerMargin, t.box.x1);
        const std::int64_t oy =
            std::min(y + halfH + DangerMargin, t.box.y2) - std::max(y - halfH - DangerMargin, t.box.y1);
        depth = ox > 0 && oy > 0 ? std::min(ox, oy) : 0;
    }
    return depth > 0 ? (depth + 16) * Weight / (t.frames + 2) : 0;
}

// The danger of heading from (fromX, fromY) for (x, y) at the given speed:
// each threat is met where she will be when it reaches the plane, so that
// a way through a bullet's path counts against the point beyond it.
std::int64_t DangerOnTheWay(std::int64_t fromX, std::int64_t fromY, std::int64_t x, std::int64_t y, int speed,
                            int halfW, int halfH, int withinFrames)
{
    const double distance = std::hypot(static_cast<double>(x - fromX), static_cast<double>(y - fromY));
    std::int64_t danger = 0;
    for (const Threat& t : Threats()) {
        if (t.frames > withinFrames) {
            continue;
        }
        const double reach = static_cast<double>(speed) * t.frames;
        const double part = distance > reach ? reach / distance : 1.0;
        const std::int64_t px = fromX + static_cast<std::int64_t>(static_cast<double>(x - fromX) * part);
        const std::int64_t py = fromY + static_cast<std::int64_t>(static_cast<double>(y - fromY) * part);
        danger += DangerOf(t, px, py, halfW, halfH);
    }
    return danger;
}

// The nearest object the lock-on could take, by its projected centre.
const GameObject* PickTarget()
{
    const GameObject* best = nullptr;
    for (const GameObject& o : ObjectPool) {
        if (o.kind == ObjectKind::FreeSlot || o.collisionClass != CollisionClass::Enemy || o.hitMode != 0 ||
            o.lockState == 0 || o.posZ <= ViewDepth || o.posZ > FarDepth) {
            continue;
        }
        if (o.screenX < 0 || o.screenX > FieldWidth || o.screenY < 0 || o.screenY > GroundLine) {
            continue;
        }
        bool withGround = false;
        const int frames = FramesToPlane(o, &withGround);
        if (frames >= 0 && frames < TooCloseFrames) {
            continue;
        }
        if (best == nullptr || o.posZ < best->posZ) {
            best = &o;
        }
    }
    return best;
}

}  // namespace

AutoplayPolicy MakeAutoplayPolicy(std::uint32_t seed)
{
    AutoplayPolicy policy;
    policy.generator = 0x5EED0000ull ^ seed;
    return policy;
}

int NextAutoplayInput(AutoplayPolicy& policy)
{
    // The auto shot is held throughout; a latch left set with no reload
    // running (a run starts with the latches set) wants one release first.
    const bool latched = PlayerState.autoShotLatch != 0 && PlayerState.autoShotReload <= 0;
    const int fire = latched ? 0 : GameButton::AutoShot;
    policy.input = (policy.input & ~GameButton::AutoShot) | fire;

    const GameObject* ship = LiveObject(FocusObject);
    const GameObject* cursor = LiveObject(CrosshairObject);
    if (ship == nullptr || !IsFlyingPlayerKind(ship->kind) || cursor == nullptr) {
        policy.input = fire;
        return policy.input;
    }
    const int w = KindWidth(ship->kind);
    const int h = KindHeight(ship->kind);
    const int halfW = std::max(1, (ship->hitX2 - ship->hitX1) / 2);
    const int halfH = std::max(1, (ship->hitY2 - ship->hitY1) / 2);
    // The centre of her hit box; she steers her picture's centre.
    const std::int64_t boxX = (ship->hitX1 + ship->hitX2) / 2 - w / 2;
    const std::int64_t boxY = (ship->hitY1 + ship->hitY2) / 2 - h / 2;
    const std::int64_t cx = std::int64_t{ship->posX} + w / 2 + boxX;
    const std::int64_t cy = std::int64_t{ship->posY} + h / 2 + boxY;

    // Between decisions the directions stay, unless something is about to
    // reach her where she is.
    GatherThreats();
    const bool urgent = DangerOnTheWay(cx, cy, cx, cy, 0, halfW, halfH, UrgentFrames) > 0;
    if (--policy.framesToDecision > 0 && !urgent) {
        return policy.input;
    }
    policy.framesToDecision = policy.decisionPeriod;
    policy.input = fire;

    std::int64_t aimX = policy.wanderX;
    std::int64_t aimY = policy.wanderY;
    if (const GameObject* target = PickTarget()) {
        // The lock-on measures from her picture's centre.
        aimX = std::int64_t{target->screenX} + boxX;
        aimY = std::int64_t{target->screenY} + boxY;
    } else if (--policy.wanderFrames <= 0) {
        policy.wanderFrames = 8 + RandomBelow(policy.generator, 8);
        policy.wanderX = 480 + RandomBelow(policy.generator, FieldWidth - 960);
        policy.wanderY = 480 + RandomBelow(policy.generator, GroundLine - 960);
    }

    const int speed = std::max(1, std::min(ship->speed, cursor->speed));
    const std::int64_t lowX = w / 2 + boxX;
    const std::int64_t highX = FieldWidth - w / 2 + boxX;
    const std::int64_t lowY = h / 2 + boxY;
    const std::int64_t highY = GroundLine - h / 2 + boxY;
    static const int Steps[] = {0, 120, -120, 240, -240, 480, -480, 960, -960};
    std::int64_t bestX = cx;
    std::int64_t bestY = cy;
    std::int64_t bestScore = INT64_MIN;
    auto consider = [&](std::int64_t x, std::int64_t y) {
        x = std::clamp(x, lowX, highX);
        y = std::clamp(y, lowY, highY);
        const std::int64_t score = -(std::abs(x - aimX) + std::abs(y - aimY)) -
                                   DangerOnTheWay(cx, cy, x, y, speed, halfW, halfH, DangerHorizon);
        if (score > bestScore) {
            bestScore = score;
            bestX = x;
            bestY = y;
        }
    };
    consider(aimX, aimY);
    for (const int sx : Steps) {
        for (const int sy : Steps) {
            consider(cx + sx, cy + sy);
        }
    }

    // The heroine follows the steering point: move it toward the chosen one,
    // and look again no later than it gets there, so as not to overshoot.
    const std::int64_t dead = std::max(8, cursor->speed);
    const std::int64_t dx = bestX - boxX - cursor->posX;
    const std::int64_t dy = bestY - boxY - cursor->posY;
    const std::int64_t framesThere = (std::max(std::abs(dx), std::abs(dy)) + speed - 1) / speed;
    policy.framesToDecision = static_cast<int>(std::clamp<std::int64_t>(framesThere, 1, policy.decisionPeriod));
    if (dx > dead) {
        policy.input |= GameButton::Right;
    } else if (dx < -dead) {
        policy.input |= GameButton::Left;
    }
    if (dy > dead) {
        policy.input |= GameButton::Down;
    } else if (dy < -dead) {
        policy.input |= GameButton::Up;
    }
    return policy.input;
}

void RefillAutoplayLives()
{
    // The ending counts the lives left into score, one at a time: refilled,
    // they would never run out. The staff roll after it has no heroine.
    const GameObject* controller = ObjectOfKind(StageControllerObject, ObjectKind::StageController);
    const bool ending = StageNumber == StaffRollStageNumber ||
                        (StageNumber == FinalStageNumber && controller != nullptr &&
                         controller->state >= EndingFirstState);
    if (!ending && PlayerState.lives < FullLives) {
        PlayerState.lives = FullLives;
    }
}

namespace {

// FNV-1a taken eight bytes at a time: it runs on the whole pool every frame
// of a long run, in the sanitized build too.
std::uint64_t HashBytes(std::uint64_t hash, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * 1099511628211ull;
    }
    for (; i < size; i++) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

bool ControllerInBossPhase()
{
    const GameObject* controller = ObjectOfKind(StageControllerObject, ObjectKind::StageController);
    return controller != nullptr &&
           (controller->state == ControllerState::Boss || controller->state == ControllerState::StageBoss);
}

}  // namespace

void FeedAutoplayInput(int input)
{
    // Two reads' worth: the pad is read once per input frame.
    static std::vector<HeadlessInput> script(2);
    for (HeadlessInput& in : script) {
        in.padButtons = RemapButtons(1, input);
    }
    HeadlessSetInputScript(script);
}

void StartAutoplayRun(int stage, int difficulty, AutoplayMode mode, AutoplayStart start)
{
    const bool inFrame = start == AutoplayStart::FrontEndFrame;
    if (inFrame) {
        FeedAutoplayInput(0);
        ClearDrawQueue();
        ReplayState = ReplayStateValue::Idle;
        ReadInputFrame();
        if (PendingMusicRequest != -1) {
            PlayMusicTrack(PendingMusicRequest, 0);
        }
    }
    if (mode == AutoplayMode::Replay) {
        // The replay menu: stage and difficulty from the replay, then the run.
        StageNumber = ReplayBuffer[0].flags;
        Difficulty = ReplayBuffer[1].runLength;
        ReplayState = ReplayStateValue::StartPlayback;
        StartStage(0, 1);
    } else {
        StageNumber = stage;
        Difficulty = difficulty;
        ReplayState = ReplayStateValue::Idle;
        StartStage(0, 1);
        if (mode == AutoplayMode::Record) {
            ReplayState = ReplayStateValue::StartRecording;   // as the stage select does
        }
    }
    if (inFrame) {
        UpdatePlayerShots();
        HitTestPlayerShots();
        HitTestPlayerAgainstObjects();
        DrawFrame();
        DrawModeMessage();
        FlushDrawQueue();
        RunSystemFrame();
    }
}

void ResetForFreshStart()
{
    ShutDownPlatform();
    HeadlessReset();
    ScreenMode() = ScreenModeState();
    Running = 1;
    RequestedGraphicsSet = 0;
    LoadedGraphicsSet = -1;
    ModeMessageTimer = 0;
    ErrorMessageTimer = 0;
    WindowedMode = 1;
    WindowScale = 1.0;
    PixelDoubling = 0;
    StereoViewMode = 0;
    FocusObject = -1;
    ReplayState = 0;
    ScreenShakeX = 0;
    ScreenShakeY = 0;
    std::memset(KeyboardState, 0, sizeof KeyboardState);
}

std::uint64_t HashAutoplayWorld()
{
    std::uint64_t hash = 14695981039346656037ull;
    hash = HashBytes(hash, ObjectPool, sizeof ObjectPool);
    hash = HashBytes(hash, &PlayerRecord, sizeof PlayerRecord);
    hash = HashBytes(hash, &PlayerState, sizeof PlayerState);
    hash = HashBytes(hash, PlayerShots, sizeof PlayerShots);
    hash = HashBytes(hash, &ScrollState, sizeof ScrollState);
    hash = HashBytes(hash, SceneWork, sizeof SceneWork);
    hash = HashBytes(hash, BossList, sizeof BossList);
    static RandomGeneratorState random;
    SaveRandomState(&random);
    return HashBytes(hash, &random, sizeof random);
}

AutoplayResult PlayStageHeadless(int stage, int difficulty, const AutoplayOptions& options)
{
    AutoplayPolicy policy = MakeAutoplayPolicy(options.seed);
    AutoplayResult result;
    StartAutoplayRun(stage, difficulty, options.mode, options.start);
    const int startStage = StageNumber;

    bool crashed = false;
    for (int frame = 1; frame <= options.maxFrames && Running != 0; frame++) {
        if (options.refillLives) {
            RefillAutoplayLives();
        }
        FeedAutoplayInput(options.mode == AutoplayMode::Replay ? 0 : NextAutoplayInput(policy));
        RunMainLoopPass();
        result.frames = frame;

        const GameObject* focus = LiveObject(FocusObject);
        const int focusKind = focus != nullptr ? focus->kind : 0;
        const bool nowCrashed = focusKind == ObjectKind::PlayerCrash;
        if (nowCrashed && !crashed) {
            result.livesLost++;
        }
        crashed = nowCrashed;
        if (!result.bossReached && StageNumber == startStage && ControllerInBossPhase()) {
            result.bossReached = true;
            result.bossFrame = frame;
        }
        if (!result.cleared && StageNumber != startStage) {
            result.cleared = true;
            result.clearFrame = frame;
            if (!result.bossReached) {
                result.bossReached = true;
                result.bossFrame = frame;
            }
        }
        if (focusKind == ObjectKind::ContinuePrompt || focusKind == ObjectKind::GameOver) {
            result.runEnded = true;
        }
        if (options.onFrame) {
            options.onFrame(frame);
        }
        if (result.runEnded || (options.stopAtBoss && result.bossReached) ||
            (!options.playOn && result.cleared && frame - result.clearFrame >= options.framesAfterClear)) {
            break;
        }
    }
    result.stageReached = StageNumber;
    return result;
}
