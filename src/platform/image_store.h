// Inside the platform layer only: how the renderer and the font reach the
// pixels behind an image handle without copying or allocating.
#pragma once

#include <cstdint>

struct ImagePixels {
    const uint32_t* pixels = nullptr;   // top-left pixel of the image, 0x00RRGGBB
    int width = 0;
    int height = 0;
    int pitch = 0;                      // in pixels; a cut shares its source's pitch
};

// Fills *out and returns true for a live handle; false (out untouched) for
// 0, -1, deleted or stale handles.
bool LookupImage(int handle, ImagePixels* out);
