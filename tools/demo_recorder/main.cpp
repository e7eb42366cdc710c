// The title's demo replays: eight runs played by the autoplay policy and
// recorded by the game's own recorder, each with a single life as the demo
// launcher plays it. Every recording is then loaded back from its file and
// played through the demo launcher, frame by frame in step with the run that
// made it; the files are written to the game folder only when all eight are.
//
//   zv_demo_recorder GAME_FOLDER
//
// Writes GAME_FOLDER/demo/head.dat and demo/replay01.dat .. replay08.dat.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "autoplay/autoplay.h"
#include "demo_runs.h"
#include "flow/flow_globals.h"
#include "flow/title.h"
#include "framework/draw_queue.h"
#include "framework/game_loop.h"
#include "framework/geometry.h"
#include "framework/random.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "framework/screen_modes.h"
#include "framework/settings.h"
#include "framework/system_messages.h"
#include "graphics_sets/graphics_sets.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/player_shots.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

struct Recording {
    std::vector<std::uint64_t> hashes;   // the world after each frame
    int endFrame = 0;                    // the frame the end-of-life screen took the focus
    int lastEntry = 0;                   // the last entry the recorder wrote
};

[[noreturn]] __attribute__((format(printf, 1, 2))) void Fail(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    std::fprintf(stderr, "zv_demo_recorder: ");
    std::vfprintf(stderr, format, arguments);
    std::fprintf(stderr, "\n");
    va_end(arguments);
    std::exit(1);
}

// A folder with the game folder's assets linked in and the demo folder the
// new files go to; the state files the game writes stay inside it.
void MakeGameFolder(const fs::path& folder, const fs::path& game, const fs::path& demos)
{
    std::error_code error;
    fs::create_directories(folder / "replay", error);
    for (const char* name : {"image", "music", "sound", "data", "LOGO"}) {
        fs::create_directory_symlink(game / name, folder / name, error);
    }
    fs::create_directory_symlink(demos, folder / "demo", error);
    if (error || chdir(folder.c_str()) != 0) {
        Fail("cannot make the game folder %s", folder.c_str());
    }
}

// The game started afresh on the headless platform, with the settings a
// demo is recorded in.
void StartFreshGame()
{
    ResetForFreshStart();
    for (int k = 0; k < GameButtonCount; k++) {
        KeyConfig[k] = CanonicalButtonBits[k];
    }
    StickMode = 0;
    PitchInversion = 0;
    CutInDetail = 2;
    VoiceMode = 0;
    NextDemoIndex = 0;
    SaveConfig();
    if (StartGame() != 0) {
        Fail("the game does not start on the headless platform");
    }
}

// A main-loop pass that leaves the queued pictures undrawn: drawing changes
// nothing a replay reproduces, and it is most of a frame's cost.
void Pass(int input)
{
    FeedAutoplayInput(input);
    if (RequestedGraphicsSet != LoadedGraphicsSet) {
        LoadGraphicsSet(RequestedGraphicsSet);
    }
    ClearDrawQueue();
    ReadInputFrame();
    RunGameFrame();
    RunSystemFrame();
}

std::uint64_t HashWords(std::uint64_t hash, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + i, std::min<std::size_t>(8, size - i));
        hash = (hash ^ word) * 0x100000001B3ull;
        hash ^= hash >> 29;
    }
    return hash;
}

// Everything a playback reproduces: the pool, the player's record, state and
// shots, and the game's random generator.
std::uint64_t HashWorld()
{
    std::uint64_t hash = 0xCBF29CE484222325ull;
    hash = HashWords(hash, ObjectPool, sizeof ObjectPool);
    hash = HashWords(hash, &PlayerRecord, sizeof PlayerRecord);
    hash = HashWords(hash, &PlayerState, sizeof PlayerState);
    hash = HashWords(hash, PlayerShots, sizeof PlayerShots);
    static RandomGeneratorState random;
    SaveRandomState(&random);
    return HashWords(hash, &random, sizeof random);
}

int FocusKind()
{
    const GameObject* focus = LiveObject(FocusObject);
    return focus != nullptr ? focus->kind : 0;
}

