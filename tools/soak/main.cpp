// The soak: the whole game on the headless backend, from the logo on, played
// for a long time by random input (tools/soak/soak_input.h), watching for
// trouble:
//   - a crash or a sanitizer report: the run plays in a child process, and
//     this one names the seed and the frame the run ended in,
//   - a leak (LeakSanitizer, as the run's process ends),
//   - a main-loop pass that allocates on the heap, apart from the file loads
//     and saves of the platform layer,
//   - a world that stops changing, or a screen or stage state that never
//     ends, for the stuck limit of frames,
//   - a pass that does not come back (the watchdog, real seconds).
// Every finding names the seed and the frame; the same seed and frame count
// play the same run again. The game runs in a fresh folder of its own, with
// every stage open in the stage select (unless --locked-stages).
//
//   zv_soak [--seed S] [--frames N] [--assets DIR] [--stuck-frames N]
//           [--watchdog SECONDS] [--progress N] [--quiet-drawing] [--locked-stages]
//           [--fault alloc:F|latealloc:F|freeze:F|crash:F|leak:F]
// SIGTERM or SIGINT ends the run early with its summary.
//
// Exit status: 0 when nothing was found, 1 with findings, 2 for bad
// arguments or a game that does not start, 3 for a crash or a leak.
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "autoplay/autoplay.h"
#include "flow/flow_globals.h"
#include "framework/draw_queue.h"
#include "framework/game_loop.h"
#include "framework/input.h"
#include "framework/replay.h"
#include "framework/screen_modes.h"
#include "framework/settings.h"
#include "framework/system_messages.h"
#include "objects/object_pool.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "soak/alloc_watch.h"
#include "soak/soak_input.h"
#include "stages/stage_controller.h"
#include "stages/stage_records.h"

#if defined(ZV_SOAK_SANITIZED)
#include <sanitizer/lsan_interface.h>
#endif

namespace fs = std::filesystem;

namespace {

struct Options {
    std::uint32_t seed = 1;
    long frames = 216000;
    std::string assets = ZV_ASSET_DIR;
    long stuckFrames = 36000;
    int watchdogSeconds = 600;
    long progress = 36000;
    bool quietDrawing = false;
    bool lockedStages = false;
    std::string fault;
    long faultFrame = -1;
};

// Where the run is, in memory shared with the parent process that watches
// it: a crash or a sanitizer report ends the run, and the parent names the
// seed and the frame.
struct RunPosition {
    volatile long frame = 0;
    volatile int stage = 0;
    volatile int focusKind = 0;
    volatile int finished = 0;   // set once the summary is out
    volatile int result = 0;     // the exit status the run ends with
};
RunPosition LocalPosition;
RunPosition* Position = &LocalPosition;
std::uint32_t CurrentSeed = 0;

volatile long WatchdogSeenFrame = -1;
volatile int WatchdogQuietSeconds = 0;
int WatchdogLimit = 0;

void OnWatchdogTick(int)
{
    if (Position->frame != WatchdogSeenFrame) {
        WatchdogSeenFrame = Position->frame;
        WatchdogQuietSeconds = 0;
        return;
    }
    WatchdogQuietSeconds = WatchdogQuietSeconds + 1;
    if (WatchdogQuietSeconds >= WatchdogLimit) {
        static const char text[] = "zv_soak: HANG: a main-loop pass did not come back\n";
        const ssize_t ignored = write(2, text, sizeof text - 1);
        (void)ignored;
        signal(SIGABRT, SIG_DFL);
        abort();
    }
}

// SIGTERM or SIGINT ends the run after the pass in hand, with its summary.
volatile sig_atomic_t StopRequested = 0;
void OnStopRequest(int) { StopRequested = 1; }

pid_t RunChild = 0;
void ForwardStopRequest(int number)
{
    if (RunChild > 0) {
        kill(RunChild, number);
    }
}

void StartWatchdog(const Options& options)
{
    signal(SIGTERM, OnStopRequest);
    signal(SIGINT, OnStopRequest);
    WatchdogLimit = options.watchdogSeconds;
    if (WatchdogLimit > 0) {
        signal(SIGALRM, OnWatchdogTick);
        itimerval tick{};
        tick.it_interval.tv_sec = 1;
        tick.it_value.tv_sec = 1;
        setitimer(ITIMER_REAL, &tick, nullptr);
    }
}

[[noreturn]] void Usage(const char* problem)
{
    std::fprintf(stderr, "zv_soak: %s\n", problem);
    std::fprintf(stderr,
                 "usage: zv_soak [--seed S] [--frames N] [--assets DIR] [--stuck-frames N]\n"
                 "               [--watchdog SECONDS] [--progress N] [--quiet-drawing] [--locked-stages]\n"
                 "               [--fault alloc:F|latealloc:F|freeze:F|crash:F|leak:F]\n");
    std::exit(2);
}

long NumberArgument(const char* text, const char* name)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0) {
        Usage((std::string("bad number for ") + name).c_str());
    }
    return value;
}

