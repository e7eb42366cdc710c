// Autoplay: a player for headless runs (tests, benchmarks, the demo replays
// of the asset generator). The policy reads the game's own state each frame
// and answers with the input of the next one: steer toward the nearest
// lockable target, hold the auto shot so that the lock-on does the aiming,
// and step out of the way of whatever is about to reach the heroine's plane.
// Its choices come from a generator of its own, never from the game's.
//
// Nothing here is part of the game.
#pragma once

#include <cstdint>
#include <functional>

struct AutoplayPolicy {
    std::uint64_t generator = 0;   // the policy's own random state
    int input = 0;                 // canonical GameButton bits held now
    int framesToDecision = 0;      // frames before the directions are chosen again
    int decisionPeriod = 4;        // the longest a choice of directions is held
    int wanderX = 1280;            // where to go when nothing is in sight (fine units)
    int wanderY = 1200;
    int wanderFrames = 0;          // choices before the next wander point
};

// A policy in its start state, its generator seeded from seed.
AutoplayPolicy MakeAutoplayPolicy(std::uint32_t seed);

// The canonical input (GameButton bits) for the next frame, decided from the
// state the last frame left. A choice of directions is held for up to
// decisionPeriod frames (less when the steering point gets there sooner, and
// none when something is about to reach her), so that a recording of a stage
// needs about a thousand runs, far below the recorder's limit.
int NextAutoplayInput(AutoplayPolicy& policy);

// The test switch: puts the lives back to full so that no run ends early
// (but not once the ending counts them into score).
void RefillAutoplayLives();

// The platform and the globals the main loop keeps from a run before put
// back as a fresh process has them, up to the call of StartGame.
void ResetForFreshStart();

// Everything a playback has to reproduce: the pool, the player record and
// state, the player shots, the scroll, the shared scene and boss tables and
// the game's random generator.
std::uint64_t HashAutoplayWorld();

enum class AutoplayMode {
    Play,     // the policy plays, nothing is recorded
    Record,   // the policy plays and the game's recorder records the run
    Replay,   // ReplayBuffer is played back; the policy stays idle
};

enum class AutoplayStart {
    // The frame in which a front-end screen starts the game, run by itself:
    // the input read, StartStage from the screen's update (the object walk
    // ends there) and the rest of that frame.
    FrontEndFrame,
    // StartStage alone, between two frames.
    BetweenFrames,
};

struct AutoplayOptions {
    AutoplayMode mode = AutoplayMode::Play;
    AutoplayStart start = AutoplayStart::FrontEndFrame;
    std::uint32_t seed = 1;
    bool refillLives = false;
    int maxFrames = 12000;
    // Frames run after the stage was cleared (the next stage's start).
    int framesAfterClear = 120;
    // Stop as soon as the stage's boss phase begins.
    bool stopAtBoss = false;
    // Play on past each clear, stage after stage, until the run ends (a
    // continue prompt or the game-over screen takes the focus).
    bool playOn = false;
    // Called after every frame of the run with its number (1 for the first).
    std::function<void(int frame)> onFrame;
};

struct AutoplayResult {
    int frames = 0;          // main-loop passes run after the start
    int stageReached = 0;    // StageNumber at the end
    bool bossReached = false;
    int bossFrame = -1;      // the frame the boss phase began
    bool cleared = false;
    int clearFrame = -1;     // the frame the next stage was started
    int livesLost = 0;       // crashes of the heroine
    bool runEnded = false;   // a continue prompt or game over took the focus
};

// Starts a new game. Record sets the recorder going as the stage select
// does; Replay plays ReplayBuffer with its own stage and difficulty as the
// replay menu does.
void StartAutoplayRun(int stage, int difficulty, AutoplayMode mode,
                      AutoplayStart start = AutoplayStart::FrontEndFrame);

// Hands the canonical input to the headless pad for the next frame.
void FeedAutoplayInput(int input);

// Starts a new game at the stage and difficulty (StartAutoplayRun with the
// options' start; in Replay mode: stage and difficulty from ReplayBuffer's header, as the
// replay menu does) and plays it frame by frame through the main loop until
// the stage is cleared (plus framesAfterClear), the run ends, the boss
// phase begins (stopAtBoss) or maxFrames have run. The game must have been
// started on the headless platform (StartGame) in a folder with its assets.
AutoplayResult PlayStageHeadless(int stage, int difficulty, const AutoplayOptions& options);
