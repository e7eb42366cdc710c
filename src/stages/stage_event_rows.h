// The rows in which the handlers of stages 2 to 5 list their plain events:
// a kind, how many, where each member goes, its script start and the words
// it gets beyond its spawn defaults.
#pragma once

#include <cstdint>

#include "objects/game_object.h"
#include "stages/stage_events.h"

enum class EventSpot : std::uint8_t {
    EventX,          // (event point x, 0): ground kinds stand on the ground line, posts keep y 0
    EventPoint,      // the event point
    TimelinePoint,   // the event point without the drift
    TimelineScreen,  // the timeline point taken as a screen point, seen at the row's depth
    Fixed,           // the row's places as world points
    Screen,          // the row's places as screen points, seen at the row's depth
};

struct EventPlace {
    int x;
    int y;
};

// A group shares its one place; a formation lists one place per member.
struct EventPlaces {
    int count;
    EventPlace at[4];
};

struct WordWrite {
    int GameObject::*word;  // nullptr: no further writes
    int value;
};

inline constexpr int NoScript = -1;
inline constexpr int MaxRowWrites = 4;

struct EventRow {
    int code;
    int kind;
    int count;
    EventSpot spot;
    EventPlaces places;  // Fixed and Screen only
    DepthTerm depth;
    int pattern;         // NoScript: the spawn defaults' script words stay
    int firstStep;
    int stepPerMember;   // formations: member i starts firstStep + i x this
    int stagger;         // member i leaves stagger x i updates after the first
    WordWrite writes[MaxRowWrites];  // written right after the member's spawn
};

// The row of code among rows, or nullptr.
template <int N>
const EventRow* FindEventRow(const EventRow (&rows)[N], int code)
{
    for (const EventRow& row : rows) {
        if (row.code == code) {
            return &row;
        }
    }
    return nullptr;
}

// Spawns the row's members in order, stopping at the first that finds no
// room. Always -1: no row cues a boss.
int RunEventRow(const EventRow& row, const StageEventPoint& point);

// Three posts across the event point: the first at its x, the second 1280
// left of the first and the third 2560 right of the second, each x read back
// from the post before.
int SpawnPostRow(const StageEventPoint& point);
// The same with the second post step left of the first and the third step x 2
// right of the second.
int SpawnSpacedPostRow(const StageEventPoint& point, int step);

// A flier at each of the screen's four corners, (400, 800), (400, 1600),
// (2160, 1600) and (2160, 800) seen at the spawn depth, each from its own
// step; stops at the first that finds no room (or no room for its effect).
struct CornerSquad {
    int kind;
    int pattern;
    int steps[4];
    int fireTimer;   // 0: the spawn default stays
    int shotKind;    // -1: the kind's own shot
    bool linked;     // each trails its linked effect
};

int SpawnCornerSquad(const CornerSquad& squad);

// Three armoured fliers from one point below the centre, 30 steps apart, each
// trailing its linked effect; shots ping off them.
int SpawnGlowingTrio();

// A boss at the screen's centre 80 in front of the spawn depth, running
// pattern from step 0, the fight's holders forgotten, with its spinning
// effect behind it when that finds room; the boss's slot, or -1 with
// BossList[0][0] = -1 when the boss finds none.
int SpawnSpinningBoss(int kind, int pattern);

// The animation that rides on a boss at the anchor offsets; its slot or -1.
int SpawnRidingAnimation(int boss, int anchorX, int anchorY, int anchorZ);