Options ReadOptions(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--quiet-drawing") {
            options.quietDrawing = true;
        } else if (arg == "--locked-stages") {
            options.lockedStages = true;
        } else if (!hasValue) {
            Usage(("unknown or incomplete argument " + arg).c_str());
        } else if (arg == "--seed") {
            options.seed = static_cast<std::uint32_t>(NumberArgument(argv[++i], "--seed"));
        } else if (arg == "--frames") {
            options.frames = NumberArgument(argv[++i], "--frames");
        } else if (arg == "--assets") {
            options.assets = argv[++i];
        } else if (arg == "--stuck-frames") {
            options.stuckFrames = NumberArgument(argv[++i], "--stuck-frames");
        } else if (arg == "--watchdog") {
            options.watchdogSeconds = static_cast<int>(NumberArgument(argv[++i], "--watchdog"));
        } else if (arg == "--progress") {
            options.progress = NumberArgument(argv[++i], "--progress");
        } else if (arg == "--fault") {
            const std::string fault = argv[++i];
            const std::size_t colon = fault.find(':');
            if (colon == std::string::npos) {
                Usage("--fault wants KIND:FRAME");
            }
            options.fault = fault.substr(0, colon);
            options.faultFrame = NumberArgument(fault.c_str() + colon + 1, "--fault");
            if (options.fault != "alloc" && options.fault != "latealloc" && options.fault != "freeze" &&
                options.fault != "crash" && options.fault != "leak") {
                Usage("--fault kinds: alloc, latealloc, freeze, crash, leak");
            }
        } else {
            Usage(("unknown argument " + arg).c_str());
        }
    }
    return options;
}

// A fresh folder with the generated asset folders linked in; the state
// files and replays the run writes stay inside it.
class GameFolder {
public:
    explicit GameFolder(const fs::path& assets)
    {
        char pattern[] = "/tmp/zv_soak_XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            return;
        }
        folder_ = pattern;
        std::error_code error;
        for (const char* name : {"image", "music", "sound", "data", "demo", "LOGO"}) {
            fs::create_directory_symlink(fs::absolute(assets) / name, folder_ / name, error);
        }
        fs::create_directory(folder_ / "replay", error);
        ok_ = !error && chdir(folder_.c_str()) == 0;
    }
    ~GameFolder()
    {
        std::error_code ignored;
        fs::current_path("/", ignored);
        if (!folder_.empty()) {
            fs::remove_all(folder_, ignored);
        }
    }
    bool ok() const { return ok_; }

private:
    fs::path folder_;
    bool ok_ = false;
};

// The program's start, as a fresh process has it: the globals the loop
// keeps from a run before put back, then the game's own start-up.
bool StartSoakGame()
{
    ResetForFreshStart();
    return StartGame() == 0;
}

// As a player who has cleared them all: the stage select starts any stage,
// so that the later stages and the final one get random input too.
void OpenEveryStage()
{
    for (int stage = 2; stage <= 18; stage++) {
        StageNoMissClears[stage - 1] = std::max(StageNoMissClears[stage - 1], 0);
    }
    SaveConfig();
}

int FocusKind()
{
    const GameObject* focus = LiveObject(FocusObject);
    return focus != nullptr ? focus->kind : 0;
}

int ControllerStateNow()
{
    const GameObject* controller = ObjectOfKind(StageControllerObject, ObjectKind::StageController);
    return controller != nullptr ? controller->state : -1;
}

