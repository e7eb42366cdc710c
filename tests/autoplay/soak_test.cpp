// Short soaks: the soak program plays the whole game from the logo on random
// input for a few minutes of game time and finds nothing wrong; and each of
// its detectors reports a planted fault with the seed and frame that replay it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>

namespace {

struct SoakOutcome {
    bool exited = false;   // false: ended by a signal
    int status = -1;       // the exit status when it exited
    std::string output;    // standard output and error together
};

SoakOutcome RunSoak(const std::string& arguments)
{
    SoakOutcome outcome;
    const std::string command = std::string(ZV_SOAK_PROGRAM) + " " + arguments + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return outcome;
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        outcome.output.append(buffer, n);
    }
    const int status = pclose(pipe);
    outcome.exited = WIFEXITED(status);
    outcome.status = outcome.exited ? WEXITSTATUS(status) : -1;
    return outcome;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class ShortSoakTest : public ::testing::TestWithParam<int> {};

TEST_P(ShortSoakTest, PlaysFromTheLogoWithoutAFinding)
{
    // The first seed draws every frame; the others play the same game
    // without pictures, several times quicker in the sanitized build.
    const int seed = GetParam();
    const std::string drawing = seed == 1 ? "" : " --quiet-drawing";
    const SoakOutcome run =
        RunSoak("--seed " + std::to_string(seed) + " --frames 6000 --watchdog 0 --progress 0" + drawing);
    EXPECT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Contains(run.output, "zv_soak: 0 findings")) << run.output;
    EXPECT_FALSE(Contains(run.output, "FINDING")) << run.output;
    EXPECT_TRUE(Contains(run.output, "seed " + std::to_string(seed) + ": 6000 frames")) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShortSoakTest, ::testing::Values(1, 2, 3));

TEST(SoakTest, ReachesAStageAndTheMenusWithinAShortRun)
{
    const SoakOutcome run = RunSoak("--seed 4 --frames 6000 --watchdog 0 --progress 0 --quiet-drawing");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::size_t stages = run.output.find("stages entered (* = boss phase reached): ");
    ASSERT_NE(stages, std::string::npos) << run.output;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(run.output[stages + 41]))) << run.output;
    EXPECT_TRUE(Contains(run.output, "title ")) << run.output;
}

// The soak opens every stage, and its stage select walks to a stage of the
// seed's choice: seed 7 starts stage 12 at once. With the stages locked, as
// for a new player, the same walk is refused and only stage 1 is played.
TEST(SoakTest, StartsTheStageSelectsAimUnlessTheStagesAreLocked)
{
    struct Case {
        const char* extra;
        const char* stages;   // the summary's list of stages entered
    };
    const Case cases[] = {
        {"", "stages entered (* = boss phase reached): 12\n"},
        {" --locked-stages", "stages entered (* = boss phase reached): 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        const SoakOutcome run =
            RunSoak(std::string("--seed 7 --frames 1200 --watchdog 0 --progress 0 --quiet-drawing") + c.extra);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(Contains(run.output, c.stages)) << run.output;
    }
}

struct PlantedFault {
    const char* arguments;
    bool endsInCrash;
    const char* report;   // the line naming the seed and the frame
    const char* what;
};

void PrintTo(const PlantedFault& fault, std::ostream* out) { *out << fault.arguments; }

class SoakDetectorTest : public ::testing::TestWithParam<PlantedFault> {};

TEST_P(SoakDetectorTest, ReportsThePlantedFaultWithItsSeedAndFrame)
{
    const PlantedFault& fault = GetParam();
    const SoakOutcome run = RunSoak(std::string("--seed 7 --frames 400 --watchdog 0 --progress 0 ") + fault.arguments);
    EXPECT_TRUE(Contains(run.output, fault.report)) << run.output;
    EXPECT_TRUE(Contains(run.output, fault.what)) << run.output;
    if (fault.endsInCrash) {
        EXPECT_FALSE(run.exited && run.status == 0) << run.output;
        EXPECT_TRUE(Contains(run.output, "replay with --seed 7 --frames 250")) << run.output;
    } else {
        EXPECT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(Contains(run.output, "seed 7: 400 frames")) << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SoakDetectorTest,
    ::testing::Values(
        PlantedFault{"--fault alloc:250", false, "FINDING seed=7 frame=250 ", "a main-loop pass allocates: 1 "},
        // Behind eight file reads in the same pass, whose allocations
        // (the C library's, through the sanitizer's fread) are no finding.
        PlantedFault{"--fault latealloc:250", false, "zv_soak: 1 findings",
                     "bytes, first at (anonymous namespace)::PlantLateAllocation < "},
        // Frozen from frame 250 on: the 100th frame alike is 349. The logo
        // outlasts 100 frames too, a place the small limit reports as well.
        PlantedFault{"--fault freeze:250 --stuck-frames 100", false, "FINDING seed=7 frame=349 ",
                     "the world has not changed for 100 frames"},
        PlantedFault{"--fault crash:250", true, "CRASH", "seed=7 frame=250 "}),
    [](const ::testing::TestParamInfo<PlantedFault>& info) {
        return std::string(info.param.arguments).substr(8, 5);
    });

// The tests' own code is built without the sanitizers; the soak they run
// has them when the build does.
TEST(SoakTest, ReportsALeakedBlockInTheSanitizedBuild)
{
#if !defined(ZV_SANITIZED_BUILD)
    GTEST_SKIP() << "no LeakSanitizer in this build";
#endif
    const SoakOutcome run = RunSoak("--seed 7 --frames 400 --watchdog 0 --progress 0 --fault leak:250");
    EXPECT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, "FINDING seed=7 frame=400 [after the game shut down] memory leaked")) << run.output;
}

}  // namespace
