// Runs one object through the built script table, tick by tick through the
// update walk, and records what it did: its path, the shots it fired, the
// sounds, and the changes of its phase, state and hit mode.
//
//   ScriptRunTest (a WorldTest with the table built and a player placed)
//   RunScript({.kind = ..., .pattern = 36, .firstStep = 1, ...})
//
// Set ZV_SCRIPT_PATH=1 to print every run's path and events.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/geometry.h"
#include "framework/sound.h"
#include "objects/object_pool.h"
#include "objects/player_record.h"
#include "objects/spawn.h"
#include "objects/sprite_sizes.h"
#include "objects/update_dispatch.h"
#include "objects/world_fixture.h"
#include "scripts/script_table.h"

struct ScriptRunSetup {
    int kind = ObjectKind::SmallEnemyA;
    int width = 64;               // the kind's sprite size for the run
    int height = 48;
    int pattern = 0;
    int firstStep = 0;            // the step that runs first (stored as firstStep - 1)
    int x = 1280;
    int y = 960;
    int z = SpawnDepth;
    int playerX = 1240;           // the player's recorded (top-left) point
    int playerY = 940;
    int playerZ = ViewDepth;
    int tickLimit = 5000;
    int parkTicks = 120;          // ticks without moving that count as parked
    bool spawnDefaults = false;   // start from the kind's spawn defaults, not a bare record
    int hitShape = 0;
    int shotKind = ObjectKind::EnemyBulletA;   // what its aimed and timed shots are
    int velZ = 0;                 // depth speed given before the start
    int mirrored = 0;
    int angle = 0;                // flat motion given before the start
    int speed = 0;
    int hitMode = 0;
    int anchorX = 0;
    int anchorY = 0;
    int anchorZ = 0;
    int fireTimer = 0;            // timed fire armed by the creator
};

enum class ScriptRunEnd { Removed, Parked, TickLimit };

struct ScriptRunPoint {
    int x, y, z;
};

struct ScriptRunShot {
    int tick;
    int kind;
    int slot;
    int x, y, z;
};

struct ScriptRunSound {
    int tick;
    int soundId;
};

struct ScriptRunChange {
    int tick;
    const char* word;   // "phase", "state" or "hitMode"
    int from, to;
};

struct ScriptRunStep {
    int tick;
    int pattern, step;   // the last step run in that tick
};

struct ScriptRunResult {
    ScriptRunEnd end = ScriptRunEnd::TickLimit;
    int ticks = 0;                        // ticks run
    int slot = -1;
    int stillTicks = 0;                   // ticks at the end without a change of position
    std::vector<ScriptRunPoint> path;     // after each tick; path[0] is the start
    std::vector<ScriptRunShot> shots;     // objects of kinds 110-116 that appeared
    std::vector<ScriptRunSound> sounds;
    std::vector<ScriptRunChange> changes;
    std::vector<ScriptRunStep> steps;     // ticks in which the stored step changed
    GameObject last{};                    // the record after the last tick it lived

    int ShotCount() const { return static_cast<int>(shots.size()); }
    const ScriptRunPoint& End() const { return path.back(); }
    // The ticks at which the word took the value (empty when it never did).
    std::vector<int> TicksOf(const char* word, int value) const
    {
        std::vector<int> ticks;
        for (const ScriptRunChange& c : changes) {
            if (std::string(c.word) == word && c.to == value) {
                ticks.push_back(c.tick);
            }
        }
        return ticks;
    }
    // True when the stored step was (pattern, step) after some tick.
    bool Visited(int pattern, int step) const
    {
        for (const ScriptRunStep& s : steps) {
            if (s.pattern == pattern && s.step == step) {
                return true;
            }
        }
        return false;
    }
    int MinX() const { return Extreme(&ScriptRunPoint::x, true); }
    int MaxX() const { return Extreme(&ScriptRunPoint::x, false); }
    int MinY() const { return Extreme(&ScriptRunPoint::y, true); }
    int MaxY() const { return Extreme(&ScriptRunPoint::y, false); }
    int MinZ() const { return Extreme(&ScriptRunPoint::z, true); }
    int MaxZ() const { return Extreme(&ScriptRunPoint::z, false); }

private:
    int Extreme(int ScriptRunPoint::*field, bool lowest) const
    {
        int value = path.front().*field;
        for (const ScriptRunPoint& p : path) {
            value = lowest ? std::min(value, p.*field) : std::max(value, p.*field);
        }
        return value;
    }
};