std::string ScreenName(int kind, int stage)
{
    switch (kind) {
    case 0: return "no focus";
    case ObjectKind::LogoScene: return "logo";
    case ObjectKind::TitleScreen: return "title";
    case ObjectKind::OptionsScreen: return "options";
    case ObjectKind::ContinuePrompt: return "continue prompt (stage " + std::to_string(stage) + ")";
    case ObjectKind::GameOver: return "game over (stage " + std::to_string(stage) + ")";
    case ObjectKind::RankingDisplay: return "ranking";
    case ObjectKind::NameEntry: return "name entry";
    case ObjectKind::TimeRecordScreen: return "time records";
    case ObjectKind::SoundTest: return "sound test";
    case ObjectKind::ReplayMenu: return ReplayState != 0 ? "replay menu (playing)" : "replay menu";
    case ObjectKind::StageSelect: return "stage select";
    default:
        return "stage " + std::to_string(stage) + " (focus kind " + std::to_string(kind) + ", controller state " +
               std::to_string(ControllerStateNow()) + ")";
    }
}

// ---- allocations ---------------------------------------------------------------

// The function names of the addresses of this program, through addr2line
// (the game's functions are mostly not exported), kept once looked up.
std::string FunctionAt(void* address)
{
    static std::map<void*, std::string> known;
    const auto found = known.find(address);
    if (found != known.end()) {
        return found->second;
    }
    std::string name;
    Dl_info info{};
    if (dladdr(address, &info) != 0 && info.dli_fname != nullptr) {
        // The return address points after the call: look up the call itself.
        const auto offset = reinterpret_cast<std::uintptr_t>(address) -
                            reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
        // The program's own path as the loader has it can be relative to
        // the folder it started in.
        std::error_code error;
        const fs::path file = fs::path(info.dli_fname).is_absolute() ? fs::path(info.dli_fname)
                                                                     : fs::read_symlink("/proc/self/exe", error);
        char command[1024];
        std::snprintf(command, sizeof command, "addr2line -f -C -e '%s' 0x%llx 2>/dev/null", file.c_str(),
                      static_cast<unsigned long long>(offset));
        if (std::FILE* pipe = popen(command, "r")) {
            char line[1024];
            if (std::fgets(line, sizeof line, pipe) != nullptr) {
                name = line;
                while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) {
                    name.pop_back();
                }
            }
            pclose(pipe);
        }
        if (name.empty() || name == "??") {
            name = fs::path(info.dli_fname).filename().string();
            if (info.dli_sname != nullptr) {
                int status = 0;
                char* plain = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
                name = status == 0 && plain != nullptr ? plain : info.dli_sname;
                std::free(plain);
            }
        }
    }
    if (name.empty()) {
        name.push_back('?');
    }
    known[address] = name;
    return name;
}

// ShortName is below.
std::string ShortName(const std::string& name);

bool IsAllocatorFrame(const std::string& name)
{
    static const char* const Parts[] = {"NoteAllocation", "MallocHook", "malloc", "calloc", "realloc",
                                        "memalign", "aligned_alloc", "operator new", "__sanitizer", "__asan",
                                        "__interceptor", "RunMallocHooks", "backtrace", "libasan"};
    const std::string plain = ShortName(name);
    for (const char* part : Parts) {
        if (plain.find(part) != std::string::npos) {
            return true;
        }
    }
    return plain == "?" || plain == "??";
}

// Where a pass may allocate: the platform layer's own work, named by the
// functions on the call stack. Opening a file (a state file, a replay, an
// asset, a stage's timeline) builds its path pieces on the heap and the C
// library gives the FILE a buffer; the pictures, sounds and music a loader
// reads are decoded into fresh memory; the Ogg decoder allocates its state
// again when the music stream seeks (a loop, a new track); the pause keeps
// the screen as it stood in a picture made as it opens; the headless
// backend keeps a growing list of its sleeps for the pacing tests; the
// system overlays read the unifont file and open the character set
// converter the first time they draw a glyph beyond ASCII; the C library reads the time zone the first time a saved
// replay is dated.
struct AllowedPlace {
    const char* function;
    const char* why;
};
constexpr AllowedPlace AllowedPlaces[] = {
    {"OpenReadFile", "file opened"},
    {"OpenWriteFile", "file opened"},
    {"GetFileLength", "file opened"},
    {"fopen", "file opened"},
    {"SaveFileBytesAtomically", "file saved"},
    {"ReadAssetFile", "file read"},
    {"LoadGraphicsSet", "pictures loaded"},
    {"FillGraphicsSet", "pictures loaded"},   // LoadGraphicsSet's own work, which an optimised build inlines
    {"LoadImageFile", "pictures loaded"},
    {"LoadSoundFile", "sound loaded"},
    {"MakeImage", "picture made (the pause keeps the screen)"},
    {"LoadUnifont", "font loaded"},
    {"iconv_open", "font loaded (its character set converter)"},
    {"_IO_file_doallocate", "file buffer"},
    {"ov_", "music decoder"},
    {"vorbis_", "music decoder"},
    {"SeekOggStream", "music decoder"},
    {"OpenOggStream", "music decoder"},
    {"BackendSleep", "headless backend"},
    {"tzset_internal", "time zone read once (a replay's date)"},
};

