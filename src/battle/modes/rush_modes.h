#pragma once

#include "battle/modes/special_mode.h"
#include "modes/core/dungeon_configs.h"

// A number of waves against the clock. Boss rush, gold rush and village raid end a wave and a run alike, so their
// three outcomes are kept once here, not in each.
class RushMode : public SpecialMode {
public:
    void WaveComplete() override;
    void WinStage() override;
    void FailStage() override;

protected:
    using SpecialMode::SpecialMode;

    // Whether the level text counts the waves, and so must show the last one too.
    virtual bool countsWaves() const { return true; }
};

class ModeBossRush : public RushMode {
public:
    ModeBossRush(BossRushConfig& config, int difficulty) : RushMode(config, difficulty) {}

    std::string GetLevelText() const override;
};

class ModeGoldRush : public RushMode {
public:
    ModeGoldRush(GoldRushConfig& config, int difficulty) : RushMode(config, difficulty) {}

    void SpawnMonsters() override { Announce(modeConfig.GetEnemyDatas(difficulty, 0)); }
    std::string GetLevelText() const override;

private:
    bool countsWaves() const override { return false; }
};

class ModeVillageRaid : public RushMode {
public:
    ModeVillageRaid(VillageRaidConfig& config, int difficulty) : RushMode(config, difficulty) {}

    std::string GetLevelText() const override;
};
