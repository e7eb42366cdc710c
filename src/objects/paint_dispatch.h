// Painting every live object once a frame.
#pragma once

int PaintObjects();

// The kind's painter (defined with the other switches on the kind).
void PaintObjectOfKind(int slot, int kind);
