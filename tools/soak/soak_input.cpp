#include "soak/soak_input.h"

#include <algorithm>

#include "flow/flow_globals.h"
#include "framework/input.h"
#include "framework/key_codes.h"
#include "framework/settings.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"

namespace {

// The menus read the pad's own bits.
namespace MenuBit {
constexpr int Down = 0x1;
constexpr int Left = 0x2;
constexpr int Right = 0x4;
constexpr int Up = 0x8;
constexpr int Confirm = 0x10;
constexpr int Cancel = 0x20;
constexpr int AllButtons = 0x1FFF;
}

constexpr int PauseSlot = 8;   // KeyConfig word of the pause button

constexpr int GameKeys[] = {KeyZ, KeyX, KeyC, KeyA, KeyS, KeyD, KeyQ, KeyW, KeySpace,
                            KeyUp, KeyDown, KeyLeft, KeyRight,
                            KeyNumpad2, KeyNumpad4, KeyNumpad6, KeyNumpad8, KeyF4};
constexpr int SystemKeys[] = {KeyF1, KeyF2, KeyF5, KeyF6, KeyF7, KeyF8, KeyF11, KeyF4};

// The title's directions as its history records them, and its commands
// (oldest press first): the replay menu's and the sound test's.
constexpr int TitleU = MenuBit::Up;
constexpr int TitleD = MenuBit::Down;
constexpr int TitleL = MenuBit::Left;
constexpr int TitleR = MenuBit::Right;
constexpr int ReplayMenuCommand[] = {TitleR, TitleR, TitleU, TitleU, TitleL, TitleL, TitleR, TitleU, TitleL,
                                     TitleR, TitleR, TitleU, TitleU, TitleL, TitleL, TitleR, TitleU, TitleL};
constexpr int SoundTestCommand[] = {TitleR, TitleL, TitleD, TitleU};

namespace TitleAim {
constexpr int ReplayMenu = 10;
constexpr int SoundTest = 11;
constexpr int WaitForDemo = 12;
}

// Chances out of 100 of the title's aims: mostly into a stage.
struct AimChance {
    int aim;
    int percent;
};
constexpr AimChance TitleAims[] = {
    {0, 42},                       // new game
    {1, 22},                       // stage select
    {2, 6},                        // time records
    {3, 12},                       // options
    {4, 1},                        // quit: the soak starts the game again
    {TitleAim::ReplayMenu, 7},
    {TitleAim::SoundTest, 6},
    {TitleAim::WaitForDemo, 4},
};

int FocusKindNow()
{
    const GameObject* focus = LiveObject(FocusObject);
    return focus != nullptr ? focus->kind : 0;
}

HeadlessInput Entry(int padBits)
{
    HeadlessInput in;
    in.padButtons = padBits;
    return in;
}

void StartTap(SoakDriver& d, int bits, int key)
{
    d.tapBits = bits;
    d.tapKey = key;
    d.holdFrames = d.random.OneIn(12) ? d.random.Between(20, 90) : d.random.Between(1, 4);
    d.gapFrames = d.random.Between(1, 12);
}

// Pad bits or a key for one press on a front-end screen; heading out, the
// way back (cancel) and the way on (confirm) come first.
void ChooseMenuTap(SoakDriver& d, bool headingOut)
{
    static constexpr int Directions[] = {MenuBit::Down, MenuBit::Left, MenuBit::Right, MenuBit::Up};
    const int roll = d.random.Below(100);
    int bits = 0;
    int key = 0;
    if (d.focusKind == ObjectKind::ContinuePrompt && d.refuseContinue) {
        // Game over and the name entry come after a refusal.
        bits = roll < 80 ? MenuBit::Cancel : 0;
    } else if (headingOut) {
        bits = roll < 55 ? MenuBit::Cancel : roll < 85 ? MenuBit::Confirm : Directions[d.random.Below(4)];
    } else if (roll < 50) {
        bits = Directions[d.random.Below(4)];
    } else if (roll < 72) {
        bits = MenuBit::Confirm;
    } else if (roll < 80) {
        bits = MenuBit::Cancel;
    } else if (roll < 88) {
        bits = RemapButtons(1, GameButton::Shot);   // the assigned shot, as the name entry reads it
    } else if (roll < 94) {
        key = GameKeys[d.random.Below(static_cast<int>(std::size(GameKeys)))];
    } else {
        bits = static_cast<int>(d.random.Next() & MenuBit::AllButtons) & ~0x1000;
    }
    StartTap(d, bits, key);
}

void ChooseTitleAim(SoakDriver& d)
{
    int roll = d.random.Below(100);
    for (const AimChance& chance : TitleAims) {
        if (roll < chance.percent) {
            d.titleAim = chance.aim;
            break;
        }
        roll -= chance.percent;
    }
    d.commandStep = 0;
}

// The title: open its menu, then walk the cursor to the aim and choose it,
// or enter a command.
void TitleTap(SoakDriver& d, const GameObject& title)
{
    if (d.titleAim == TitleAim::WaitForDemo) {
        StartTap(d, 0, 0);
        d.holdFrames = 0;
        d.gapFrames = 60;
        return;
    }
    if (title.phase == 0) {
        StartTap(d, d.random.OneIn(2) ? RemapButtons(1, GameButton::Shot) : MenuBit::Confirm, 0);
        return;
    }
    if (d.titleAim == TitleAim::ReplayMenu || d.titleAim == TitleAim::SoundTest) {
        const int* presses = d.titleAim == TitleAim::ReplayMenu ? ReplayMenuCommand : SoundTestCommand;
        const int count = d.titleAim == TitleAim::ReplayMenu ? static_cast<int>(std::size(ReplayMenuCommand))
                                                               : static_cast<int>(std::size(SoundTestCommand));
        if (d.commandStep >= count) {
            d.commandStep = 0;   // did not open: try again
        }
        StartTap(d, presses[d.commandStep++], 0);
        d.holdFrames = 2;
        d.gapFrames = 2;
        return;
    }
    if (title.state == d.titleAim) {
        StartTap(d, d.random.OneIn(3) ? MenuBit::Cancel : MenuBit::Confirm, 0);
        return;
    }
    StartTap(d, title.state < d.titleAim ? MenuBit::Down : MenuBit::Up, 0);
    d.holdFrames = 2;
    d.gapFrames = d.random.Between(2, 6);
}

// The stage select: walk the cursor to the aimed stage and start it (the
// soak opens every stage; a locked one is refused).
constexpr int StageSelectRows = 18;

void StageSelectTap(SoakDriver& d, const GameObject& screen)
{
    if (screen.posY == d.stageAim) {
        StartTap(d, d.random.OneIn(8) ? MenuBit::Cancel : MenuBit::Confirm, 0);
        return;
    }
    StartTap(d, screen.posY < d.stageAim ? MenuBit::Down : MenuBit::Up, 0);
    d.holdFrames = 2;
    d.gapFrames = d.random.Between(2, 6);
}

int FrontEndInput(SoakDriver& d, int* key)
{
    *key = 0;
    if (d.holdFrames > 0) {
        d.holdFrames--;
        *key = d.tapKey;
        return d.tapBits;
    }
    if (d.gapFrames > 0) {
        d.gapFrames--;
        return 0;
    }
    const GameObject* focus = LiveObject(FocusObject);
    if (focus != nullptr && focus->kind == ObjectKind::TitleScreen && d.framesOnScreen < d.screenPatience) {
        TitleTap(d, *focus);
    } else if (focus != nullptr && focus->kind == ObjectKind::StageSelect && d.framesOnScreen < d.screenPatience) {
        StageSelectTap(d, *focus);
    } else {
        ChooseMenuTap(d, d.framesOnScreen >= d.screenPatience);
    }
    *key = d.tapKey;
    if (d.holdFrames > 0) {
        d.holdFrames--;
    }
    return d.tapBits;
}

void ChooseStagePhase(SoakDriver& d)
{
    const int roll = d.random.Below(100);
    if (roll < 72) {
        d.phase = StagePhase::Autoplay;
        d.phaseFrames = d.random.Between(600, 7200);
        d.refillLives = d.random.OneIn(2);
        d.tally.refilledPhases += d.refillLives ? 1 : 0;
        d.policy = MakeAutoplayPolicy(static_cast<std::uint32_t>(d.random.Next()));
    } else if (roll < 86) {
        d.phase = StagePhase::Chaos;
        d.phaseFrames = d.random.Between(60, 900);
        d.chaosHold = 0;
    } else if (roll < 94) {
        d.phase = StagePhase::Idle;
        d.phaseFrames = d.random.Between(30, 600);
    } else {
        d.phase = StagePhase::LastLife;
        d.phaseFrames = d.random.Between(600, 3000);
        d.tally.lastLifePhases++;
        if (PlayerState.lives > 0) {
            PlayerState.lives = 0;
        }
    }
}

int StageInput(SoakDriver& d, HeadlessInput* in)
{
    if (--d.phaseFrames <= 0) {
        ChooseStagePhase(d);
    }
    switch (d.phase) {
    case StagePhase::Autoplay:
        if (d.refillLives) {
            RefillAutoplayLives();
        }
        return RemapButtons(1, NextAutoplayInput(d.policy));
    case StagePhase::Chaos:
        if (--d.chaosHold <= 0) {
            d.chaosHold = d.random.Between(1, 20);
            d.chaosBits = 0;
            for (int bit = 0; bit < 12; bit++) {
                if (d.random.OneIn(4)) {
                    d.chaosBits |= 1 << bit;
                }
            }
            d.chaosStickX = d.random.OneIn(3) ? d.random.Between(-1000, 1000) : 0;
            d.chaosStickY = d.random.OneIn(3) ? d.random.Between(-1000, 1000) : 0;
            d.chaosKeys.clear();
            if (d.random.OneIn(3)) {
                const int keys = d.random.Between(1, 3);
                for (int k = 0; k < keys; k++) {
                    d.chaosKeys.push_back(GameKeys[d.random.Below(static_cast<int>(std::size(GameKeys)) - 1)]);
                }
            }
        }
        in->stickX = d.chaosStickX;
        in->stickY = d.chaosStickY;
        in->keys = d.chaosKeys;
        return d.chaosBits;
    case StagePhase::Idle:
    case StagePhase::LastLife:
        return 0;
    }
    return 0;
}

// The pause: pressed in this frame, then the system frames it runs read the
// entries after it, until the pause button comes again.
void AppendPause(SoakDriver& d, int pause)
{
    const int frames = d.random.OneIn(8) ? d.random.Between(300, 3000) : d.random.Between(1, 240);
    d.script.push_back(Entry(0));
    for (int k = 0; k < frames; k++) {
        HeadlessInput in;
        if (d.random.OneIn(40)) {
            in.keys.push_back(SystemKeys[d.random.Below(static_cast<int>(std::size(SystemKeys)) - 1)]);
        } else if (d.random.OneIn(20)) {
            in.padButtons = static_cast<int>(d.random.Next() & MenuBit::AllButtons) & ~pause;
        }
        d.script.push_back(in);
        if (d.random.OneIn(6000)) {
            d.script.back().keys.push_back(KeyF12);
            d.tally.softResets++;
            return;
        }
    }
    d.script.push_back(Entry(pause));
    d.script.push_back(Entry(pause));
}

}  // namespace

