// Timeline events: the dispatcher that hands a timeline entry {code, x, y}
// to the running stage's handler, the handlers, and the frame the ordinary
// stage handlers share. A handler answers the slot of the object that ends
// the timeline phase (as a rule the boss), or -1.
#pragma once

#include "framework/geometry.h"
#include "objects/game_object.h"

// By StageNumber; depth is read by stage 13's handler only. Stages 18 and 98
// have no events (-1); a number without a handler plays stage 1's.
int DispatchStageEvent(int code, int x, int y, int depth);

int HandleStage1Event(int code, int x, int y);
int HandleStage2Event(int code, int x, int y);
int HandleStage3Event(int code, int x, int y);
int HandleStage4Event(int code, int x, int y);
int HandleStage5Event(int code, int x, int y);
int HandleStage6Event(int code, int x, int y);
int HandleStage7Event(int code, int x, int y);
int HandleStage8Event(int code, int x, int y);
int HandleStage9Event(int code, int x, int y);
int HandleStage10Event(int code, int x, int y);
int HandleStage11Event(int code, int x, int y);
int HandleStage12Event(int code, int x, int y);
int HandleStage13Event(int code, int x, int y, int depth);
int HandleStage14Event(int code, int x, int y);
int HandleStage15Event(int code, int x, int y);
int HandleStage16Event(int code, int x, int y);
int HandleStage17Event(int code, int x, int y);
int HandleStaffRollEvent(int code);

// Where an event's objects go, in fine units. The timeline's x and y are
// pixels of its own frame: x 320 is the screen's centre line, y 360 the
// ground line.
struct StageEventPoint {
    int drift;      // how far the ground carries an object sideways on its way in, negated
    int timelineX;  // 8x - 1280
    int timelineY;  // 8y - 960
    int eventX;     // timelineX + drift: a ground object placed here meets the player plane at timelineX
    int eventY;     // timelineY: the drift is sideways only
};

// The opening of every ordinary handler. False while the world does not move
// forward: the drift cannot be formed, and the event is dropped whole.
bool OpenStageEvent(int x, int y, StageEventPoint* point);
// -8 x trunc((SpawnDepth - ViewDepth) x lateralSpeed / forwardSpeed), every
// step kept to 32 bits; forwardSpeed must not be 0.
int StageEventDrift(int lateralSpeed, int forwardSpeed);

// Points just outside the screen at SpawnDepth (stages 1 and 2 use them),
// as marks that event rows hold in place of a coordinate. They follow the
// depth constants, so a row's coordinate passes through
// ResolveStageEventEdge, which leaves any other number as it is.
enum StageEventEdge : int {
    StageEventRightEdge = -2147483647 - 1,  // trunc(1280 / ViewDepth) x SpawnDepth + 2080
    StageEventLeftEdgeStage1,               // 480 - trunc(1280 / ViewDepth) x SpawnDepth
    StageEventLeftEdgeStage2,               // -(trunc(1280 / ViewDepth) x SpawnDepth) - 320
    StageEventTopEdge,                      // 1920 - trunc(720 / ViewDepth) x SpawnDepth
};
int ResolveStageEventEdge(int coordinate);
inline constexpr int StageGroundLineY = 1920;

// SpawnObject for the handlers: -1 when no object of that kind came to be.
int SpawnStageObject(int kind, int x, int y, int z);
// The object runs pattern from firstStep at its stepTimer-th update.
void StartObjectScript(GameObject& object, int pattern, int firstStep, int stepTimer);
// count members at one point, all on one script start, member i leaving
// stagger x i updates after the first. Stops at the first spawn that fails;
// the number of members spawned.
int SpawnStageGroup(int kind, int count, int x, int y, int z, int pattern, int firstStep, int stagger);
// A pulsing attachment spawned at the parent's spawn numbers (x, y, z) that
// follows the parent while its slot holds the same kind: its slot or -1
// (also when the parent is not there).
int SpawnLinkedEffect(int parentSlot, int x, int y, int z);
// A boss's entrance: the fight's dimming and portrait holders start empty.
void ForgetBossFightHolders();
