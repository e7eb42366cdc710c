/*
 * Spawns the plain stage events kept as EventRow data, plus a few fixed set pieces: post rows,
 * corner squads, a trio, a spinning boss and its riders. RunEventRow walks a row's members. For
 * each it finds a point through PlaceMember, spawns it, writes the row's extra words and starts
 * its script. The set pieces call SpawnStageObject, StartObjectScript and SpawnLinkedEffect from
 * stage_events.cpp directly. Each one stops at the first spawn that finds no room, and the members
 * already spawned stay in play.
 */
#include "stages/stage_event_rows.h"

#include <cstdint>

#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/placement.h"
#include "objects/shared_tables.h"
#include "objects/word_arithmetic.h"

namespace {

// Writes the member's world point into *x and *y. The place is looked up for every spot, but only
// Fixed and Screen use it.
void PlaceMember(const EventRow& row, int member, const StageEventPoint& point, int* x, int* y)
{
    // Members cycle through the places: with two places, member 3 takes at[1]. A count of 0 makes
    // every member share at[0].
    const EventPlace& place = row.places.at[row.places.count > 0 ? member % row.places.count : 0];
    switch (row.spot) {
    case EventSpot::EventX:
        *x = point.eventX;
        *y = 0;
        break;
    case EventSpot::EventPoint:
        *x = point.eventX;
        *y = point.eventY;
        break;
    case EventSpot::TimelinePoint:
        *x = point.timelineX;
        *y = point.timelineY;
        break;
    case EventSpot::TimelineScreen:
        ConvertScreenToWorld(point.timelineX, point.timelineY, ResolveDepth(row.depth), x, y);
        break;
    case EventSpot::Fixed:
        *x = ResolveStageEventEdge(place.x);
        *y = ResolveStageEventEdge(place.y);
        break;
    case EventSpot::Screen:
        ConvertScreenToWorld(place.x, place.y, ResolveDepth(row.depth), x, y);
        break;
    }
}

}  // namespace

int RunEventRow(const EventRow& row, const StageEventPoint& point)
{
    for (int i = 0; i < row.count; i++) {
        int x = 0;
        int y = 0;
        PlaceMember(row, i, point, &x, &y);
        // A failed spawn ends the whole row, so later members never appear while earlier ones keep
        // running.
        const int slot = SpawnStageObject(row.kind, x, y, ResolveDepth(row.depth));
        if (slot < 0) {
            break;
        }
        GameObject& object = ObjectPool[slot];
        // The writes end at the first null word, or after MaxRowWrites.
        for (const WordWrite& write : row.writes) {
            if (write.word == nullptr) {
                break;
            }
            object.*write.word = write.value;
        }
        // Member i starts at step firstStep + stepPerMember x i on its (1 + stagger x i)-th
        // update. With firstStep 4, stepPerMember 2 and stagger 15, member 2 starts at step 8 on
        // update 31.
        if (row.pattern != NoScript) {
            StartObjectScript(object, row.pattern, row.firstStep + row.stepPerMember * i, 1 + row.stagger * i);
        }
    }
    return -1;
}

int SpawnPostRow(const StageEventPoint& point)
{
    return SpawnSpacedPostRow(point, 1280);
}

int SpawnSpacedPostRow(const StageEventPoint& point, int step)
{
    // With step 1280 and an event x of 0, the first post asks for x 0, the second for the first
    // post's x - 1280, and the third for the second post's x + 2560.
    const int offsets[3] = {0, -step, 2 * step};
    int x = point.eventX;
    for (const int offset : offsets) {
        const int post = SpawnStageObject(ObjectKind::PostObstacle, AddWords(x, offset), 0, SpawnDepth);
        if (post < 0) {
            break;
        }
        // The x is read back from the pool, so any change the spawn itself makes to x carries into
        // the next post's offset.
        x = ObjectPool[post].posX;
    }
    return -1;
}

