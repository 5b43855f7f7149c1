#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/enemy_data.h"
#include "core/types.h"

class PlayModeConfig;

// The outcomes of a wave and of a run.
class IMode {
public:
    virtual ~IMode() = default;

    virtual void WaveComplete() = 0;
    virtual void WinStage() = 0;
    virtual void FailStage() = 0;
};

// What differs between the play modes, which all run on the same battle loop. One lives from a mode's start to
// the next start. It can hold itself alive: a mode whose win opens a popup that starts the next mode, or whose fade
// ends after the next one started, would otherwise go on in freed memory.
class ModeBase : public IMode, public std::enable_shared_from_this<ModeBase> {
public:
    static constexpr float TRANSITION_SECONDS = 0.2f;

    // Built here rather than in `GameLogic`, whose `OnStartMode` looks the mode's configuration up and calls it: which
    // class fights which mode stays beside the classes.
    static std::shared_ptr<ModeBase> Create(PlayMode playMode, int difficulty, PlayModeConfig* config);
    // The name under which a special mode's starts and failures are measured; null for those that are not. Kept
    // beside the modes so that the start, the failure and the timer's end cannot name one mode two ways.
    static const char* TrackedName(PlayMode playMode);

    void WaveComplete() override {}
    void WinStage() override {}
    void FailStage() override {}
    virtual void SpawnMonsters() {}

    int currentStage() const { return GetCurrentStage(); }
    int currentWave() const { return GetCurrentWave(); }
    bool isBoss() const { return IsBoss(); }
    float timePlayMode() const { return GetTimePlayMode(); }

protected:
    virtual int GetCurrentStage() const { return 0; }
    virtual int GetCurrentWave() const { return 0; }
    virtual bool IsBoss() const { return false; }
    virtual float GetTimePlayMode() const { return 0; }

public:
    // Nothing calls it and no mode overrides it.
    virtual void Pause() {}
    virtual std::string GetLevelText() const { return {}; }

protected:
    // Called by the mode itself: the loop never asks for it.
    virtual void UpdateBackground() {}

public:
    // Undoes what the mode changed outside itself.
    virtual void Destroy() {}

protected:
    // Only a mode is built, never the bare base.
    ModeBase() = default;

    // Lets the pool make every enemy of the wave.
    static void UpdatePoolObject(const std::vector<EnemyData>& wave);
};