const char* AllowedPlace(const std::vector<std::string>& frames)
{
    for (const std::string& frame : frames) {
        for (const struct AllowedPlace& place : AllowedPlaces) {
            if (frame.find(place.function) != std::string::npos) {
                return place.why;
            }
        }
    }
    return nullptr;
}

// A function's name without its parameters and template arguments.
std::string ShortName(const std::string& name)
{
    std::string result;
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); i++) {
        const char c = name[i];
        if (c == '<') {
            depth++;
        } else if (c == '>') {
            depth = std::max(0, depth - 1);
        } else if (depth == 0) {
            if (c == '(' && name.compare(i, 11, "(anonymous ") != 0) {
                break;
            }
            result += c;
        }
    }
    return result;
}

struct AllocationSite {
    std::vector<std::string> frames;   // the call stack from the allocating caller out
    const char* allowed = nullptr;   // why the platform layer may allocate there
    long firstFrame = 0;
    std::string firstScreen;
    long passes = 0;
    long count = 0;
};

// The call stack from the allocating caller out to the main-loop pass: the
// frames of the allocator and of this program's watch left out.
std::vector<std::string> Symbolise(const AllocationStack& stack)
{
    // Only the leading run: further out, an intercepted call such as fread
    // is no allocator, and the C library's frames below it say why.
    std::vector<std::string> names;
    int last = -1;
    for (int i = 0; i < stack.depth; i++) {
        names.push_back(FunctionAt(stack.frames[i]));
        if (last == i - 1 && IsAllocatorFrame(names.back())) {
            last = i;
        }
    }
    std::vector<std::string> frames;
    for (int i = last + 1; i < stack.depth; i++) {
        if (names[i].find("RunMainLoopPass") != std::string::npos) {
            break;
        }
        frames.push_back(names[i]);
    }
    return frames;
}

struct Findings {
    std::vector<std::string> lines;
    std::map<std::string, AllocationSite> sites;

    void Add(const std::string& what, long frame, const std::string& screen)
    {
        char text[512];
        std::snprintf(text, sizeof text, "FINDING seed=%u frame=%ld [%s] %s", CurrentSeed, frame, screen.c_str(),
                      what.c_str());
        lines.push_back(text);
        std::printf("zv_soak: %s\n", text);
        std::fflush(stdout);
    }
};

void NoteAllocations(Findings& findings, const AllocationSpan& span, long frame, const std::string& screen)
{
    std::set<std::string> seen;
    for (int k = 0; k < span.kept; k++) {
        const std::vector<std::string> frames = Symbolise(span.stacks[k]);
        // The allocating call, then the game's functions it came through.
        std::string key;
        int named = 0;
        for (std::size_t i = 0; i < frames.size() && named < 6; i++) {
            const std::string plain = ShortName(frames[i]);
            if (i > 0 && (plain.rfind("std::", 0) == 0 || plain.rfind("__gnu_cxx::", 0) == 0)) {
                continue;
            }
            key += named++ > 0 ? " < " : "";
            key += plain;
        }
        AllocationSite& site = findings.sites[key];
        if (site.passes == 0) {
            site.frames = frames;
            site.allowed = AllowedPlace(frames);
            site.firstFrame = frame;
            site.firstScreen = screen;
            if (site.allowed == nullptr) {
                findings.Add("a main-loop pass allocates: " + std::to_string(span.count) + " allocations, " +
                                 std::to_string(span.bytes) + " bytes, first at " + key,
                             frame, screen);
                // The whole stack, the allocator's frames included.
                for (int i = 0; i < span.stacks[k].depth; i++) {
                    std::printf("zv_soak:     at %s\n", FunctionAt(span.stacks[k].frames[i]).c_str());
                }
            }
        }
        if (seen.insert(key).second) {
            site.passes++;
        }
        site.count++;
    }
}

// ---- the run -------------------------------------------------------------------

