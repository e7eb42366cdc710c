// The stage timelines data\data01.dat to data\data18.dat: one entry per
// frame of a stage, played by the stage controllers.
#pragma once

struct TimelineEntry {
    int code;   // event code, 0 = nothing this frame
    int x;      // pixels, as the stage's event handler reads them
    int y;
};

constexpr int TimelineLength = 5000;
constexpr int TimelineFileBytes = TimelineLength * static_cast<int>(sizeof(TimelineEntry));

extern TimelineEntry StageTimeline[TimelineLength];

// Fills StageTimeline from the stage's file (stage 1 and any number outside
// 2-18 read data01). A missing file zeroes the whole timeline; a short one
// fills only its leading entries; bytes past 60000 are ignored.
int LoadStageTimeline(int stage);

// The developer build's own copies in the working folder, data01.dat to
// data18.dat (the same choice of number), read and written with plain file
// calls so that a timeline the editor saved is the one a stage plays.
// 0 when the file was read; -1 when it is missing, with the whole timeline
// emptied as for a missing stage file. A short file fills its leading
// entries and empties the rest.
int LoadStageTimelineLocal(int stage);
// 0, or 99 when the file cannot be written (the old file stays as it was).
int SaveStageTimelineLocal(int stage);
