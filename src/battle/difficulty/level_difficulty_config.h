/*
 * Reads the campaign's tables from data nodes and answers lookups by stage, wave or text index.
 * Stage lookups go through FindRange and text lookups through FindText, and both have fallbacks
 * for values outside the tables.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_name.h"
#include "engine/base/geometry.h"

class DataNode;

struct DifficultyText {
    std::string text;
    TextKey localeKey;
    Color color;

    void Read(const DataNode& in);
};

struct EnemyStats {
    float baseMoveSpeed = 0;

    void Read(const DataNode& in);
};

struct WaveConfig {
    std::vector<LayoutName> enemies;

    void Read(const DataNode& in);
};

// Who appears, and before which scenery, over one range of stage values.
struct EnemyConfigByDifficulty {
    int startStage = 0;
    int endStage = 0;
    SpriteName background;
    std::vector<WaveConfig> waveConfigs;
    std::vector<LayoutName> bossPrefabs;

    void Read(const DataNode& in);
};

struct EnemyStrength {
    double health = 0;
    double damage = 0;
};

// The campaign's foes and the names of its difficulties. Their strength comes from the remote tables.
class LevelDifficultyConfig {
public:
    void Read(const DataNode& in);

    // Null outside every range.
    const EnemyConfigByDifficulty* FindRange(int stage) const;
    // Empty when no range or no wave list fits. A wave past the end takes the last list: with 3
    // lists, wave 7 reads index 2.
    std::vector<LayoutName> GetEnemyList(int stage, int wave) const;
    LayoutName GetRandomEnemy(int stage, int wave) const;
    LayoutName GetRandomBoss(int stage) const;

    std::string GetText(int index, bool color) const;
    std::string GetLocaleKey(int index) const;
    // Six hex digits without a leading #; FFFFFF outside the list.
    std::string GetColorText(int index) const;

    // The stage is an index into the main table, held to its last row; a custom row with exactly
    // this stage number then replaces both health and damage.
    static EnemyStrength GetDifficultyEnemy(int stage);
    static EnemyStrength GetDifficultyBoss(int stage);

    std::vector<DifficultyText> difficultyTexts;
    EnemyStats basicEnemyStats;
    EnemyStats bossEnemyStats;
    LayoutName basicEnemyPrefab;
    LayoutName bossEnemyPrefab;
    // Both ends of a range are inclusive, and where ranges overlap the earlier entry wins.
    std::vector<EnemyConfigByDifficulty> enemyConfigByDifficulties;

private:
    const DifficultyText* FindText(int index) const;
};
