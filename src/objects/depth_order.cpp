/*
 * Keeps the frame's depth keys in a fixed array filled by AppendDepthKey; clearing resets only the
 * count.
 */
#include "objects/depth_order.h"

DepthKey DepthOrderList[DepthOrderCapacity];
int DepthOrderCount = 0;
int HitFreezeState = 0;
int TimeStopFlag = 0;

void ClearDepthOrderList()
{
    DepthOrderCount = 0;
}

void AppendDepthKey(int depth, int slot)
{
    if (DepthOrderCount < DepthOrderCapacity) {
        DepthOrderList[DepthOrderCount++] = MakeDepthKey(depth, slot);
    }
}
