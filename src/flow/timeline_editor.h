// The developer build's stage timeline editor (kind 998): it plays the
// chosen stage's timeline round and round while its entries are edited, and
// reads and writes the working folder's copy of the stage file.
#pragma once

// The editor's words.
//   posX     code to place, 0-100
//   posY     menu row, 0-4
//   phase    mode (TimelineEditorMode)
//   anchorX  x to place, -640..1279
//   anchorY  y to place, -480..959
//   anchorZ  edit cursor, 0-4999
//   timer    the stage whose timeline the editor holds, 0 before the first load
//   countdown  stage 13: the item or gate its relative entries are placed from
namespace TimelineEditorMode {
constexpr int Menu = 0;
constexpr int EntryList = 1;
constexpr int Position = 2;
}

namespace TimelineEditorRow {
constexpr int Stage = 0;
constexpr int Save = 1;
constexpr int Load = 2;
constexpr int Code = 3;
constexpr int Exit = 4;
}

// Stages whose timelines a controller plays; the final stage has none.
constexpr int TimelineEditorFirstStage = 1;
constexpr int TimelineEditorLastStage = 17;
constexpr int TimelineEditorMaxCode = 100;
constexpr int TimelineEditorMinX = -640;
constexpr int TimelineEditorMaxX = 1279;
constexpr int TimelineEditorMinY = -480;
constexpr int TimelineEditorMaxY = 959;
constexpr int TimelineEditorHomeX = 320;
constexpr int TimelineEditorHomeY = 240;

// -1 while the editor does not hold the focus and in the frame it closes.
int UpdateTimelineEditor(int slot);
int PaintTimelineEditor(int slot);

// Playback from entry 0 on an empty field: every collidable object but the
// editor is freed, and the boss lists and scene words left by whatever ran
// before are forgotten.
void RestartTimelinePlayback(int editorSlot);
