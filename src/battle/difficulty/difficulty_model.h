/*
 * Keeps one shared copy of the campaign tables beside two walking speeds that can change without
 * touching them. Init stores the tables and loads the speeds from them; prefab and text queries
 * then pass straight through to the stored config.
 */
#pragma once

#include <string>
#include <vector>

#include "battle/difficulty/level_difficulty_config.h"
#include "battle/enemy_data.h"
#include "core/saved.h"

// The campaign's waves, scenery and difficulty names by stage value, and how fast foes walk at present.
class DifficultyModel {
public:
    static constexpr const char* M_DIFFICULT_CURRENT_BACKGROUND = "difficult-current-background";

    static inline LevelDifficultyConfig config;
    static inline Saved<int> currentBackground{M_DIFFICULT_CURRENT_BACKGROUND};

    static void Init(LevelDifficultyConfig config);
    // Puts both speeds back to the tables' values, undoing UpdateSpeedEnemys.
    static void LoadData();

    static void UpdateSpeedEnemys(float speedEnemy, float speedBoss);
    static float speedEnemyBase() { return m_speedEnemyBase; }
    static float speedBossBase() { return m_speedBossBase; }

    static EnemyStrength GetDifficultyEnemy(int stage) { return config.GetDifficultyEnemy(stage); }
    static EnemyStrength GetDifficultyBoss(int stage) { return config.GetDifficultyBoss(stage); }
    static LayoutName GetRandomEnemy(int stage, int wave) { return config.GetRandomEnemy(stage, wave); }
    static LayoutName GetRandomBoss(int stage) { return config.GetRandomBoss(stage); }
    // A boss wave is a single entry. Otherwise stage 5 gives (5 + 2) / 2 = 3 foes, and from stage
    // 18 on it is 10; they share one strength, but each draws its own prefab.
    static std::vector<EnemyData> GetEnemyDatas(int stage, int wave, bool isBoss);

    static std::string GetText(int index, bool color) { return config.GetText(index, color); }
    static std::string GetLocaleKey(int index) { return config.GetLocaleKey(index); }
    static std::string GetColorText(int index) { return config.GetColorText(index); }

    // Gives 0 when no range covers the stage, and the stage itself when the UI config answers with
    // a negative id.
    static int GetCurrentBackgroundIndex(int stage);
    static void UpdateCurrentBackground(int index) { currentBackground.Set(index); }

private:
    static inline float m_speedBossBase = 0;
    static inline float m_speedEnemyBase = 0;
};
