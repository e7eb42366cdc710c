// The constants of every stage's controller routine.
#include "framework/sound.h"
#include "stages/stage_controller.h"

namespace {
// Both are -1. None marks an absent boss theme or ceiling entry, and Bonus marks a stage that
// plays no stage theme.
constexpr int None = -1;
constexpr int Bonus = -1;
// The intro length of every stage after the first; stage 1's row has 0.
constexpr int Intro = 60;
// The start voice every stage shares except stage 1, which plays its welcome voice instead.
constexpr int Voice = SoundId::VoiceStageStart;
}  // namespace

// One row per stage, indexed by stage - 1, whose last column names the stage that follows, running
// from 2 to 18. Rows 6 and 13 carry Bonus with no boss theme, matching the stages IsBonusStage
// picks. Only stage 1 has H 1800 and S 3600, half the values of every other row.
const StageConstants StageConstantTable[StageConstantCount] = {
    // floor             ceiling           theme  boss theme                  H     S   intro  ceilings  next
    {{100, 170, 100}, {100, 170, 100}, 0, MusicId::Stage1BossTheme,  1800, 3600, 0,     None, None, 2, SoundId::VoiceWelcome},
    {{50, 50, 100},   {50, 50, 100},   1, MusicId::Stage2BossTheme,  3600, 7200, Intro, None, None, 3, Voice},
    {{120, 230, 255}, {120, 230, 255}, 2, MusicId::Stage3BossTheme,  3600, 7200, Intro, None, None, 4, Voice},
    {{255, 10, 10},   {255, 10, 10},   3, MusicId::Stage4BossTheme,  3600, 7200, Intro, None, None, 5, Voice},
    {{100, 100, 100}, {150, 150, 50},  4, MusicId::Stage5BossTheme,  3600, 7200, Intro, 1,    None, 6, Voice},
    {{50, 150, 250},  {50, 150, 250},  Bonus, None,                  3600, 7200, Intro, None, None, 7, Voice},
    {{255, 255, 255}, {255, 255, 255}, 0, MusicId::Stage7BossTheme,  3600, 7200, Intro, None, None, 8, Voice},
    {{122, 134, 142}, {122, 134, 142}, 1, MusicId::Stage8BossTheme,  3600, 7200, Intro, None, None, 9, Voice},
    {{130, 200, 130}, {130, 200, 130}, 2, MusicId::Stage9BossTheme,  3600, 7200, Intro, None, None, 10, Voice},
    {{200, 140, 100}, {200, 140, 100}, 4, MusicId::Stage10BossTheme, 3600, 7200, Intro, 1,    0,    11, Voice},
    {{88, 93, 2},     {88, 93, 2},     0, MusicId::Stage11BossTheme, 3600, 7200, Intro, 0,    0,    12, Voice},
    {{200, 200, 200}, {200, 200, 200}, 1, MusicId::Stage12BossTheme, 3600, 7200, Intro, 0,    0,    13, Voice},
    {{250, 250, 150}, {250, 250, 150}, Bonus, None,                  3600, 7200, Intro, None, None, 14, Voice},
    {{255, 189, 206}, {255, 189, 206}, 2, MusicId::Stage14BossTheme, 3600, 7200, Intro, 0,    0,    15, Voice},
    {{0, 188, 236},   {0, 188, 236},   3, MusicId::Stage15BossTheme, 3600, 7200, Intro, 1,    0,    16, Voice},
    {{255, 118, 100}, {255, 188, 100}, 4, MusicId::Stage16BossTheme, 3600, 7200, Intro, None, 0,    17, Voice},
    {{106, 47, 21},   {126, 57, 31},   0, MusicId::Stage17BossTheme, 3600, 7200, Intro, None, 0,    18, Voice},
};

// A stage below 1 or above StageConstantCount, such as 0, reads stage 1's row instead of indexing
// outside the table.
const StageConstants& ConstantsOfStage(int stage)
{
    if (stage < 1 || stage > StageConstantCount) {
        stage = 1;
    }
    return StageConstantTable[stage - 1];
}
