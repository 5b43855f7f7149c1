#pragma once

#include "battle/modes/special_mode.h"
#include "modes/angry_giant/angry_giant_config.h"
#include "modes/core/dungeon_configs.h"
#include "modes/core/mode_controller.h"

// Two modes set one foe with a row of health bars against the hero; each bar is a wave.

// The king cannot be lost to: the run ends as a win with the damage done.
class ModeDwarvenKing : public SpecialMode {
public:
    ModeDwarvenKing(DwarvenKingConfig& config, int difficulty);

    void WaveComplete() override;
    void WinStage() override;
    void FailStage() override { WinStage(); }

private:
    void OnUpdateHealthBarModeDemonKing(float amount);
    void OnUpdateModeKing(double excess, const ModeController::NextBar& nextBar);

    const DwarvenKingConfig& m_config;
    // What is left of the present bar, from 1 to 0; whole until the king reports a hit, as a king never hit has taken
    // no damage for the record.
    float m_amount = 1;
};

// One blow can break several of the giant's bars.
class ModeAngryGiantNewbie : public SpecialMode {
public:
    ModeAngryGiantNewbie(AngryGiantConfig& config, int rank, int level);

    void WaveComplete() override;
    void WinStage() override;
    void FailStage() override;
    void SpawnMonsters() override { Announce(modeConfig.GetEnemyDatas(difficulty, level)); }
    std::string GetLevelText() const override;

    bool CanUpgradeLevel() const { return m_currentWave >= maxWave(); }
    // The tier and the league level that the run is fought at, which the win popup reads. The tier is kept in the
    // shared `difficulty` field, where every other mode keeps its own.
    int rank() const { return difficulty; }
    int leagueLevel() const { return level; }
    const AngryGiantConfig& config() const { return m_config; }

private:
    void OnUpdateModeAngryGiant(double excess, const ModeController::NextBar& nextBar);

    const AngryGiantConfig& m_config;
    // After the wave count, which the shared base keeps for every mode: only the giant fights at a league level.
    const int level;
};
