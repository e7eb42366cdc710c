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
    int depth;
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
