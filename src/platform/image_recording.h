// Lets the asset generator see what the loaders ask for: while a recorder is
// set, LoadImageFile and CutImage ask it for the handle they return instead
// of reading a file or cutting one.
#pragma once

struct ImageRecorder {
    int (*load)(const char* path);
    int (*cut)(int x, int y, int w, int h, int source);
};

// nullptr switches recording off.
void SetImageRecorder(const ImageRecorder* recorder);
