#pragma once

#include <memory>

#include "battle/modes/mode_base.h"

// The campaign: five waves to a stage, the last a boss. Its state is all in the save, so it goes on where it stopped.
class ModeNormal : public ModeBase {
public:
    static constexpr int BOSS_WAVE = 4;

    void WaveComplete() override;
    void WinStage() override;
    void FailStage() override;
    void SpawnMonsters() override;

protected:
    int GetCurrentStage() const override;
    int GetCurrentWave() const override;
    bool IsBoss() const override { return GetCurrentWave() == BOSS_WAVE; }

public:
    std::string GetLevelText() const override;

protected:
    void UpdateBackground() override;

private:
    // Held by the fade's callback: a mode started before the fade ends would otherwise free this one first.
    std::shared_ptr<ModeNormal> Self() { return std::static_pointer_cast<ModeNormal>(shared_from_this()); }
};
