#include "timeline_compiler/timeline_source.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

// A stage's source may write an event by its name here or by its number. A code missing from the
// table is refused as unknown. Names are matched exactly, case included.
const TimelineEventName Stage1Events[] = {
    {1, "SoftObstacleA"},
    {2, "GroundTargetB"},
    {3, "GroundTargetA"},
    {4, "Gate"},
    {5, "SoftObstacleB"},
    {10, "DartersRight"},
    {11, "DartersLeft"},
    {12, "BendersRight"},
    {13, "BendersLeft"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {16, "CornerSquad"},
    {20, "Boss"},
};

// Codes 1 to 3, 10 to 12, 14, 15 and 20 keep stage 1's names. Stage 2 has no 16, so a CornerSquad
// line in a stage 2 source is refused as unknown.
const TimelineEventName Stage2Events[] = {
    {1, "SoftObstacleA"},
    {2, "GroundTargetB"},
    {3, "GroundTargetA"},
    {4, "PostRow"},
    {5, "Post"},
    {10, "DartersRight"},
    {11, "DartersLeft"},
    {12, "BendersRight"},
    {13, "DroppersTrio"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {20, "Boss"},
};

// Stage 3's boss moves to code 50, as its StageTables row says; codes 20 and up to 49 are unknown
// here.
const TimelineEventName Stage3Events[] = {
    {1, "SoftObstacleA"},
    {2, "GroundTargetB"},
    {3, "Post"},
    {4, "PostRow"},
    {5, "ArmouredTargetA"},
    {10, "LowFlierLeft"},
    {11, "LowFlierCentre"},
    {12, "LowFlierRight"},
    {13, "DroppersTrio"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {16, "NearFlierA"},
    {17, "NearFlierB"},
    {18, "CarrierWithOrbiters"},
    {19, "FlierAtPoint"},
    {50, "Boss"},
};

const TimelineEventName Stage4Events[] = {
    {1, "CrawlerNest"},
    {2, "GroundTargetB"},
    {3, "BlinkingPost"},
    {4, "PostRow"},
    {5, "ArmouredTargetA"},
    {11, "HoppersLeft"},
    {12, "HoppersRight"},
    {13, "DroppersTrio"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {16, "NearSixA"},
    {17, "NearSixB"},
    {18, "Carrier"},
    {19, "FlierAtPoint"},
    {20, "RunnersLeft"},
    {21, "RunnersRight"},
    {22, "NearFlierA"},
    {23, "NearFlierB"},
    {49, "CornerFour"},
    {50, "Boss"},
};

// Stage 5 shares stage 4's fliers (11 to 23) and names its walls by number.
const TimelineEventName Stage5Events[] = {
    {1, "Post"},
    {2, "WideGate"},
    {3, "WideGateLow"},
    {4, "WideGateHigh"},
    {5, "Wall05"},
    {6, "Wall06"},
    {7, "Wall07"},
    {8, "Wall08"},
    {9, "Wall09"},
    {10, "Wall10"},
    {11, "HoppersLeft"},
    {12, "HoppersRight"},
    {13, "DroppersTrio"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {16, "NearSixA"},
    {17, "NearSixB"},
    {18, "Carrier"},
    {19, "FlierAtPoint"},
    {20, "RunnersLeft"},
    {21, "RunnersRight"},
    {22, "NearFlierA"},
    {23, "NearFlierB"},
    {24, "GlowingTrio"},
    {26, "NearSixC"},
    {27, "NearSixD"},
    {28, "ScreenTrio"},
    {41, "Wall41"},
    {42, "Wall42"},
    {43, "Wall43"},
    {44, "Wall44"},
    {45, "Wall45"},
    {46, "Wall46"},
    {47, "Wall47"},
    {48, "Wall48"},
    {49, "CornerFour"},
    {50, "Boss"},
    {60, "GlowingCarrier"},
    {69, "RidersOuter"},
    {70, "RidersInner"},
};

// Stage 6 places items by type: worth 100, 1000 and 10000 points.
const TimelineEventName Stage6Events[] = {
    {1, "SmallItem"},
    {2, "MiddleItem"},
    {3, "BigItem"},
    {50, "Tally"},
};

// Codes 48 and 49 are stage 7's boss visits in CueRules. Each may come at most once, before Boss,
// and at least MinVisitSpacing entries from the other visit and from the boss.
const TimelineEventName Stage7Events[] = {
    {1, "Post"},
    {2, "PostPair"},
    {3, "PostTrio"},
    {4, "PostGate"},
    {5, "PostRow"},
    {6, "Mine"},
    {7, "MineFollowingX"},
    {8, "MineFollowingY"},
    {9, "SoftObstacleA"},
    {11, "WideFlier"},
    {12, "DiversRight"},
    {13, "DroppersTrio"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {16, "NearSixA"},
    {17, "NearSixB"},
    {18, "Carrier"},
    {19, "FlierAtPoint"},
    {20, "RunnersLeft"},
    {21, "RunnersRight"},
    {22, "NearFlierA"},
    {23, "NearFlierB"},
    {24, "GlowingTrio"},
    {26, "NearSixC"},
    {27, "NearSixD"},
    {28, "ScreenTrio"},
    {30, "LowFlierLeft"},
    {31, "LowFlierCentre"},
    {32, "LowFlierRight"},
    {48, "BossVisitFar"},
    {49, "BossVisitNear"},
    {50, "Boss"},
};

// Stage 8 names its repeat spawners by their first step.
const TimelineEventName Stage8Events[] = {
    {1, "Post"},
    {2, "PostPair"},
    {3, "TargetPair"},
    {4, "TargetLine"},
    {5, "PostRow"},
    {6, "Mine"},
    {7, "MineFollowingX"},
    {8, "MineFollowingY"},
    {9, "SoftObstacleA"},
    {10, "CornerSquad"},
    {11, "WideFlier"},
    {12, "DiversRight"},
    {13, "DroppersTrio"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {16, "NearSixA"},
    {17, "NearSixB"},
    {18, "Carrier"},
    {19, "FlierAtPoint"},
    {20, "RunnersLeft"},
    {21, "RunnersRight"},
    {22, "NearFlierA"},
    {23, "NearFlierB"},
    {24, "GlowingTrio"},
    {26, "NearSixC"},
    {27, "NearSixD"},
    {28, "ScreenTrio"},
    {30, "LowFlierLeft"},
    {31, "LowFlierCentre"},
    {32, "LowFlierRight"},
    {33, "Spawner00"},
    {34, "Spawner20"},
    {35, "Spawner03"},
    {36, "Spawner23"},
    {37, "Spawner06"},
    {38, "Spawner26"},
    {39, "Spawner09"},
    {40, "Spawner29"},
    {41, "Spawner12"},
    {42, "Spawner32"},
    {43, "Spawner15"},
    {44, "Spawner35"},
    {45, "SideFlierRight"},
    {46, "SideFlierLeft"},
    {47, "CloseDiverRight"},
    {48, "CloseDiverLeft"},
    {50, "Boss"},
};

// Stage 9's fight: Boss brings the first form, Recall calls boss 8 back
// after it withdrew.
const TimelineEventName Stage9Events[] = {
    {1, "GroundTargetA"},
    {2, "Post"},
    {3, "PostPair"},
    {4, "PostCluster"},
    {5, "PostClusterLeft"},
    {6, "PostClusterRight"},
    {7, "GroundSpinner"},
    {8, "GroundTargetB"},
    {9, "SoftObstacleA"},
    {10, "CornerSquad"},
    {11, "WideFlier"},
    {12, "DiversRight"},
    {13, "DroppersTrio"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {16, "NearSixA"},
    {17, "NearSixB"},
    {18, "FlierAtPointLate"},
    {19, "FlierAtPoint"},
    {20, "RunnersLeft"},
    {21, "RunnersRight"},
    {22, "NearFlierA"},
    {23, "NearFlierB"},
    {24, "GlowingTrio"},
    {25, "HangingSpinner"},
    {26, "NearSixC"},
    {27, "NearSixD"},
    {28, "ScreenTrio"},
    {29, "Spinner"},
    {30, "LowFlierLeft"},
    {31, "LowFlierCentre"},
    {32, "LowFlierRight"},
    {33, "Spawner00"},
    {34, "Spawner20"},
    {35, "Spawner03"},
    {36, "Spawner23"},
    {37, "Spawner06"},
    {38, "Spawner26"},
    {39, "Spawner09"},
    {40, "Spawner29"},
    {41, "Spawner12"},
    {42, "Spawner32"},
    {43, "Spawner15"},
    {44, "Spawner35"},
    {45, "SideFlierRight"},
    {46, "SideFlierLeft"},
    {47, "CloseDiverRight"},
    {48, "CloseDiverLeft"},
    {50, "BossAlone"},
    {51, "Boss"},
    {60, "RedGround"},
    {62, "Recall"},
    {70, "WaitingSquadA"},
    {71, "WaitingSquadB"},
    {72, "CloseRiserA"},
    {73, "CloseRiserB"},
    {74, "CloseFlier00"},
    {75, "CloseFlier10"},
    {76, "CloseFlier20"},
    {77, "CloseFlier30"},
};

// Stage 10 shares stage 9's posts, fliers and squads. A PanelWall stands
// across the whole way: three rows of bars with panels hanging below them,
// some of which slide aside as the wall comes near (PanelWallCentre opens
// two panels of its middle row, A to D two pairs of every row). A WarpIn
// flashes in at the timeline point, the number its depth, and turns into a
// flier. HoppingBomb's slot starts the boss theme; Boss brings boss 9.
const TimelineEventName Stage10Events[] = {
    {1, "GroundTargetA"},
    {2, "Post"},
    {3, "PostPair"},
    {4, "PanelWallCentre"},
    {6, "PostClusterRight"},
    {8, "GroundTargetB"},
    {9, "SoftObstacleA"},
    {10, "CornerSquad"},
    {11, "WideFlier"},
    {12, "DiversRight"},
    {13, "DroppersTrio"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {16, "NearSixA"},
    {17, "NearSixB"},
    {18, "FlierAtPointLate"},
    {19, "FlierAtPoint"},
    {20, "RunnersLeft"},
    {21, "RunnersRight"},
    {22, "NearFlierA"},
    {23, "NearFlierB"},
    {24, "GlowingTrio"},
    {26, "NearSixC"},
    {27, "NearSixD"},
    {28, "ScreenTrio"},
    {30, "LowFlierLeft"},
    {31, "LowFlierCentre"},
    {32, "LowFlierRight"},
    {33, "WarpIn100"},
    {34, "WarpIn150"},
    {35, "WarpIn200"},
    {36, "WarpIn250"},
    {37, "WarpIn300"},
    {38, "WarpIn350"},
    {39, "WarpIn400"},
    {40, "GroundPacedFlier"},
    {45, "SideFlierRight"},
    {46, "SideFlierLeft"},
    {47, "CloseDiverRight"},
    {48, "CloseDiverLeft"},
    {50, "Boss"},
    {51, "HoppingBomb"},
    {52, "CarrierWithOrbiters"},
    {60, "PanelWallA"},
    {61, "PanelWallB"},
    {62, "PanelWallC"},
    {63, "PanelWallD"},
    {70, "WaitingSquadA"},
    {71, "WaitingSquadB"},
    {72, "CloseRiserA"},
    {73, "CloseRiserB"},
    {74, "CloseFlier00"},
    {75, "CloseFlier10"},
    {76, "CloseFlier20"},
    {77, "CloseFlier30"},
    {80, "SoftObstacleAlt"},
    {81, "SoftEdges"},
    {82, "SoftEdgesStraight"},
};

// Stage 11 shares stage 10's fliers. A PostAndBar stands about x; the pairs
// stand across the whole way (Straight: where the ground carries them, not
// where they reach her). RisingGroupA and B come up from the ground line
// below x with four followers, y being their depth (100..800). Boss brings
// boss 10's first form, BossAlone boss 10 itself.
const TimelineEventName Stage11Events[] = {
    {1, "GroundTargetA"},
    {2, "Post"},
    {3, "PostAndBar"},
    {4, "SoftObstacleA"},
    {5, "PostBarPair"},
    {6, "PostBarPairStraight"},
    {7, "ArmedFlierAtPoint"},
    {8, "GroundTargetB"},
    {9, "SoftObstacleAlt"},
    {10, "HeavySquad"},
    {11, "WideFlier"},
    {12, "DiversRight"},
    {13, "DroppersTrio"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {16, "NearSixA"},
    {17, "NearSixB"},
    {18, "FlierAtPointLate"},
    {19, "FlierAtPoint"},
    {20, "RunnersLeft"},
    {21, "RunnersRight"},
    {22, "RisingGroupA"},
    {23, "RisingGroupB"},
    {24, "GlowingTrio"},
    {26, "NearSixC"},
    {27, "NearSixD"},
    {28, "ScreenTrio"},
    {30, "LowFlierLeft"},
    {31, "LowFlierCentre"},
    {32, "LowFlierRight"},
    {33, "WarpIn100"},
    {34, "WarpIn150"},
    {35, "WarpIn200"},
    {36, "WarpIn250"},
    {37, "WarpIn300"},
    {38, "WarpIn350"},
    {39, "WarpIn400"},
    {40, "LateFlier"},
    {45, "SideFlierRight"},
    {46, "SideFlierLeft"},
    {47, "CloseDiverRight"},
    {48, "CloseDiverLeft"},
    {50, "BossAlone"},
    {51, "Boss"},
    {52, "GlowingCarrier"},
    {70, "WaitingSquadA"},
    {71, "WaitingSquadB"},
    {72, "CloseRiserA"},
    {73, "CloseRiserB"},
    {74, "CloseFlier00"},
    {75, "CloseFlier10"},
    {76, "CloseFlier20"},
    {77, "CloseFlier30"},
};

// Stage 12 as stage 11, with gates: a Gate about x, GatesAbreast three of
// them 800 pixels apart, TargetsAbreast three targets 200 apart. The
// Spinners stop near her, Risers and Runners come one at a time. Boss
// brings boss 11's seventeen divers, BossAlone boss 11 itself.
const TimelineEventName Stage12Events[] = {
    {1, "GroundTargetA"},
    {2, "Post"},
    {3, "Gate"},
    {4, "SoftObstacleA"},
    {5, "GatesAbreast"},
    {6, "PostBarPairStraight"},
    {7, "ArmedFlierAtPoint"},
    {8, "GroundTargetB"},
    {9, "TargetsAbreast"},
    {10, "HeavySquad"},
    {11, "WideFlier"},
    {12, "DiversRight"},
    {13, "DroppersTrio"},
    {14, "RiserRight"},
    {15, "RiserLeft"},
    {16, "SpinnerA"},
    {17, "SpinnerB"},
    {18, "FlierAtPointLate"},
    {19, "FlierAtPoint"},
    {20, "RunnerLeft"},
    {21, "RunnerRight"},
    {22, "RisingGroupA"},
    {23, "RisingGroupB"},
    {24, "GlowingTrio"},
    {26, "NearSixC"},
    {27, "NearSixD"},
    {28, "ScreenTrio"},
    {30, "LowFlierLeft"},
    {31, "LowFlierCentre"},
    {32, "LowFlierRight"},
    {33, "WarpIn100"},
    {34, "WarpIn150"},
    {35, "WarpIn200"},
    {36, "WarpIn250"},
    {37, "WarpIn300"},
    {38, "WarpIn350"},
    {39, "WarpIn400"},
    {40, "LateFlier"},
    {45, "SideFlierRight"},
    {46, "SideFlierLeft"},
    {47, "CloseDiverRight"},
    {48, "CloseDiverLeft"},
    {50, "BossAlone"},
    {51, "Boss"},
    {70, "WaitingSquadA"},
    {71, "WaitingSquadB"},
    {72, "CloseRiserA"},
    {73, "CloseRiserB"},
    {74, "CloseFlier00"},
    {75, "CloseFlier10"},
    {76, "CloseFlier20"},
    {77, "CloseFlier30"},
};

// Stage 13 rides the ground vehicle. Items by type as in stage 6; gates by
// look A, B, C with what stands at them; posts by look. An entry named with
// "Rel" is placed from the last item or gate the timeline brought, (320, 240)
// landing on that item or on the gate's centre line.
const TimelineEventName Stage13Events[] = {
    {1, "SmallItem"},
    {2, "MiddleItem"},
    {3, "BigItem"},
    {5, "PostA"},
    {6, "PostB"},
    {7, "PostC"},
    {8, "PostD"},
    {10, "GateA"},
    {11, "GateASmall"},
    {12, "GateAMiddle"},
    {13, "GateABig"},
    {15, "GateAPostsA"},
    {16, "GateAPostsB"},
    {20, "GateB"},
    {21, "GateBSmall"},
    {22, "GateBMiddle"},
    {23, "GateBBig"},
    {25, "GateBPostsA"},
    {26, "GateBPostsB"},
    {30, "GateC"},
    {31, "GateCSmall"},
    {32, "GateCMiddle"},
    {33, "GateCBig"},
    {34, "GateCBigBelow"},
    {35, "GateCPostsA"},
    {36, "GateCPostsB"},
    {38, "GateCPostsCD"},
    {50, "Goal"},
    {51, "SmallItemRel"},
    {52, "MiddleItemRel"},
    {53, "BigItemRel"},
    {55, "PostARel"},
    {56, "PostBRel"},
    {57, "PostCRel"},
    {58, "PostDRel"},
    {60, "GateARel"},
    {61, "GateASmallRel"},
    {62, "GateAMiddleRel"},
    {63, "GateABigRel"},
    {65, "GateAPostsARel"},
    {66, "GateAPostsBRel"},
    {70, "GateBRel"},
    {71, "GateBSmallRel"},
    {72, "GateBMiddleRel"},
    {73, "GateBBigRel"},
    {75, "GateBPostsARel"},
    {76, "GateBPostsBRel"},
    {80, "GateCRel"},
    {81, "GateCSmallRel"},
    {82, "GateCMiddleRel"},
    {83, "GateCBigRel"},
    {84, "GateCBigBelowRel"},
    {85, "GateCPostsARel"},
    {86, "GateCPostsBRel"},
    {88, "GateCPostsCDRel"},
};

// Stage 14: Gate is a post with a bar about x, GatesAtEdges two of them at
// the edges of the way. Risers take y as their depth. MidBoss brings boss 7
// back between two stretches of the stage; Boss brings boss 12's jointed
// first form, BossAlone boss 12 itself.
const TimelineEventName Stage14Events[] = {
    {1, "GroundTargetA"},
    {2, "Post"},
    {3, "Gate"},
    {4, "SoftObstacleA"},
    {5, "GatesAtEdges"},
    {6, "GatesAtEdgesStraight"},
    {7, "ArmedFlierAtPoint"},
    {8, "GroundTargetB"},
    {9, "SoftObstacleAlt"},
    {10, "HeavySquad"},
    {11, "WideFlier"},
    {12, "DiversRight"},
    {13, "DroppersTrio"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {16, "NearSixA"},
    {17, "NearSixB"},
    {18, "FlierAtPointLate"},
    {19, "FlierAtPoint"},
    {20, "RunnersLeft"},
    {21, "RunnersRight"},
    {22, "RisingGroupA"},
    {23, "RisingGroupB"},
    {24, "ArmouredTrio"},
    {26, "NearSixC"},
    {27, "NearSixD"},
    {28, "ScreenTrio"},
    {30, "LowFlierLeft"},
    {31, "LowFlierCentre"},
    {32, "LowFlierRight"},
    {33, "Spawner00"},
    {34, "Spawner20"},
    {35, "Spawner03"},
    {36, "Spawner23"},
    {37, "Spawner06"},
    {38, "Spawner26"},
    {39, "Spawner09"},
    {40, "Spawner29"},
    {41, "Spawner12"},
    {42, "Spawner32"},
    {43, "Spawner15"},
    {44, "Spawner35"},
    {45, "SideFlierRight"},
    {46, "SideFlierLeft"},
    {47, "CloseDiverRight"},
    {48, "CloseDiverLeft"},
    {50, "BossAlone"},
    {51, "Boss"},
    {52, "MidBoss"},
    {70, "WaitingSquadA"},
    {71, "WaitingSquadB"},
    {72, "CloseRiserA"},
    {73, "CloseRiserB"},
    {74, "CloseFlier00"},
    {75, "CloseFlier10"},
    {76, "CloseFlier20"},
    {77, "CloseFlier30"},
};

// Stage 15: Bars stand far out at either side; WallA and WallB close the way
// but for their blocks. Targets hang from the top or stand on the ground.
// The Launched walls come at her from the ground, the top or the point.
// Tints darken floor and ceiling step by step.
const TimelineEventName Stage15Events[] = {
    {1, "Post"},
    {2, "OuterBars"},
    {3, "WallA"},
    {4, "WallB"},
    {5, "TargetTop"},
    {6, "TargetGround"},
    {7, "TargetsTop"},
    {8, "TargetsGround"},
    {9, "SoftObstacleA"},
    {10, "GuardedSquad"},
    {11, "WideFlier"},
    {12, "DiversRight"},
    {13, "DroppersTrio"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {16, "NearSixA"},
    {17, "NearSixB"},
    {18, "FlierAtPoint"},
    {19, "CloseFlier"},
    {20, "RunnersLeft"},
    {21, "RunnersRight"},
    {22, "NearFlierA"},
    {23, "NearFlierB"},
    {24, "SweepersRight"},
    {25, "SweepersLeft"},
    {26, "NearSixC"},
    {27, "NearSixD"},
    {28, "ScreenTrio"},
    {30, "LowFlierLeft"},
    {31, "LowFlierCentre"},
    {32, "LowFlierRight"},
    {33, "PacedFlier"},
    {34, "RunnerAtPoint"},
    {35, "RunnerAtPointMirrored"},
    {36, "LaunchedWallLow"},
    {37, "LaunchedWallHigh"},
    {38, "LaunchedWall"},
    {45, "SideFlierRight"},
    {46, "SideFlierLeft"},
    {47, "CloseDiverRight"},
    {48, "CloseDiverLeft"},
    {50, "Boss"},
    {60, "Tint1"},
    {61, "Tint2"},
    {62, "Tint3"},
    {63, "Tint4"},
};

// Stage 16: a BlinkingTarget never reaches below the ground line; a
// DroppedObstacle falls into the way from far above x. MidBoss brings boss
// 16, and boss 14 follows it straight away: Boss brings its first form
// (six boxes of units round a centre), BossAlone boss 14 itself.
const TimelineEventName Stage16Events[] = {
    {1, "CrawlerNest"},
    {2, "BlinkingTarget"},
    {3, "BlinkingPost"},
    {4, "PostRow"},
    {5, "DroppedObstacle"},
    {7, "ArmedFlierAtPoint"},
    {11, "HoppersLeft"},
    {12, "HoppersRight"},
    {13, "DroppersTrio"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {16, "NearSixA"},
    {17, "NearSixB"},
    {19, "FlierAtPoint"},
    {20, "RunnersLeft"},
    {21, "RunnersRight"},
    {22, "NearFlierA"},
    {23, "NearFlierB"},
    {26, "NearSixC"},
    {27, "NearSixD"},
    {49, "CornerFour"},
    {50, "BossAlone"},
    {51, "Boss"},
    {52, "MidBoss"},
    {70, "WaitingSquadA"},
    {71, "WaitingSquadB"},
    {72, "CloseRiserA"},
    {73, "CloseRiserB"},
    {74, "CloseFlier00"},
    {75, "CloseFlier10"},
    {76, "CloseFlier20"},
    {77, "CloseFlier30"},
};

// Stage 17: WidePostRow stands its posts twice as far apart as PostRow.
// Spinners turn as they come, the tough squad takes three hits a flier, the
// HighDivers come from high up beyond the edges. MidBoss brings boss 17;
// Boss brings boss 15's two chains, BossAlone boss 15 itself. The first
// form's hand-over places the Backdrop by itself.
const TimelineEventName Stage17Events[] = {
    {1, "GroundTargetA"},
    {2, "SoftObstacleA"},
    {3, "BlinkingPost"},
    {4, "PostRow"},
    {5, "GroundTargetB"},
    {7, "ArmedFlierAtPoint"},
    {8, "WidePostRow"},
    {11, "HoppersLeft"},
    {12, "HoppersRight"},
    {13, "DroppersTrio"},
    {14, "RisersRight"},
    {15, "RisersLeft"},
    {16, "NearSixA"},
    {17, "NearSixB"},
    {19, "FlierAtPoint"},
    {20, "RunnersLeft"},
    {21, "RunnersRight"},
    {22, "NearFlierA"},
    {23, "NearFlierB"},
    {26, "NearSixC"},
    {27, "NearSixD"},
    {28, "Spinner"},
    {29, "SpinnerClose"},
    {30, "QuietFlierA"},
    {31, "QuietFlierB"},
    {32, "ToughSquad"},
    {33, "HighDiverLeft"},
    {34, "HighDiverRight"},
    {35, "HighDiverLeftLate"},
    {36, "HighDiverRightLate"},
    {49, "CornerFour"},
    {50, "BossAlone"},
    {51, "Boss"},
    {52, "MidBoss"},
    {53, "Backdrop"},
    {70, "WaitingSquadA"},
    {71, "WaitingSquadB"},
    {72, "CloseRiserA"},
    {73, "CloseRiserB"},
    {74, "CloseFlier00"},
    {75, "CloseFlier10"},
    {76, "CloseFlier20"},
    {77, "CloseFlier30"},
};

// Codes a stage's handler knows but its timeline may not hold.
struct RefusedCode {
    // Stage number, as in StageTables.
    int stage;
    // The event code refused for that stage.
    int code;
    // Shown after the event's name in the compile error.
    const char* why;
};

const RefusedCode RefusedCodes[] = {
    {4, 49, "its four enemies stop at depth 400 for good and the stage is never clear"},
    {5, 49, "its four enemies stop at depth 400 for good and the stage is never clear"},
    {9, 50, "the fight opens with the first form (Boss, 51), which hands boss 8 over to the controller"},
    {16, 49, "its four enemies stop at depth 400 for good and the stage is never clear"},
    {17, 49, "its four enemies stop at depth 400 for good and the stage is never clear"},
    {17, 53, "boss 15's first form places it when it hands over, and a second one would never be freed"},
};

// Events that take the timeline's y as their depth.
struct DepthCode {
    int stage;
    int code;
};

// The rising groups (22 and 23) of stages 11, 12 and 14. Their y is held to 100..800 on top of the
// general position range.
const DepthCode DepthCodes[] = {
    {11, 22}, {11, 23}, {12, 22}, {12, 23}, {14, 22}, {14, 23},
};

// Inclusive bounds: a y of 100 or 800 passes, 99 and 801 are refused.
constexpr int TimelineMinDepth = 100;
constexpr int TimelineMaxDepth = 800;

// Linear search of DepthCodes; false for any stage or code not listed.
bool TakesDepth(int stage, int code)
{
    for (const DepthCode& d : DepthCodes) {
        if (d.stage == stage && d.code == code) {
            return true;
        }
    }
    return false;
}

// N is deduced from the array, so the stored event count cannot drift from the table. An
// altBossCode of 0 means the stage has a single boss code.
template <int N>
constexpr TimelineStageCodes Table(int stage, const TimelineEventName (&events)[N], int bossCode,
                                   int altBossCode = 0)
{
    return TimelineStageCodes{stage, events, N, bossCode, altBossCode};
}

// A stage with an alternate boss code must hold one of its two boss codes, and no more than one
// boss event in total. For stage 11, either Boss (51) or BossAlone (50) may appear once, but not
// both.
const TimelineStageCodes StageTables[] = {
    Table(1, Stage1Events, 20),
    Table(2, Stage2Events, 20),
    Table(3, Stage3Events, 50),
    Table(4, Stage4Events, 50),
    Table(5, Stage5Events, 50),
    Table(6, Stage6Events, 50),
    Table(7, Stage7Events, 50),
    Table(8, Stage8Events, 50),
    Table(9, Stage9Events, 51),
    Table(10, Stage10Events, 50),
    Table(11, Stage11Events, 51, 50),
    Table(12, Stage12Events, 51, 50),
    Table(13, Stage13Events, 50),
    Table(14, Stage14Events, 51, 50),
    Table(15, Stage15Events, 50),
    Table(16, Stage16Events, 51, 50),
    Table(17, Stage17Events, 51, 50),
};

// Formats errors as "file:line: reason", the form compilers use.
std::string Located(const std::string& file, int line, const std::string& reason)
{
    return file + ":" + std::to_string(line) + ": " + reason;
}

// A whole signed decimal word within 32 bits.
bool ParseInt(const std::string& word, int& value)
{
    // strtoll on an empty word reads nothing and returns 0 with end on the terminator, so without
    // this test an empty word would pass as 0.
    if (word.empty()) {
        return false;
    }
    // strtoll sets errno only on overflow and never clears it, so a stale value would fail a good
    // word.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(word.c_str(), &end, 10);
    // "12abc" fails on the trailing characters; "4294967296" fits in long long but is above
    // INT32_MAX; a leading '+' or '-' is accepted.
    if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) {
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

// Returns the first name given to the code, or nullptr when the table has no such code.
const char* CodeName(const TimelineStageCodes& table, int code)
{
    for (int i = 0; i < table.eventCount; ++i) {
        if (table.events[i].code == code) {
            return table.events[i].name;
        }
    }
    return nullptr;
}

// Names are tried first, then a plain number, which is accepted only if the table names it. In
// stage 1, "20" gives 20 (Boss); "6" is refused, since stage 1 has no code 6.
bool LookUpCode(const TimelineStageCodes& table, const std::string& word, int& code)
{
    for (int i = 0; i < table.eventCount; ++i) {
        if (word == table.events[i].name) {
            code = table.events[i].code;
            return true;
        }
    }
    return ParseInt(word, code) && CodeName(table, code) != nullptr;
}

// Where a stage's cue events may stand. In these stages the controller plays
// nothing after its boss event (stage 9: after the recall).
struct CueRule {
    // Stage number, as in StageTables.
    int stage;
    int recallCode;     // 0: none; else once, after the boss event
    int visitCodes[2];  // 0: none; each at most once, before the boss event
};

// Stages 1 to 5 have no row, so CheckCueOrder passes them untouched. Stage 7 has two visits (48,
// 49); stage 9 has a recall (62).
const CueRule CueRules[] = {
    {6, 0, {0, 0}},
    {7, 0, {48, 49}},
    {8, 0, {0, 0}},
    {9, 62, {0, 0}},
    {10, 0, {0, 0}},
    {11, 0, {0, 0}},
    {12, 0, {0, 0}},
    {13, 0, {0, 0}},
    {14, 0, {0, 0}},
    {15, 0, {0, 0}},
    {16, 0, {0, 0}},
    {17, 0, {0, 0}},
};

// A boss visit lasts about 1000 frames: the next must not come while it is
// still on the field.
constexpr int MinVisitSpacing = 1000;

// Formats a code as "name (code)", for example "Boss (20)" in stage 1.
std::string Named(const TimelineStageCodes& table, int code)
{
    return std::string(CodeName(table, code)) + " (" + std::to_string(code) + ")";
}

// The alternate code counts only when it is set, so a 0 filler never matches.
bool IsBossCode(const TimelineStageCodes& table, int code)
{
    return code == table.bossCode || (table.altBossCode != 0 && code == table.altBossCode);
}

// An event that must come before the boss event: stage 10's first returned
// slot only starts the boss theme, and only a boss that comes after it
// begins the fight.
struct LeadInRule {
    // The stage the rule holds for.
    int stage;
    // The event that must come before any boss event.
    int code;
};

// Stage 10's HoppingBomb (51). Its boss code is 50, so 51 is not itself a boss code.
const LeadInRule LeadInRules[] = {
    {10, 51},
};

// Walks the slots in order up to the first rule event; any boss code met before it fails. A stage
// 10 timeline with no HoppingBomb at all therefore fails at its Boss, which the compile has
// already made compulsory.
bool CheckLeadIn(const TimelineStageCodes& table, const std::vector<TimelineEntry>& entries,
                 const std::vector<int>& lineOfFrame, const std::string& fileName, std::string& error)
{
    for (const LeadInRule& rule : LeadInRules) {
        if (rule.stage != table.stage) {
            continue;
        }
        for (int frame = 0; frame < static_cast<int>(entries.size()); ++frame) {
            const int code = entries[frame].code;
            if (code == rule.code) {
                break;
            }
            if (IsBossCode(table, code)) {
                error = Located(fileName, lineOfFrame[frame],
                                Named(table, code) + " before any " + Named(table, rule.code) +
                                    ": its slot would only start the boss theme and the stage would never be clear");
                return false;
            }
        }
    }
    return true;
}

// One pass in slot order. The boss ends the timeline, or the recall does when the stage has one;
// any event after that end fails. Visits must come once each, before the boss, and keep
// MinVisitSpacing from each other and from the boss.
bool CheckCueOrder(const TimelineStageCodes& table, const std::vector<TimelineEntry>& entries,
                   const std::vector<int>& lineOfFrame, const std::string& fileName, int lastLine, std::string& error)
{
    // Each stage has at most one row, so keeping the last match is the same as keeping the only
    // one.
    const CueRule* rule = nullptr;
    for (const CueRule& r : CueRules) {
        if (r.stage == table.stage) {
            rule = &r;
        }
    }
    if (rule == nullptr) {
        return true;
    }
    // The code != 0 test keeps the 0 fillers in visitCodes from matching.
    const auto isVisit = [rule](int code) {
        return code != 0 && (code == rule->visitCodes[0] || code == rule->visitCodes[1]);
    };
    // -1 means not yet seen. For example, stage 9 sets bossFrame at its Boss and endFrame only at
    // its Recall.
    int bossFrame = -1;
    int endFrame = -1;  // the last event the controller plays
    int lastVisitFrame = -1;
    // Source lines of the two visits. 0 means not yet seen, since line numbers start at 1.
    int visitLine[2] = {0, 0};
    for (int frame = 0; frame < static_cast<int>(entries.size()); ++frame) {
        const int code = entries[frame].code;
        if (code == 0) {
            continue;
        }
        const int line = lineOfFrame[frame];
        // Once the last played event is passed, any later non-empty slot is an error.
        if (endFrame >= 0) {
            error = Located(fileName, line, Named(table, code) + " comes after " +
                                                Named(table, entries[endFrame].code) + " of line " +
                                                std::to_string(lineOfFrame[endFrame]) + " and is never played");
            return false;
        }
        if (IsBossCode(table, code)) {
            // A visit at entry 3000 and the boss at 3500 are only 500 apart, under 1000, and fail.
            if (lastVisitFrame >= 0 && frame - lastVisitFrame < MinVisitSpacing) {
                error = Located(fileName, line, Named(table, code) + " only " + std::to_string(frame - lastVisitFrame) +
                                                    " frames after the visit of line " +
                                                    std::to_string(lineOfFrame[lastVisitFrame]) + "; at least " +
                                                    std::to_string(MinVisitSpacing) + " apart");
                return false;
            }
            bossFrame = frame;
            // Without a recall the boss event is the last one played. With one, as in stage 9,
            // events may follow the boss until the recall.
            if (rule->recallCode == 0) {
                endFrame = frame;
            }
            continue;
        }
        // A recallCode of 0 never matches here, because empty slots were skipped above.
        if (code == rule->recallCode) {
            if (bossFrame < 0) {
                error = Located(fileName, line, Named(table, code) + " before the " +
                                                    Named(table, table.bossCode) +
                                                    " event would be taken for the boss");
                return false;
            }
            endFrame = frame;
            continue;
        }
        if (isVisit(code)) {
            // Picks the seen-slot for this visit: 0 for the first listed code, 1 for the second.
            const int k = code == rule->visitCodes[0] ? 0 : 1;
            if (visitLine[k] != 0) {
                error = Located(fileName, line, "a second " + Named(table, code) + " event; the first is on line " +
                                                    std::to_string(visitLine[k]));
                return false;
            }
            if (lastVisitFrame >= 0 && frame - lastVisitFrame < MinVisitSpacing) {
                error = Located(fileName, line, Named(table, code) + " only " + std::to_string(frame - lastVisitFrame) +
                                                    " frames after the visit of line " +
                                                    std::to_string(lineOfFrame[lastVisitFrame]) + "; at least " +
                                                    std::to_string(MinVisitSpacing) + " apart");
                return false;
            }
            visitLine[k] = line;
            lastVisitFrame = frame;
        }
    }
    // Reached with endFrame still -1 only when the recall never came, since the boss is
    // compulsory. The error points at the file's last line.
    if (rule->recallCode != 0 && endFrame < 0) {
        error = Located(fileName, lastLine, "stage " + std::to_string(table.stage) + " has no " +
                                                Named(table, rule->recallCode) + " event: the boss would stay away");
        return false;
    }
    return true;
}

// Stage 14's mid-stage boss: the first returned slot of its kind starts the
// fight, and the ground slows to a stop while it lasts. A ground object
// spawned shortly before would stop far out of reach and the field would
// never be clear.
struct MidBossRule {
    // Stage number, as in StageTables.
    int stage;
    // The mid-stage boss event's code.
    int code;
    // Codes of objects spawned on the ground.
    int groundCodes[8];  // 0: none
    // Window length in entries, counted back from the mid-stage boss.
    int quietEntries;    // no ground code in this many entries before it
    // Window length in entries, counted forward from the mid-stage boss.
    int settleEntries;   // no event at all in this many entries after it
};

// The ground stands still when the fight ends and gains one step every ten
// frames; an event played while it stands is lost.
const MidBossRule MidBossRules[] = {
    {14, 52, {1, 2, 3, 4, 5, 6, 8, 9}, 100, 10},
};

// Zero fillers in groundCodes are skipped, so an empty slot never counts as a ground object.
bool IsGroundCode(const MidBossRule& rule, int code)
{
    for (const int ground : rule.groundCodes) {
        if (ground != 0 && ground == code) {
            return true;
        }
    }
    return false;
}

// For each mid-stage boss event, the following settle window must hold no event at all and the
// preceding quiet window no ground code. A second mid-stage boss event fails outright.
bool CheckMidBoss(const TimelineStageCodes& table, const std::vector<TimelineEntry>& entries,
                  const std::vector<int>& lineOfFrame, const std::string& fileName, std::string& error)
{
    for (const MidBossRule& rule : MidBossRules) {
        if (rule.stage != table.stage) {
            continue;
        }
        int midBossFrame = -1;
        for (int frame = 0; frame < static_cast<int>(entries.size()); ++frame) {
            if (entries[frame].code != rule.code) {
                continue;
            }
            if (midBossFrame >= 0) {
                error = Located(fileName, lineOfFrame[frame],
                                "a second " + Named(table, rule.code) + " event; the first is on line " +
                                    std::to_string(lineOfFrame[midBossFrame]) +
                                    " and the controller takes only one before the boss");
                return false;
            }
            midBossFrame = frame;
            // Clipped at the end of the timeline. A MidBoss at entry 500 with a settle of 10
            // requires entries 501 to 510 to be empty.
            const int settled = std::min(static_cast<int>(entries.size()), frame + 1 + rule.settleEntries);
            for (int after = frame + 1; after < settled; ++after) {
                if (entries[after].code != 0) {
                    error = Located(fileName, lineOfFrame[after],
                                    Named(table, entries[after].code) + " " + std::to_string(after - frame) +
                                        " entries after " + Named(table, rule.code) + " of line " +
                                        std::to_string(lineOfFrame[frame]) +
                                        ": the ground still stands after the fight and the event is lost; nothing in "
                                        "the " + std::to_string(rule.settleEntries) + " entries after it");
                    return false;
                }
            }
            // Clipped at 0. A MidBoss at entry 500 requires entries 400 to 499 to hold none of
            // codes 1 to 6, 8 and 9; ArmedFlierAtPoint (7) may stand there.
            for (int before = std::max(0, frame - rule.quietEntries); before < frame; ++before) {
                if (IsGroundCode(rule, entries[before].code)) {
                    error = Located(fileName, lineOfFrame[before],
                                    Named(table, entries[before].code) + " " + std::to_string(frame - before) +
                                        " entries before " + Named(table, rule.code) + " of line " +
                                        std::to_string(lineOfFrame[frame]) + ": the ground stops for the fight and " +
                                        "leaves it out of reach; no ground object in the " +
                                        std::to_string(rule.quietEntries) + " entries before it");
                    return false;
                }
            }
        }
    }
    return true;
}

// Stages 16 and 17 take the first returned slot that is not their stage
// boss's for a mid-stage boss: at most one, before the boss event. Stage 16
// ends in its two fights, the stage boss right after the mid-stage boss.
struct MidBossOrder {
    // Stage number, as in StageTables.
    int stage;
    // The mid-stage boss event's code.
    int code;
    // The reason text shown in the error when the rule is broken.
    const char* bossNext;  // nullptr, or why the boss event must follow it at once
};

// Stage 16 allows nothing but a boss code after its MidBoss. Stage 17 only limits MidBoss to one;
// its events after the boss are caught by CheckCueOrder.
const MidBossOrder MidBossOrders[] = {
    {16, 52, "boss 14 comes as soon as boss 16 is gone; nothing between them"},
    {17, 52, nullptr},
};

// Counts the mid-stage boss events. Where bossNext is set, any non-empty, non-boss slot after the
// mid-stage boss fails.
bool CheckMidBossOrder(const TimelineStageCodes& table, const std::vector<TimelineEntry>& entries,
                       const std::vector<int>& lineOfFrame, const std::string& fileName, std::string& error)
{
    for (const MidBossOrder& rule : MidBossOrders) {
        if (rule.stage != table.stage) {
            continue;
        }
        int midFrame = -1;
        for (int frame = 0; frame < static_cast<int>(entries.size()); ++frame) {
            const int code = entries[frame].code;
            if (code == 0) {
                continue;
            }
            if (code == rule.code) {
                if (midFrame >= 0) {
                    error = Located(fileName, lineOfFrame[frame],
                                    "a second " + Named(table, rule.code) + " event; the first is on line " +
                                        std::to_string(lineOfFrame[midFrame]) +
                                        " and the controller takes only one before the boss");
                    return false;
                }
                midFrame = frame;
                continue;
            }
            if (rule.bossNext != nullptr && midFrame >= 0 && !IsBossCode(table, code)) {
                error = Located(fileName, lineOfFrame[frame],
                                Named(table, code) + " between " + Named(table, rule.code) + " of line " +
                                    std::to_string(lineOfFrame[midFrame]) + " and the boss: " + rule.bossNext);
                return false;
            }
        }
    }
    return true;
}

// Stage 13's relative entries are placed from the last item or gate an
// entry brought; before the first there is nothing to place them from.
constexpr int RelativeStage = 13;
// Codes above 50 are stage 13's relative entries; 50 itself (Goal) is placed absolutely.
constexpr int RelativeCodeBase = 50;

// Items and gates; posts and the goal bring none.
bool BringsAnAnchor(int code)
{
    // 1 to 3 are the items and 10 to 38 the gates. Posts (5 to 8) and the goal (50) are not in
    // these ranges and do not count.
    return (code >= 1 && code <= 3) || (code >= 10 && code <= 38);
}

// Only the slots before the first item or gate are checked: a relative entry there fails. Once an
// anchor is found, the rest passes unexamined.
bool CheckRelativeAnchors(const TimelineStageCodes& table, const std::vector<TimelineEntry>& entries,
                          const std::vector<int>& lineOfFrame, const std::string& fileName, std::string& error)
{
    if (table.stage != RelativeStage) {
        return true;
    }
    for (int frame = 0; frame < static_cast<int>(entries.size()); ++frame) {
        const int code = entries[frame].code;
        if (code == 0) {
            continue;
        }
        if (code > RelativeCodeBase) {
            error = Located(fileName, lineOfFrame[frame], Named(table, code) +
                                                              " comes before any item or gate it could be placed from");
            return false;
        }
        if (BringsAnAnchor(code)) {
            return true;
        }
    }
    return true;
}

} // namespace

// In stage 13, "@150" lands in entry 10 and "@155" is refused as falling between two entries. In
// every other stage a position is the entry index itself.
int TimelineUnitsPerEntry(int stage)
{
    return stage == RelativeStage ? 15 : 1;
}

// Returns the reason a code is refused for the stage, or nullptr if it is allowed.
const char* TimelineRefusal(int stage, int code)
{
    for (const RefusedCode& r : RefusedCodes) {
        if (r.stage == stage && r.code == code) {
            return r.why;
        }
    }
    return nullptr;
}

// nullptr for any stage without a table, which is anything outside 1 to 17.
const TimelineStageCodes* FindTimelineStage(int stage)
{
    for (const TimelineStageCodes& t : StageTables) {
        if (t.stage == stage) {
            return &t;
        }
    }
    return nullptr;
}

// entries is always refilled to TimelineLength slots. Each source line is checked as it is read,
// then the order checks run over the whole array. error holds the first failure only.
bool CompileTimelineSource(const std::string& source, const std::string& fileName,
                           std::vector<TimelineEntry>& entries, int& stage, std::string& error,
                           std::vector<int>* lines)
{
    // Slots the source does not fill stay {0, 0, 0}, the empty entry.
    entries.assign(TimelineLength, TimelineEntry{0, 0, 0});
    // The source line of each slot's event; 0 marks an empty slot, since lines count from 1.
    std::vector<int> lineOfFrame(TimelineLength, 0);
    const TimelineStageCodes* table = nullptr;
    stage = 0;
    // The slot of the previous event line in source order, not slot order; "@+n" counts from it.
    int previousFrame = -1;
    int bossLine = 0;
    std::istringstream in(source);
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        // '#' starts a comment that runs to the end of the line, wherever it stands.
        std::string::size_type hash = text.find('#');
        if (hash != std::string::npos) {
            text.erase(hash);
        }
        std::istringstream words(text);
        std::vector<std::string> w;
        for (std::string s; words >> s;) {
            w.push_back(s);
        }
        if (w.empty()) {
            continue;
        }
        // Exactly one stage line is allowed, and it must precede every event; a blank or
        // comment-only line may come before it.
        if (w[0] == "stage") {
            if (table != nullptr) {
                error = Located(fileName, lineNumber, "a second stage line");
                return false;
            }
            if (w.size() != 2 || !ParseInt(w[1], stage)) {
                error = Located(fileName, lineNumber, "expected \"stage N\"");
                return false;
            }
            table = FindTimelineStage(stage);
            if (table == nullptr) {
                error = Located(fileName, lineNumber, "no event table for stage " + w[1]);
                return false;
            }
            continue;
        }
        if (table == nullptr) {
            error = Located(fileName, lineNumber, "the stage line must come before the first event");
            return false;
        }
        // The first word must be '@' followed by at least one more character.
        if (w[0].size() < 2 || w[0][0] != '@') {
            error = Located(fileName, lineNumber, "expected \"@frame code x y\", got \"" + w[0] + "\"");
            return false;
        }
        if (w.size() != 4) {
            error = Located(fileName, lineNumber, "expected \"@frame code x y\": " + std::to_string(w.size()) +
                                                       " words instead of 4");
            return false;
        }
        // "@+n" is n frames (or units of distance) after the event on the line before.
        bool relative = w[0][1] == '+';
        const int units = TimelineUnitsPerEntry(stage);
        const std::string unitName = units == 1 ? "frame" : "distance";
        int at = 0;
        // "@+-3" is refused here. "@-3" parses as -3 and fails the range check below. "@+" leaves
        // an empty word, which ParseInt refuses.
        if (!ParseInt(w[0].substr(relative ? 2 : 1), at) || (relative && at < 0)) {
            error = Located(fileName, lineNumber, "bad " + unitName + " \"" + w[0] + "\"");
            return false;
        }
        if (relative) {
            if (previousFrame < 0) {
                error = Located(fileName, lineNumber, "a relative " + unitName + " needs an event before it");
                return false;
            }
            // The sum is done in 64 bits and clamped, so an overflow fails the range check instead
            // of wrapping. In stage 13, a previous entry 10 and "@+30" give 150 + 30 = 180, which
            // is entry 12.
            std::int64_t f = static_cast<std::int64_t>(previousFrame) * units + at;
            at = f > INT32_MAX ? INT32_MAX : static_cast<int>(f);
        }
        // The last allowed position, in the source's units: TimelineLastEventFrame times 15 for
        // stage 13.
        const std::int64_t lastAt = static_cast<std::int64_t>(TimelineLastEventFrame) * units;
        if (at < 0 || at > lastAt) {
            error = Located(fileName, lineNumber, unitName + " " + std::to_string(at) + " outside 0.." +
                                                       std::to_string(lastAt));
            return false;
        }
        if (at % units != 0) {
            error = Located(fileName, lineNumber, "distance " + std::to_string(at) + " between two entries: one is read every " +
                                                       std::to_string(units) + " units");
            return false;
        }
        const int frame = at / units;
        int code = 0;
        // Accepts a name or a number that the stage's table knows.
        if (!LookUpCode(*table, w[1], code)) {
            error = Located(fileName, lineNumber,
                            "unknown event \"" + w[1] + "\" for stage " + std::to_string(stage));
            return false;
        }
        // Refused codes are known to the table, so they get past LookUpCode and must be stopped
        // here.
        if (const char* why = TimelineRefusal(stage, code)) {
            error = Located(fileName, lineNumber, std::string(CodeName(*table, code)) + " (" + std::to_string(code) +
                                                       ") is not for stage " + std::to_string(stage) + ": " + why);
            return false;
        }
        // The controller plays nothing after the boss event: a second one never comes.
        if (IsBossCode(*table, code) && bossLine != 0) {
            error = Located(fileName, lineNumber, "a second " + std::string(CodeName(*table, code)) + " event; the " +
                                                       "first is on line " + std::to_string(bossLine));
            return false;
        }
        int x = 0;
        int y = 0;
        // ParseInt also rejects any trailing characters, such as "10," with a comma.
        if (!ParseInt(w[2], x) || !ParseInt(w[3], y)) {
            error = Located(fileName, lineNumber, "x and y must be whole numbers");
            return false;
        }
        if (x < TimelineMinX || x > TimelineMaxX || y < TimelineMinY || y > TimelineMaxY) {
            error = Located(fileName, lineNumber,
                            "position (" + std::to_string(x) + ", " + std::to_string(y) + ") outside x " +
                                std::to_string(TimelineMinX) + ".." + std::to_string(TimelineMaxX) + ", y " +
                                std::to_string(TimelineMinY) + ".." + std::to_string(TimelineMaxY));
            return false;
        }
        // Applies on top of the general position range, so the depth codes must pass both ranges.
        if (TakesDepth(stage, code) && (y < TimelineMinDepth || y > TimelineMaxDepth)) {
            error = Located(fileName, lineNumber, std::string(CodeName(*table, code)) + " takes y as its depth: " +
                                                       std::to_string(y) + " outside " +
                                                       std::to_string(TimelineMinDepth) + ".." +
                                                       std::to_string(TimelineMaxDepth));
            return false;
        }
        // Two lines may not share a slot. In stage 13, "@+0" after "@150" lands again in entry 10
        // and fails.
        if (lineOfFrame[frame] != 0) {
            error = Located(fileName, lineNumber, unitName + " " + std::to_string(at) +
                                                       " already holds the event of line " +
                                                       std::to_string(lineOfFrame[frame]));
            return false;
        }
        lineOfFrame[frame] = lineNumber;
        entries[frame] = TimelineEntry{code, x, y};
        previousFrame = frame;
        // Either boss code records the line, which is what the single-boss test above checks
        // against.
        if (IsBossCode(*table, code)) {
            bossLine = lineNumber;
        }
    }
    // An empty source gets here with lineNumber still 0.
    if (table == nullptr) {
        error = Located(fileName, lineNumber, "no stage line");
        return false;
    }
    if (bossLine == 0) {
        error = Located(fileName, lineNumber, "stage " + std::to_string(stage) + " has no " +
                                                   CodeName(*table, table->bossCode) + " event (" +
                                                   std::to_string(table->bossCode) + ")");
        return false;
    }
    // Filled once the line checks pass, even if an order check below then fails.
    if (lines != nullptr) {
        *lines = lineOfFrame;
    }
    // The order checks run in this order and stop at the first failure, which leaves its message
    // in error.
    return CheckLeadIn(*table, entries, lineOfFrame, fileName, error) &&
           CheckCueOrder(*table, entries, lineOfFrame, fileName, lineNumber, error) &&
           CheckMidBoss(*table, entries, lineOfFrame, fileName, error) &&
           CheckMidBossOrder(*table, entries, lineOfFrame, fileName, error) &&
           CheckRelativeAnchors(*table, entries, lineOfFrame, fileName, error);
}

// Each entry becomes 12 bytes: code, x and y as little-endian 32-bit two's-complement words. Code
// 20 gives 14 00 00 00, and x = -1 gives ff ff ff ff. Entries past TimelineLength are dropped, and
// a short vector leaves zero bytes after it.
std::vector<unsigned char> TimelineFileImage(const std::vector<TimelineEntry>& entries)
{
    std::vector<unsigned char> bytes(TimelineFileBytes, 0);
    for (int i = 0; i < TimelineLength && i < static_cast<int>(entries.size()); ++i) {
        const int words[3] = {entries[i].code, entries[i].x, entries[i].y};
        for (int k = 0; k < 3; ++k) {
            std::uint32_t u = static_cast<std::uint32_t>(words[k]);
            for (int b = 0; b < 4; ++b) {
                bytes[12 * i + 4 * k + b] = static_cast<unsigned char>(u >> (8 * b));
            }
        }
    }
    return bytes;
}

// Requires the exact file size, then reassembles each word from its four bytes, low byte first,
// reversing TimelineFileImage.
bool ReadTimelineFileImage(const std::vector<unsigned char>& bytes, std::vector<TimelineEntry>& entries,
                           std::string& error)
{
    if (bytes.size() != static_cast<std::size_t>(TimelineFileBytes)) {
        error = "a timeline file holds " + std::to_string(TimelineFileBytes) + " bytes, not " +
                std::to_string(bytes.size());
        return false;
    }
    entries.assign(TimelineLength, TimelineEntry{0, 0, 0});
    for (int i = 0; i < TimelineLength; ++i) {
        int words[3];
        for (int k = 0; k < 3; ++k) {
            std::uint32_t u = 0;
            for (int b = 0; b < 4; ++b) {
                u |= static_cast<std::uint32_t>(bytes[12 * i + 4 * k + b]) << (8 * b);
            }
            words[k] = static_cast<int>(u);
        }
        entries[i] = TimelineEntry{words[0], words[1], words[2]};
    }
    return true;
}

// Prints each non-empty entry as "@position name x y", with position = index × units; stage 13's
// entry 10 prints as "@150". A code the table does not name prints as its number, which then fails
// to compile back. Empty entries print nothing, so any x and y they held are lost.
std::string DecompileTimeline(const std::vector<TimelineEntry>& entries, int stage)
{
    const TimelineStageCodes* table = FindTimelineStage(stage);
    std::string out = "stage " + std::to_string(stage) + "\n";
    const int units = TimelineUnitsPerEntry(stage);
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const TimelineEntry& e = entries[i];
        // An empty entry is played as nothing, whatever its x and y; stage
        // 13's controller reads every code below 1 as empty.
        if (e.code == 0 || (stage == RelativeStage && e.code < 1)) {
            continue;
        }
        const char* name = table != nullptr ? CodeName(*table, e.code) : nullptr;
        out += '@';
        out += std::to_string(static_cast<std::int64_t>(i) * units) + " " + (name != nullptr ? std::string(name) : std::to_string(e.code)) +
               " " + std::to_string(e.x) + " " + std::to_string(e.y) + "\n";
    }
    return out;
}

// Strips the directory at either kind of slash and lowercases the rest. Only dataNN.dat or
// stageNN.txt with two digits match: "maps/DATA03.DAT" gives 3, while "data3.dat" gives 0.
// "data00.dat" also gives 0, the same as no match.
int TimelineStageOfFileName(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of("/\\");
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    for (char& ch : name) {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    for (const char* pattern : {"data", "stage"}) {
        const std::string prefix = pattern;
        const std::string suffix = prefix == "data" ? ".dat" : ".txt";
        if (name.size() == prefix.size() + 2 + suffix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            name.compare(prefix.size() + 2, suffix.size(), suffix) == 0) {
            const char tens = name[prefix.size()];
            const char ones = name[prefix.size() + 1];
            if (std::isdigit(static_cast<unsigned char>(tens)) && std::isdigit(static_cast<unsigned char>(ones))) {
                return (tens - '0') * 10 + (ones - '0');
            }
        }
    }
    return 0;
}

// Cleared first, so text stays empty when the image cannot be read or the stage has no table. Any
// later failure keeps the text, so the caller can still write it out.
bool DecompileTimelineImage(const std::vector<unsigned char>& bytes, int stage, const std::string& sourceName,
                            std::string& text, std::string& error)
{
    text.clear();
    std::vector<TimelineEntry> entries;
    if (!ReadTimelineFileImage(bytes, entries, error)) {
        return false;
    }
    if (FindTimelineStage(stage) == nullptr) {
        error = "no event table for stage " + std::to_string(stage);
        return false;
    }
    text = DecompileTimeline(entries, stage);
    std::vector<TimelineEntry> again;
    int compiledStage = 0;
    std::string why;
    // Compiled under sourceName, so errors point at lines of the written text file. Refused codes,
    // unnamed numbers and broken order rules in the image all fail here.
    if (!CompileTimelineSource(text, sourceName, again, compiledStage, why)) {
        error = "the text does not compile: " + why;
        return false;
    }
    // Slot-by-slot comparison. An empty entry such as {0, 5, 0} prints nothing and comes back as
    // {0, 0, 0}, and that difference is reported here.
    for (int i = 0; i < TimelineLength; ++i) {
        const TimelineEntry& was = entries[i];
        const TimelineEntry& is = again[i];
        if (was.code != is.code || was.x != is.x || was.y != is.y) {
            const auto show = [](const TimelineEntry& e) {
                return std::string(1, '{') + std::to_string(e.code) + ", " + std::to_string(e.x) + ", " + std::to_string(e.y) + "}";
            };
            error = "entry " + std::to_string(i) + " " + show(was) + " comes back as " + show(is) +
                    (was.code == 0 || (stage == RelativeStage && was.code < 1)
                         ? ": an entry without an event keeps no position"
                         : "");
            return false;
        }
    }
    return true;
}
