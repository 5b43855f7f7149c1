/*
 * Supplies the defaults a mode can override: the wave for the run's difficulty and wave index goes
 * from the configuration to Announce, which updates the pool before it triggers the spawner.
 */
#include "battle/modes/special_mode.h"

#include "core/game_controller.h"
#include "core/game_utils.h"
#include "modes/core/play_mode_config.h"

void SpecialMode::SpawnMonsters() {
    Announce(modeConfig.GetEnemyDatas(difficulty, m_currentWave));
}

void SpecialMode::Destroy() {
    // The list is not emptied, so the destructor ends them again after a Destroy, which does
    // nothing more.
    for (Subscription& subscription : m_subscriptions) subscription.End();
}

float SpecialMode::GetTimePlayMode() const {
    return static_cast<float>(modeConfig.maxBattleTime);
}

std::string SpecialMode::name() const {
    return GameUtils::GetLocalizedStringByKey(modeConfig.nameLocaleKey);
}

int SpecialMode::maxWave() const {
    return modeConfig.maxWave;
}

void SpecialMode::Announce(const std::vector<EnemyData>& wave, bool boss) {
    UpdatePoolObject(wave);
    GameController::TriggerSpawner(wave, boss);
}