int SpawnCornerSquad(const CornerSquad& squad)
{
    const EventPlace corners[4] = {{400, 800}, {400, 1600}, {2160, 1600}, {2160, 800}};
    for (int i = 0; i < 4; i++) {
        int x = 0;
        int y = 0;
        ConvertScreenToWorld(corners[i].x, corners[i].y, SpawnDepth, &x, &y);
        const int enemy = SpawnStageObject(squad.kind, x, y, SpawnDepth);
        if (enemy < 0) {
            break;
        }
        GameObject& object = ObjectPool[enemy];
        // A negative shotKind, or a fireTimer of 0 or less, keeps the kind's spawn default.
        if (squad.shotKind >= 0) {
            object.shotKind = squad.shotKind;
        }
        if (squad.fireTimer > 0) {
            object.fireTimer = squad.fireTimer;
        }
        StartObjectScript(object, squad.pattern, squad.steps[i], 1);
        // A failed effect ends the squad, and the enemy just spawned stays without its effect.
        if (squad.linked && SpawnLinkedEffect(enemy, x, y, SpawnDepth) < 0) {
            break;
        }
    }
    return -1;
}

int SpawnGlowingTrio()
{
    int x = 0;
    int y = 0;
    // All three members spawn at this one world point; only their script steps 0, 30 and 60 set
    // them apart.
    ConvertScreenToWorld(1280, 1280, SpawnDepth, &x, &y);
    for (int i = 0; i < 3; i++) {
        const int enemy = SpawnStageObject(ObjectKind::SmallEnemyA, x, y, SpawnDepth);
        if (enemy < 0) {
            break;
        }
        GameObject& object = ObjectPool[enemy];
        object.hitMode = 2;
        object.animFrame = 0;
        object.animFrameCount = 1;
        object.shotKind = ObjectKind::EnemyBulletB;
        object.blockSound = SoundId::HitNoDamage;
        object.damageSound = -1;
        object.appearSound = SoundId::EnemyAppearC;
        object.shotSound = SoundId::EnemyShotC;
        StartObjectScript(object, 58, 30 * i, 1);
        if (SpawnLinkedEffect(enemy, x, y, SpawnDepth) < 0) {
            break;
        }
    }
    return -1;
}

int SpawnSpinningBoss(int kind, int pattern)
{
    const int boss = SpawnStageObject(kind, 1280, 960, SpawnDepth - 80);
    if (boss < 0) {
        // When the boss finds no room, the first BossList entry is marked empty before returning
        // -1.
        BossList[0][0] = -1;
        return -1;
    }
    StartObjectScript(ObjectPool[boss], pattern, 0, 1);
    // The fight's holders are forgotten whether or not the effect finds room:
    // left as an earlier fight set them, the first attack would free a
    // dimming or a banner that is not its own.
    ForgetBossFightHolders();
    const int effect = SpawnLinkedEffect(boss, 1280, 960, SpawnDepth);
    // The spin rate is written only when the effect found room; the boss slot is returned either
    // way.
    if (effect >= 0) {
        ObjectPool[effect].spinRate = 355;
    }
    return boss;
}

int SpawnRidingAnimation(int boss, int anchorX, int anchorY, int anchorZ)
{
    // boss must be a valid slot index, since no liveness check is made here, unlike in
    // SpawnLinkedEffect. Its kind is read before the spawn.
    const int bossKind = ObjectPool[boss].kind;
    const int animation = SpawnStageObject(ObjectKind::LinkedAnimation, 1280, 960, SpawnDepth - 80);
    if (animation < 0) {
        return -1;
    }
    GameObject& linked = ObjectPool[animation];
    // This is the same link SpawnLinkedEffect makes, with phase holding the boss slot and state
    // its kind, but the anchors come from the caller.
    linked.phase = boss;
    linked.state = bossKind;
    linked.anchorX = anchorX;
    linked.anchorY = anchorY;
    linked.anchorZ = anchorZ;
    linked.animPeriod = 2;
    return animation;
}