// The input that steers the heroine into the object nearest to her plane
// (anything that crashes her), firing nothing.
int SeekDangerInput()
{
    const GameObject* ship = LiveObject(FocusObject);
    const GameObject* cursor = LiveObject(CrosshairObject);
    if (ship == nullptr || cursor == nullptr) {
        return 0;
    }
    const GameObject* nearest = nullptr;
    for (const GameObject& o : ObjectPool) {
        const bool harmful = o.collisionClass == CollisionClass::EnemyBullet ||
                             ((o.collisionClass == CollisionClass::Enemy || o.collisionClass == CollisionClass::Solid) &&
                              o.hitMode != 3);
        if (o.kind == ObjectKind::FreeSlot || !harmful || o.posZ < ViewDepth) {
            continue;
        }
        if (nearest == nullptr || o.posZ < nearest->posZ) {
            nearest = &o;
        }
    }
    if (nearest == nullptr) {
        return 0;
    }
    // Her hit box's centre onto the object's (a circle's centre is its position).
    std::int64_t x = nearest->posX;
    std::int64_t y = nearest->posY;
    if (nearest->hitShape != 1) {
        x += (nearest->hitX1 + nearest->hitX2) / 2;
        y += (nearest->hitY1 + nearest->hitY2) / 2;
    }
    const std::int64_t aimX = x - (ship->hitX1 + ship->hitX2) / 2 + KindWidth(ship->kind) / 2;
    const std::int64_t aimY = y - (ship->hitY1 + ship->hitY2) / 2 + KindHeight(ship->kind) / 2;
    const std::int64_t dead = std::max(8, cursor->speed);
    int input = 0;
    if (aimX - cursor->posX > dead) {
        input |= GameButton::Right;
    } else if (aimX - cursor->posX < -dead) {
        input |= GameButton::Left;
    }
    if (aimY - cursor->posY > dead) {
        input |= GameButton::Down;
    } else if (aimY - cursor->posY < -dead) {
        input |= GameButton::Up;
    }
    return input;
}

void RecordDemo(const DemoRun& run, int number, Recording* out)
{
    StartFreshGame();
    HeadlessSetClock(run.clock);
    StartAutoplayRun(run.stage, run.difficulty, AutoplayMode::Record);
    PlayerState.lives = 0;   // as the demo launcher plays it
    AutoplayPolicy policy = MakeAutoplayPolicy(run.policySeed);

    bool crashed = false;
    int frame = 0;
    while (out->endFrame == 0 || frame < out->endFrame + DemoTailFrames) {
        frame++;
        if (frame > run.playFrames + DemoSeekLimit + DemoTailFrames) {
            Fail("demo %d (stage %d) did not end within %d frames", number, run.stage, frame);
        }
        crashed = crashed || FocusKind() == ObjectKind::PlayerCrash;
        int input = 0;
        if (!crashed) {
            input = frame <= run.playFrames ? NextAutoplayInput(policy) : SeekDangerInput();
        }
        Pass(input);
        out->hashes.push_back(HashWorld());
        const int focus = FocusKind();
        if (out->endFrame == 0 && (focus == ObjectKind::ContinuePrompt || focus == ObjectKind::GameOver)) {
            out->endFrame = frame;
        }
        if (Running == 0) {
            Fail("the game stopped in frame %d of demo %d", frame, number);
        }
    }
    if (ReplayState != ReplayStateValue::Recording || ReplayBuffer[0].flags != run.stage) {
        Fail("demo %d (stage %d): the recorder stopped before frame %d", number, run.stage, frame);
    }
    out->lastEntry = ReplayEntryIndex;
}

void WriteFile(const char* path, const void* bytes, std::size_t size)
{
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr || std::fwrite(bytes, 1, size, file) != size || std::fclose(file) != 0) {
        Fail("cannot write %s", path);
    }
}

