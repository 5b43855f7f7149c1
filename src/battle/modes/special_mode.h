#pragma once

#include <utility>

#include "battle/modes/mode_base.h"
#include "engine/base/event.h"

class PlayModeConfig;

// What the seven modes beside the campaign share: a configuration, a difficulty, waves counted in memory, and one
// outcome to a run. Each mode's fields, wave list, name label, timer and unsubscribing are kept here once, not in
// each mode; `modeConfig` is of the shared configuration type, and a mode that reads its own type's fields keeps that
// view beside it as `m_config`.
class SpecialMode : public ModeBase {
public:
    // A mode dropped without its Destroy, as at the game's end, would otherwise leave its handlers on the hub calling
    // into a freed mode.
    ~SpecialMode() override { SpecialMode::Destroy(); }

    void SpawnMonsters() override;

protected:
    int GetCurrentStage() const override { return difficulty; }
    int GetCurrentWave() const override { return m_currentWave; }
    float GetTimePlayMode() const override;

public:
    std::string GetLevelText() const override { return name(); }
    void Destroy() override;

protected:
    SpecialMode(PlayModeConfig& config, int difficulty) : modeConfig(config), difficulty(difficulty) {}

    std::string name() const;
    int maxWave() const;
    static void Announce(const std::vector<EnemyData>& wave, bool boss = false);

    // True only the first time, for whoever is about to raise the run's outcome. A run has one outcome: a kill during
    // the fade of a failure, or a death or the timer after a win, would otherwise end it a second time. No later wave
    // starts once it has ended: a wave cleared after the end would move the field on, or open the legion's option
    // popup, while the run's result is shown.
    bool EndRun() { return !std::exchange(m_ended, true); }
    bool ended() const { return m_ended; }

    PlayModeConfig& modeConfig;
    const int difficulty;
    int m_currentWave = 0;
    // They end with the mode.
    std::vector<Subscription> m_subscriptions;

private:
    bool m_ended = false;
};