struct Coverage {
    std::map<std::string, long> framesOnScreen;
    std::set<int> stagesEntered;
    std::set<int> bossPhases;   // stages whose boss phase was reached
    int highestStage = 0;
    long restarts = 0;
    long allocatingPasses = 0;
    // What the random input got done, seen in the game's own state.
    long replaySaves = 0;         // slot files written in the replay menu
    long replayLoads = 0;         // a slot loaded there and its playback started
    long settingsChanges = 0;     // saved settings that differ from the last
    long optionsChanges = 0;      // of which on leaving the options screen
};

// The replay menu's own object before a pass: a running menu (not the demo
// launcher, which is the same kind).
bool ReplayMenuRunning()
{
    const GameObject* focus = ObjectOfKind(FocusObject, ObjectKind::ReplayMenu);
    return focus != nullptr && focus->phase == 1;
}

// A replay slot's file as the file system has it: a save writes a new file
// over it (the saved replays' dates come from the wall clock, and a slot
// saved twice within a second keeps its index entry).
struct SlotFileStamp {
    bool exists = false;
    ino_t inode = 0;
    long long seconds = 0;
    long nanoseconds = 0;

    bool operator==(const SlotFileStamp&) const = default;
};

void StampSlotFiles(SlotFileStamp* stamps)
{
    for (int slot = 0; slot < ReplaySlotCount; slot++) {
        char name[32];
        std::snprintf(name, sizeof name, "replay/replay%02d.dat", slot + 1);
        struct stat info {};
        stamps[slot] = SlotFileStamp{};
        if (stat(name, &info) == 0) {
            stamps[slot] = SlotFileStamp{true, info.st_ino, static_cast<long long>(info.st_mtim.tv_sec),
                                         info.st_mtim.tv_nsec};
        }
    }
}

// What a pass changed of the saved replays, the playback and the settings.
struct SavedState {
    SlotFileStamp slots[ReplaySlotCount];
    int config[ConfigWordCount];
    bool inReplayMenu = false;
    bool inOptions = false;

    void Take()
    {
        std::memcpy(config, ConfigImage, sizeof config);
        inReplayMenu = ReplayMenuRunning();
        inOptions = ObjectOfKind(FocusObject, ObjectKind::OptionsScreen) != nullptr;
        if (inReplayMenu) {
            StampSlotFiles(slots);
        }
    }

    void Count(Coverage& coverage) const
    {
        if (inReplayMenu) {
            SlotFileStamp now[ReplaySlotCount];
            StampSlotFiles(now);
            for (int slot = 0; slot < ReplaySlotCount; slot++) {
                coverage.replaySaves += now[slot] == slots[slot] ? 0 : 1;
            }
        }
        if (inReplayMenu && (ReplayState == ReplayStateValue::StartPlayback || ReplayState == ReplayStateValue::Playing)) {
            coverage.replayLoads++;
        }
        if (std::memcmp(config, ConfigImage, sizeof config) != 0) {
            coverage.settingsChanges++;
            coverage.optionsChanges += inOptions ? 1 : 0;
        }
    }
};

std::string CoverageScreen(int kind, int stage)
{
    if (IsFrontEndKind(kind)) {
        return ScreenName(kind, stage);
    }
    return "stage " + std::to_string(stage);
}

void PrintSummary(const Options& options, const Findings& findings, const Coverage& coverage,
                  const SoakDriver& driver, long framesRun)
{
    std::printf("zv_soak: seed %u: %ld frames (%.1f minutes of game time), %ld restarts after a quit\n",
                options.seed, framesRun, framesRun / 3600.0, coverage.restarts);
    std::printf("zv_soak: driver: %ld system keys, %ld pauses, %ld soft resets, %ld quit keys, %ld phases with "
                "lives refilled, %ld on the last life\n",
                driver.tally.systemKeys, driver.tally.pauses, driver.tally.softResets, driver.tally.quitKeys,
                driver.tally.refilledPhases, driver.tally.lastLifePhases);
    std::string stages;
    for (int stage : coverage.stagesEntered) {
        stages += ' ';
        stages += std::to_string(stage);
        if (coverage.bossPhases.count(stage) != 0) {
            stages += "*";
        }
    }
    std::printf("zv_soak: stages entered (* = boss phase reached):%s\n", stages.c_str());
    std::printf("zv_soak: %ld replays saved and %ld loaded in the replay menu, %ld changes of the saved settings "
                "(%ld from the options screen)\n",
                coverage.replaySaves, coverage.replayLoads, coverage.settingsChanges, coverage.optionsChanges);
    for (const auto& [screen, frames] : coverage.framesOnScreen) {
        std::printf("zv_soak:   %-28s %8ld frames\n", screen.c_str(), frames);
    }
    std::printf("zv_soak: %ld passes allocated; the places:\n", coverage.allocatingPasses);
    for (const auto& [key, site] : findings.sites) {
        std::printf("zv_soak:   %s: %ld passes from frame %ld (%s): %s\n",
                    site.allowed != nullptr ? site.allowed : "ALLOCATES", site.passes, site.firstFrame,
                    site.firstScreen.c_str(), key.c_str());
    }
    std::printf("zv_soak: %zu findings\n", findings.lines.size());
    for (const std::string& line : findings.lines) {
        std::printf("zv_soak: %s\n", line.c_str());
    }
    if (!findings.lines.empty()) {
        std::printf("zv_soak: replay a finding with: zv_soak --seed %u --frames <its frame>\n", options.seed);
    }
}

}  // namespace

