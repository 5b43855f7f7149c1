#include "battle/difficulty/difficulty_model.h"

#include <algorithm>
#include <cmath>

#include "core/config_loader.h"
#include "ui/ui_config.h"

namespace {

constexpr int LARGEST_WAVE = 10;

const OnRestart reset{[] { DifficultyModel::Init({}); }};

}  // namespace

void DifficultyModel::Init(LevelDifficultyConfig newConfig) {
    config = std::move(newConfig);
    LoadData();
}

void DifficultyModel::LoadData() {
    UpdateSpeedEnemys(config.basicEnemyStats.baseMoveSpeed, config.bossEnemyStats.baseMoveSpeed);
}

void DifficultyModel::UpdateSpeedEnemys(float speedEnemy, float speedBoss) {
    m_speedEnemyBase = speedEnemy;
    m_speedBossBase = speedBoss;
}

std::vector<EnemyData> DifficultyModel::GetEnemyDatas(int stage, int wave, bool isBoss) {
    const EnemyStrength strength = isBoss ? GetDifficultyBoss(stage) : GetDifficultyEnemy(stage);
    // Held at 0: a stage value below -1, which no save holds, would ask for a negative count.
    const int regular = stage + 1 < 20 ? std::max(0, static_cast<int>(std::ceil((stage + 1) * 0.5))) : LARGEST_WAVE;
    std::vector<EnemyData> enemies(isBoss ? 1 : regular);
    for (EnemyData& enemy : enemies) {
        enemy.prefab = isBoss ? GetRandomBoss(stage) : GetRandomEnemy(stage, wave);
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