inline const char* ScriptRunEndName(ScriptRunEnd end)
{
    switch (end) {
    case ScriptRunEnd::Removed:
        return "removed";
    case ScriptRunEnd::Parked:
        return "parked";
    case ScriptRunEnd::TickLimit:
        return "tick limit";
    }
    return "?";
}

inline bool IsEnemyShotKind(int kind)
{
    return kind >= ObjectKind::EnemyBulletA && kind <= ObjectKind::EnemyBulletE;
}

// Starts the object described by setup in an empty pool and runs it. Needs a
// WorldTest world (tables, sizes, sound handles) and a built script table.
inline ScriptRunResult RunScript(const ScriptRunSetup& setup)
{
    ScriptRunResult result;
    if (setup.kind >= 0 && setup.kind < SpriteSetCount) {   // kinds 201-205 have no sprite set
        SpriteSetTable[setup.kind].width = setup.width;
        SpriteSetTable[setup.kind].height = setup.height;
    }
    SpriteSetTable[ObjectKind::PlayerShip].width = 80;
    SpriteSetTable[ObjectKind::PlayerShip].height = 40;
    PlayerRecord.kind = ObjectKind::PlayerShip;
    PlayerRecord.posX = setup.playerX;
    PlayerRecord.posY = setup.playerY;
    PlayerRecord.posZ = setup.playerZ;

    int slot = -1;
    if (setup.spawnDefaults) {
        slot = SpawnObject(setup.kind, setup.x, setup.y, setup.z);
    } else {
        slot = AllocObjectSlot();
    }
    if (!IsPoolSlot(slot)) {
        ADD_FAILURE() << "no slot for the run";
        return result;
    }
    GameObject& object = ObjectPool[slot];
    if (!setup.spawnDefaults) {
        // A bare record: no motion, no animation, no fire of its own.
        object = GameObject{};
        object.speed = 0;
        object.accel = 0;
        object.animPeriod = 0;
        object.waitType = 0;
        object.belowGround = 1;
    }
    object.kind = setup.kind;
    object.spriteSet = setup.kind;
    object.posX = setup.x;
    object.posY = setup.y;
    object.posZ = setup.z;
    object.hitShape = setup.hitShape;
    object.shotKind = setup.shotKind;
    object.velZ = setup.velZ;
    object.mirrored = setup.mirrored;
    object.angle = setup.angle;
    object.speed = setup.speed;
    object.hitMode = setup.hitMode;
    object.anchorX = setup.anchorX;
    object.anchorY = setup.anchorY;
    object.anchorZ = setup.anchorZ;
    object.fireTimer = setup.fireTimer;
    object.scriptPattern = setup.pattern;
    object.scriptStep = setup.firstStep - 1;
    object.stepTimer = 1;
    result.slot = slot;
    result.path.push_back({object.posX, object.posY, object.posZ});

    int kinds[ObjectPoolSize];
    for (int s = 0; s < ObjectPoolSize; s++) {
        kinds[s] = ObjectPool[s].kind;
    }
    int phase = object.phase;
    int state = object.state;
    int hitMode = object.hitMode;
    int lastPattern = object.scriptPattern;
    int lastStep = object.scriptStep;
    int still = 0;     // ticks without a move or a step
    int unmoved = 0;   // ticks without a move
    result.last = object;

    for (int tick = 1; tick <= setup.tickLimit; tick++) {
        const std::size_t soundsBefore = HeadlessSoundCalls().size();
        UpdateAllObjects();
        result.ticks = tick;

        for (std::size_t i = soundsBefore; i < HeadlessSoundCalls().size(); i++) {
            const HeadlessSoundCall& call = HeadlessSoundCalls()[i];
            if (call.name != "PlaySoundHandle") {
                continue;
            }
            for (int id = 0; id < SoundIdCount; id++) {
                if (SoundEffectHandles[id] == call.a) {
                    result.sounds.push_back({tick, id});
                    break;
                }
            }
        }
        for (int s = 0; s < ObjectPoolSize; s++) {
            const GameObject& other = ObjectPool[s];
            if (s != slot && other.kind != kinds[s] && IsEnemyShotKind(other.kind)) {
                result.shots.push_back({tick, other.kind, s, other.posX, other.posY, other.posZ});
            }
            kinds[s] = other.kind;
        }

        if (object.kind != setup.kind) {
            result.end = ScriptRunEnd::Removed;
            break;
        }
        result.last = object;
        const ScriptRunPoint before = result.path.back();
        result.path.push_back({object.posX, object.posY, object.posZ});
        const struct {
            const char* word;
            int* seen;
            int now;
        } words[] = {{"phase", &phase, object.phase}, {"state", &state, object.state},
                     {"hitMode", &hitMode, object.hitMode}};
        for (const auto& w : words) {
            if (*w.seen != w.now) {
                result.changes.push_back({tick, w.word, *w.seen, w.now});
                *w.seen = w.now;
            }
        }
        if (object.scriptPattern != lastPattern || object.scriptStep != lastStep) {
            lastPattern = object.scriptPattern;
            lastStep = object.scriptStep;
            result.steps.push_back({tick, lastPattern, lastStep});
            still = 0;
        }
        const bool moved = before.x != object.posX || before.y != object.posY || before.z != object.posZ;
        still = moved ? 0 : still + 1;
        unmoved = moved ? 0 : unmoved + 1;
        result.stillTicks = unmoved;
        const bool stepPending = object.stepTimer > 0 && object.stepTimer <= setup.tickLimit - tick;
        if (still >= setup.parkTicks && !stepPending) {
            result.end = ScriptRunEnd::Parked;
            break;
        }
    }

    if (std::getenv("ZV_SCRIPT_PATH") != nullptr) {
        std::printf("pattern %d from step %d, kind %d: %s after %d ticks\n", setup.pattern, setup.firstStep,
                    setup.kind, ScriptRunEndName(result.end), result.ticks);
        for (std::size_t t = 0; t < result.path.size(); t++) {
            const ScriptRunPoint& p = result.path[t];
            std::printf("  %5zu  %7d %7d %5d\n", t, p.x, p.y, p.z);
        }
        for (const ScriptRunStep& s : result.steps) {
            std::printf("  tick %d: step (%d, %d)\n", s.tick, s.pattern, s.step);
        }
        for (const ScriptRunShot& s : result.shots) {
            std::printf("  tick %d: shot kind %d at (%d, %d, %d)\n", s.tick, s.kind, s.x, s.y, s.z);
        }
        for (const ScriptRunChange& c : result.changes) {
            std::printf("  tick %d: %s %d -> %d\n", c.tick, c.word, c.from, c.to);
        }
        for (const ScriptRunSound& s : result.sounds) {
            std::printf("  tick %d: sound %d\n", s.tick, s.soundId);
        }
    }
    return result;
}

// A world with the script table built, for runs of the game's own patterns.
class ScriptRunTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        for (auto& pattern : ScriptTable) {
            for (ScriptStep& step : pattern) {
                step = ScriptStep{};
            }
        }
        ASSERT_EQ(BuildScriptTable(), 0);
        // Sizes of the shot kinds, so that aimed shots start from a centre.
        for (int kind = ObjectKind::EnemyBulletA; kind <= ObjectKind::EnemyBulletE; kind++) {
            SetKindSize(kind, 16, 16);
        }
        SetKindSize(ObjectKind::Explosion, 64, 64);
    }
};
