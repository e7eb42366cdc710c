// The world's scroll speeds and camera offset.
#pragma once

struct ScrollStateRecord {
    int cameraX;
    int cameraY;
    int lateralSpeed;
    int verticalSpeed;
    int forwardSpeed;
};

extern ScrollStateRecord ScrollState;
