#include "battle/difficulty/difficulty_model.h"

#include <algorithm>

#include "core/config_loader.h"
#include "ui/ui_config.h"

namespace {

constexpr int LARGEST_WAVE = 10;

// A restart of the game boots again and hands the tables over afresh; until then the old run's tables and the secret
// room's speeds must not linger.
const OnRestart reset{[] { DifficultyModel::Init({}); }};

}  // namespace

void DifficultyModel::Init(LevelDifficultyConfig config) {
    DifficultyModel::config = std::move(config);
    LoadData();
}

void DifficultyModel::LoadData() {
    m_speedEnemyBase = config.basicEnemyStats.baseMoveSpeed;
    m_speedBossBase = config.bossEnemyStats.baseMoveSpeed;
}

void DifficultyModel::UpdateSpeedEnemys(float speedEnemy, float speedBoss) {
    m_speedEnemyBase = speedEnemy;
    m_speedBossBase = speedBoss;
}

std::vector<EnemyData> DifficultyModel::GetEnemyDatas(int stage, int wave, bool isBoss) {
    if (isBoss) {
        EnemyData boss;
        boss.prefab = GetRandomBoss(stage);
        const EnemyStrength strength = GetDifficultyBoss(stage);
        boss.health = strength.health;
        boss.damage = strength.damage;
        return {boss};
    }
    // Half of the stage's number rounded up, (stage + 1) / 2, in whole numbers so that the largest stage cannot
    // overflow. Held at one foe: a damaged save's stage below 0 would ask for a wave of none, and the battle would
    // stand still.
    std::vector<EnemyData> enemies(stage < 19 ? std::max(1, (stage + 2) / 2) : LARGEST_WAVE);
    const EnemyStrength strength = GetDifficultyEnemy(stage);
    for (EnemyData& enemy : enemies) {
        enemy.prefab = GetRandomEnemy(stage, wave);
        enemy.health = strength.health;
        enemy.damage = strength.damage;
    }
    return enemies;
}

int DifficultyModel::GetCurrentBackgroundIndex(int stage) {
    const EnemyConfigByDifficulty* range = config.FindRange(stage);
    if (!range) return 0;
    const int index = ConfigLoader::instance().uiConfig->GetBackgroundId(range->background, PlayMode::Normal);
    return index < 0 ? stage : index;
}