namespace {

// The leak the tests plant: a block no pointer is left to.
__attribute__((noinline)) void LosePlantedBlock()
{
    void* volatile block = std::malloc(4096);
    std::memset(block, 1, 4096);
    block = nullptr;
}

// An allocation the tests plant behind a pass's file reads: the C library
// allocates each FILE and its buffer (allowed), then this allocates.
__attribute__((noinline)) void PlantLateAllocation()
{
    for (int k = 0; k < 8; k++) {
        if (std::FILE* file = std::fopen("/proc/self/stat", "rb")) {
            char byte = 0;
            const std::size_t ignored = std::fread(&byte, 1, 1, file);
            (void)ignored;
            std::fclose(file);
        }
    }
    std::array<int, 64>* volatile planted = new std::array<int, 64>();
    delete planted;
}

int RunSoak(const Options& options)
{
    StartWatchdog(options);
    PrepareAllocationWatch();

    SoakDriver driver;
    StartSoakDriver(driver, options.seed);
    if (!StartSoakGame()) {
        std::fprintf(stderr, "zv_soak: the game did not start\n");
        return 2;
    }
    HeadlessSkipDrawing(options.quietDrawing);
    if (!options.lockedStages) {
        OpenEveryStage();
    }

    Findings findings;
    Coverage coverage;
    AllocationSpan span;
    static SavedState saved;
    std::uint64_t lastHash = 0;
    long unchangedFrames = 0;
    std::string place;
    long placeFrames = 0;
    bool placeReported = false;
    long frame = 0;

    for (frame = 1; frame <= options.frames && StopRequested == 0; frame++) {
        const int kind = FocusKind();
        Position->frame = frame;
        Position->focusKind = kind;
        Position->stage = StageNumber;
        const bool frozen = options.fault == "freeze" && frame >= options.faultFrame;
        if (!frozen) {
            FeedSoakInput(driver);
        }

        // Taken before the allocation watch starts: the copies are no
        // allocations, and a pass that allocates is the game's own.
        saved.Take();
        WatchAllocations(&span);
        if (options.fault == "alloc" && frame == options.faultFrame) {
            std::array<int, 64>* volatile planted = new std::array<int, 64>();
            delete planted;
        }
        if (options.fault == "latealloc" && frame == options.faultFrame) {
            PlantLateAllocation();
        }
        if (options.fault == "leak" && frame == options.faultFrame) {
            LosePlantedBlock();
        }
        if (options.fault == "crash" && frame == options.faultFrame) {
            volatile int* nowhere = nullptr;
            *nowhere = 1;
        }
        if (!frozen) {
            RunMainLoopPass();
        }
        StopWatchingAllocations();
        saved.Count(coverage);

        const int focusAfter = FocusKind();
        const std::string screen = ScreenName(focusAfter, StageNumber);
        if (span.count > 0) {
            coverage.allocatingPasses++;
            NoteAllocations(findings, span, frame, screen);
        }

        coverage.framesOnScreen[CoverageScreen(focusAfter, StageNumber)]++;
        if (!IsFrontEndKind(focusAfter) && StageNumber > 0) {
            coverage.stagesEntered.insert(StageNumber);
            coverage.highestStage = std::max(coverage.highestStage, StageNumber);
            const int state = ControllerStateNow();
            if (state == ControllerState::Boss || state == ControllerState::StageBoss) {
                coverage.bossPhases.insert(StageNumber);
            }
        }

        // Stuck: nothing in the world changes, or the same screen or stage
        // state goes on and on.
        const std::uint64_t hash = HashAutoplayWorld();
        unchangedFrames = hash == lastHash ? unchangedFrames + 1 : 0;
        lastHash = hash;
        if (options.stuckFrames > 0 && unchangedFrames == options.stuckFrames) {
            findings.Add("the world has not changed for " + std::to_string(options.stuckFrames) + " frames", frame,
                         screen);
        }
        const std::string here = IsFrontEndKind(focusAfter)
                                     ? screen
                                     : "stage " + std::to_string(StageNumber) + " controller state " +
                                           std::to_string(ControllerStateNow());
        if (here != place) {
            place = here;
            placeFrames = 0;
            placeReported = false;
        }
        placeFrames++;
        if (options.stuckFrames > 0 && placeFrames >= options.stuckFrames && !placeReported) {
            placeReported = true;
            findings.Add("no way on: " + here + " for " + std::to_string(options.stuckFrames) + " frames", frame,
                         screen);
        }

        if (options.progress > 0 && frame % options.progress == 0) {
            std::printf("zv_soak: frame %ld: %s, highest stage %d, %zu findings\n", frame, screen.c_str(),
                        coverage.highestStage, findings.lines.size());
            std::fflush(stdout);
        }

        if (Running == 0) {
            // The title's quit or Escape: the program would end here. Start
            // it again as a new process would, over the same state files.
            ShutDownGame();
            coverage.restarts++;
            if (!StartSoakGame()) {
                findings.Add("the game did not start again after a quit", frame, screen);
                break;
            }
            HeadlessSkipDrawing(options.quietDrawing);
        }
    }
    const long framesRun = std::min(frame - 1, options.frames);
    ShutDownGame();
#if defined(ZV_SOAK_SANITIZED)
    // The same check runs again as the process ends; here it is a finding.
    if (__lsan_do_recoverable_leak_check() != 0) {
        findings.Add("memory leaked (LeakSanitizer's report above)", framesRun, "after the game shut down");
    }
#endif
    PrintSummary(options, findings, coverage, driver, framesRun);
    return findings.lines.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options options = ReadOptions(argc, argv);
    CurrentSeed = options.seed;
    void* shared = mmap(nullptr, sizeof(RunPosition), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::fprintf(stderr, "zv_soak: no shared memory for the run's position\n");
        return 2;
    }
    Position = new (shared) RunPosition();
    const fs::path assets = fs::absolute(options.assets);
    if (!fs::exists(assets / "image")) {
        std::fprintf(stderr, "zv_soak: no generated assets in %s\n", assets.c_str());
        return 2;
    }
    // Made and removed here, so that a run that crashes leaves nothing.
    GameFolder folder(assets);
    if (!folder.ok()) {
        std::fprintf(stderr, "zv_soak: cannot make a game folder\n");
        return 2;
    }
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        std::fprintf(stderr, "zv_soak: cannot start the run\n");
        return 2;
    }
    if (child == 0) {
        const int result = RunSoak(options);
        std::fflush(stdout);
        Position->result = result;
        Position->finished = 1;
        // A leak is reported after this, as the run's process ends.
        return result;
    }

    RunChild = child;
    signal(SIGTERM, ForwardStopRequest);
    signal(SIGINT, ForwardStopRequest);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    const bool exited = WIFEXITED(status);
    const int code = exited ? WEXITSTATUS(status) : -1;
    const RunPosition& at = *Position;
    if (at.finished == 0) {
        std::printf("zv_soak: CRASH seed=%u frame=%ld stage=%d focus-kind=%d: the run ended %s %d (report above)\n",
                    options.seed, at.frame, at.stage, at.focusKind, exited ? "with exit status" : "by signal",
                    exited ? code : WTERMSIG(status));
        std::printf("zv_soak: replay with --seed %u --frames %ld\n", options.seed, at.frame);
        return 3;
    }
    // The sanitizers end a process with trouble at its exit (a leak) by an
    // exit status of their own, 1 by default.
    if (!exited || code != at.result) {
        std::printf("zv_soak: LEAK or trouble as the run's process ended, seed=%u frames=%ld: %s %d (report "
                    "above)\n",
                    options.seed, at.frame, exited ? "exit status" : "signal", exited ? code : WTERMSIG(status));
        return 3;
    }
    return code;
}