// The demo as the title's idle timer plays it: the title spawns the demo
// launcher with the demo's number, which loads the demo and plays it.
void VerifyDemo(const DemoRun& run, int number, const Recording& recording)
{
    StartFreshGame();
    HeadlessSetClock(run.clock + 777);   // another clock: the replay holds its seed
    GoToTitle(1);
    const int title = FocusObject;
    for (int pass = 0; ObjectOfKind(title, ObjectKind::TitleScreen) == nullptr ||
                       ObjectPool[title].phase != 1; pass++) {
        if (pass > 10 || ObjectOfKind(title, ObjectKind::TitleScreen) == nullptr) {
            Fail("the title menu did not open");
        }
        Pass(0);
    }
    // The idle counter about to run out, on this demo's turn.
    ObjectPool[title].timer = 600;
    NextDemoIndex = number - 1;
    for (int pass = 0; ReplayState != ReplayStateValue::StartPlayback; pass++) {
        if (pass > 3) {
            Fail("demo %d (stage %d) did not start from its file", number, run.stage);
        }
        Pass(0);
    }
    if (StageNumber != run.stage || Difficulty != run.difficulty || PlayerState.lives != 0) {
        Fail("demo %d (stage %d) started at stage %d, difficulty %d", number, run.stage, StageNumber, Difficulty);
    }
    // Until the end-of-life screen, every frame as recorded; from there the
    // game-over screen of the playback must end it before its runs run out.
    for (int frame = 1; ReplayState != ReplayStateValue::Idle; frame++) {
        if (frame >= recording.endFrame + DemoTailFrames) {
            Fail("demo %d (stage %d): the playback did not end by frame %d", number, run.stage, frame);
        }
        Pass(0);
        if (ReplayEntryIndex > recording.lastEntry) {
            Fail("demo %d (stage %d): the playback ran past its recording in frame %d", number, run.stage, frame);
        }
        if (frame < recording.endFrame && HashWorld() != recording.hashes[frame - 1]) {
            Fail("demo %d (stage %d): the playback left step in frame %d", number, run.stage, frame);
        }
        if (frame < recording.endFrame && ReplayState != ReplayStateValue::Playing) {
            Fail("demo %d (stage %d): the playback stopped in frame %d", number, run.stage, frame);
        }
    }
}


// Records, writes and verifies one demo; run in a process and a game folder
// of its own.
int MakeDemo(int d, const fs::path& work, const fs::path& game)
{
    MakeGameFolder(work / ("run" + std::to_string(d + 1)), game, work / "demo");
    const DemoRun& run = DemoRuns[d];
    Recording recording;
    RecordDemo(run, d + 1, &recording);
    char name[32];
    std::snprintf(name, sizeof name, "demo/replay%02d.dat", d + 1);
    WriteFile(name, ReplayBuffer, sizeof ReplayBuffer);
    VerifyDemo(run, d + 1, recording);
    ShutDownPlatform();
    std::printf("demo %d: stage %d, difficulty %d, %d frames, %d runs\n", d + 1, run.stage, run.difficulty,
                recording.endFrame, recording.lastEntry - ReplayHeaderEntries + 1);
    std::fflush(stdout);
    return 0;
}

int UsableCores()
{
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) {
        return 1;
    }
    return std::clamp(CPU_COUNT(&cores), 1, 4);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zv_demo_recorder GAME_FOLDER\n");
        return 2;
    }
    const fs::path game = fs::absolute(argv[1]);
    char pattern[] = "/tmp/zv_demo_recorder_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        Fail("cannot make a working folder");
    }
    const fs::path work = pattern;
    std::error_code error;
    fs::create_directory(work / "demo", error);

    static ReplaySlotInfo index[ReplaySlotCount];
    for (int d = 0; d < DemoRunCount; d++) {
        index[d].stage = DemoRuns[d].stage;
    }
    WriteFile((work / "demo" / "head.dat").c_str(), index, sizeof index);

    // The demos are independent: one process each, as many at once as there
    // are cores to run them.
    std::fflush(stdout);
    const int cores = UsableCores();
    int running = 0;
    bool failed = false;
    for (int d = 0; d < DemoRunCount || running > 0;) {
        if (d < DemoRunCount && running < cores) {
            const pid_t child = fork();
            if (child < 0) {
                Fail("cannot start a process");
            }
            if (child == 0) {
                std::exit(MakeDemo(d, work, game));
            }
            running++;
            d++;
            continue;
        }
        int status = 0;
        if (wait(&status) < 0) {
            Fail("lost a demo process");
        }
        running--;
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    if (failed) {
        fs::remove_all(work, error);
        Fail("the demo files were left as they were");
    }

    fs::create_directories(game / "demo", error);
    for (const fs::directory_entry& file : fs::directory_iterator(work / "demo")) {
        const fs::path target = game / "demo" / file.path().filename();
        const fs::path partial = target.string() + ".part";
        fs::copy_file(file.path(), partial, fs::copy_options::overwrite_existing, error);
        if (!error) {
            fs::rename(partial, target, error);
        }
        if (error) {
            Fail("cannot write the demo files into the game folder");
        }
    }
    fs::remove_all(work, error);
    return 0;
}
