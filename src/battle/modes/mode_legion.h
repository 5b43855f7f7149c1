#pragma once

#include "battle/modes/special_mode.h"
#include "modes/core/dungeon_configs.h"

// A squad of heroes fights one after another, forging a ring with an option chosen between the waves.
class ModeLegion : public SpecialMode {
public:
    ModeLegion(LegionConfig& config, int difficulty);

    void WaveComplete() override;
    void WinStage() override;
    void FailStage() override;

private:
    float GetTimePlayMode() const override { return 0; }

public:
    void Destroy() override;

    // One roll each for the option popup, as (hit, miss).
    std::pair<bool, bool> GetFirstRandomRate() const { return m_config.legionOptionRandomRate.GetFirstRandom(); }
    std::pair<bool, bool> GetRefreshRandomRate() const { return m_config.legionOptionRandomRate.GetRefreshRandom(); }
    bool HasGradeIncrease() const { return m_config.isMaxOptionGradeIncrease; }

private:
    const LegionConfig& m_config;
};
