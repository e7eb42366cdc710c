// Stage timelines as text, compiled into the 5000-entry image that
// LoadStageTimeline reads, and back. A source is a "stage N" line followed by
// one event a line, "@frame code x y": the frame absolute or "@+n", n frames
// after the event on the line before; the code by the stage's name for it or
// by number; x and y in timeline pixels. "#" starts a comment.
#pragma once

#include <string>
#include <vector>

#include "framework/stage_timeline.h"

// The frames an event may take: the last entry is left empty, since the
// controllers stop on it and would hand it over again every frame.
constexpr int TimelineLastEventFrame = TimelineLength - 2;

// The placement frame of the event handlers, in timeline pixels: x 320 is the
// screen's centre line, y 360 the ground line.
constexpr int TimelineMinX = -640;
constexpr int TimelineMaxX = 1279;
constexpr int TimelineMinY = -480;
constexpr int TimelineMaxY = 959;

struct TimelineEventName {
    int code;
    const char* name;
};

struct TimelineStageCodes {
    int stage;
    const TimelineEventName* events;
    int eventCount;
    int bossCode;  // the event whose slot cues the boss phase
    int altBossCode = 0;  // 0, or an event that may cue it in bossCode's place
};

// Source units per timeline entry. Stage 13's controller reads one entry
// per 15 units of distance travelled, so its "@" counts distance, a multiple
// of 15; in every other stage it counts frames.
int TimelineUnitsPerEntry(int stage);

// The event table of a stage, or nullptr when no stage table is known.
const TimelineStageCodes* FindTimelineStage(int stage);

// Why a code of the stage's table may not stand in its timeline, or nullptr.
const char* TimelineRefusal(int stage, int code);

// Compiles source text. A stage takes the codes of its own table only, its
// boss event exactly once, and none that would keep it from ever being clear
// (49 in stages 4 and 5), nor stage 9's boss without its first form (50). In stages 6 to 9 nothing may follow
// the last event the controller plays: the boss event, or stage 9's recall,
// which comes once after it; stage 7's two boss visits come at most once
// each, before the boss and 1000 frames apart from each other and from it.
// Stage 13 plays nothing after its goal, and an entry placed relative to the
// last item or gate (codes above 50) only once one came before it.
// Stages 10 to 12 play nothing after their boss event either; stage 10 needs
// a hopping bomb (51) before its boss (50), and stages 11 and 12 hold either
// the first form (51) or the boss alone (50), once, with the depth their
// rising groups (22, 23) take from y within 100..800. Stage 14 holds the
// same with at most one mid-stage boss (52) before them, and no ground
// object (1 to 6, 8, 9) in the 100 entries before that and no event in the
// 10 after it, while the ground gets going again; stage 15 holds its
// boss (50) once, last. Stages 16 and 17 hold their first form (51) or
// stage boss alone (50) once, last, with at most one mid-stage boss (52)
// before it, in stage 16 straight before it; neither holds 49, nor stage 17
// the backdrop (53) its first form places.
// On failure returns false with "file:line: reason"
// in error and leaves entries unspecified. lines, when given, receives the
// source line of each entry's event (0 for an empty entry).
bool CompileTimelineSource(const std::string& source, const std::string& fileName,
                           std::vector<TimelineEntry>& entries, int& stage, std::string& error,
                           std::vector<int>* lines = nullptr);

// The little-endian file image (60000 bytes).
std::vector<unsigned char> TimelineFileImage(const std::vector<TimelineEntry>& entries);

// Reads a file image; refuses any length other than 60000 bytes.
bool ReadTimelineFileImage(const std::vector<unsigned char>& bytes, std::vector<TimelineEntry>& entries,
                           std::string& error);

// Source text of a timeline: the stage line and one line per non-empty entry,
// codes by name where the stage names them.
std::string DecompileTimeline(const std::vector<TimelineEntry>& entries, int stage);

// The stage a file name stands for: "data03.dat" or "stage03.txt" (any
// folder, any case) is stage 3; 0 when the name tells none.
int TimelineStageOfFileName(const std::string& path);

// The source text of a file image, checked by compiling it again: true when
// it gives back the image byte for byte. Otherwise false with the reason in
// error: an image that cannot be read (text left empty), a stage without an
// event table, or text (still given) that the compiler refuses, located as
// "sourceName:line", or that compiles to other bytes, with the first entry
// that would differ.
bool DecompileTimelineImage(const std::vector<unsigned char>& bytes, int stage, const std::string& sourceName,
                            std::string& text, std::string& error);