std::uint64_t SoakRandom::Next()
{
    // splitmix64
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SoakRandom::Below(int n)
{
    return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n));
}

bool IsFrontEndKind(int kind)
{
    switch (kind) {
    case 0:
    case ObjectKind::LogoScene:
    case ObjectKind::TitleScreen:
    case ObjectKind::OptionsScreen:
    case ObjectKind::ContinuePrompt:
    case ObjectKind::GameOver:
    case ObjectKind::RankingDisplay:
    case ObjectKind::NameEntry:
    case ObjectKind::TimeRecordScreen:
    case ObjectKind::SoundTest:
    case ObjectKind::ReplayMenu:
    case ObjectKind::StageSelect:
        return true;
    default:
        return false;
    }
}

void StartSoakDriver(SoakDriver& driver, std::uint32_t seed)
{
    driver = SoakDriver();
    driver.random.state = 0x50A4000000000000ull ^ seed;
    driver.policy = MakeAutoplayPolicy(seed);
    driver.script.reserve(4096);
}

void FeedSoakInput(SoakDriver& d)
{
    const int kind = FocusKindNow();
    if (kind != d.focusKind) {
        d.focusKind = kind;
        d.framesOnScreen = 0;
        d.screenPatience = d.random.OneIn(10) ? d.random.Between(3000, 12000) : d.random.Between(300, 2400);
        d.holdFrames = 0;
        d.gapFrames = d.random.Between(0, 30);
        ChooseTitleAim(d);
        d.stageAim = d.random.Below(StageSelectRows);
        d.refuseContinue = d.random.OneIn(2);
    }
    d.framesOnScreen++;

    HeadlessInput in;
    const bool frontEnd = IsFrontEndKind(kind);
    // A playback (a demo, a loaded replay) plays under a front-end kind's
    // replay menu or in a stage; either way the input below may end it.
    if (frontEnd) {
        int key = 0;
        in.padButtons = FrontEndInput(d, &key);
        if (key != 0) {
            in.keys.push_back(key);
        }
        // A screen that never lets go: the soft reset takes the game back.
        if (d.framesOnScreen > 4 * d.screenPatience + 6000 && d.random.OneIn(600)) {
            in.keys.push_back(KeyF12);
            d.tally.softResets++;
        }
    } else {
        in.padButtons = StageInput(d, &in);
        if (d.random.OneIn(40000)) {
            in.keys.push_back(KeyF12);
            d.tally.softResets++;
        }
    }
    if (d.random.OneIn(1500)) {
        const int roll = d.random.Below(static_cast<int>(std::size(SystemKeys)) + 1);
        if (roll == static_cast<int>(std::size(SystemKeys))) {
            in.keys.push_back(KeyLeftAlt);
            in.keys.push_back(KeyEnter);
        } else {
            in.keys.push_back(SystemKeys[roll]);
        }
        d.tally.systemKeys++;
    }
    if (d.random.OneIn(300000)) {
        in.keys.push_back(KeyEscape);
        d.tally.quitKeys++;
    }

    const int pause = KeyConfig[PauseSlot] & MenuBit::AllButtons;
    const bool pausing = !frontEnd && pause != 0 && d.random.OneIn(2400);
    if (pausing) {
        in.padButtons |= pause;
        d.tally.pauses++;
    }

    // The frame reads its input twice over (the frame's read and the
    // pause button's); the loops inside a frame read on.
    d.script.clear();
    d.script.push_back(in);
    d.script.push_back(in);
    if (pausing) {
        AppendPause(d, pause);
    } else if (frontEnd && in.padButtons != 0 && d.random.OneIn(60)) {
        // Keys kept down through a wait for released keys, long enough at
        // times for the stuck-key warning.
        const int held = d.random.OneIn(4) ? d.random.Between(200, 900) : d.random.Between(1, 60);
        for (int k = 0; k < held; k++) {
            d.script.push_back(in);
        }
    }
    // Whatever a frame reads beyond: released keys, then the pause button
    // now and again, so that no pause opened by a reassigned button waits
    // past the end of the script.
    for (int k = 0; k < 4; k++) {
        d.script.push_back(Entry(0));
    }
    for (int k = 0; k < 40; k++) {
        d.script.push_back(Entry(pause));
        d.script.push_back(Entry(0));
    }
    HeadlessSetInputScript(d.script);
}
