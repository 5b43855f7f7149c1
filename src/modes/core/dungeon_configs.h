#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/base/lookup.h"
#include "modes/core/play_mode_config.h"

// A mode whose table has one row for each difficulty. Rows go by position, row i for difficulty i: the `level` that
// each row of the table carries is not consulted, and not kept. The rows come parsed with the data, so neither the
// table's JSON source (`m_config`) nor the authoring `UpdateData` that reads it is kept. The five tables share this
// one body, so `dataContainer`, `GetData`, `GetRewardValue` and `MaxLevel` sit here rather than in each mode's class;
// the king's `GetData` is the row of a health bar, which his result popup pays from.
template <class Row>
class DungeonConfig : public PlayModeConfig {
public:
    std::vector<Row> dataContainer;

    const Row& GetData(int level) const { return ClampedAt(dataContainer, level); }
    double GetRewardValue(int difficulty) const
        requires requires(Row row) { row.reward; }
    {
        return GetData(difficulty).reward;
    }
    int MaxLevel() const override { return static_cast<int>(dataContainer.size()) - 1; }
};

struct BossRushData {
    // Gems.
    double reward = 0;
    double hp = 0;
    double damage = 0;

    void Read(const DataNode& in);
};

// One boss after another, each a little stronger.
class BossRushConfig : public DungeonConfig<BossRushData> {
public:
    std::vector<LayoutName> bossTemplates;

    const LayoutName& GetEnemyTemplate() const;
    std::vector<EnemyData> GetEnemyDatas(int difficulty, int wave) override;
    void Read(const DataNode& in) override;
};

struct GoldRushData {
    // Coins.
    double reward = 0;
    double hp = 0;

    void Read(const DataNode& in);
};

// A target that does not hit back.
class GoldRushConfig : public DungeonConfig<GoldRushData> {
public:
    LayoutName enemyTemplate;

    const LayoutName& GetEnemyTemplate() const { return enemyTemplate; }
    // The same template alone in a list for any wave (`GetEnemiesByWave`) is left out: nothing asks for it by wave.
    std::vector<EnemyData> GetEnemyDatas(int difficulty, int wave) override;
    void Read(const DataNode& in) override;
};

struct VillageRaidData {
    // Forks.
    double reward = 0;
    double monsterHP = 0;
    double monsterDamage = 0;
    double houseHP = 0;

    void Read(const DataNode& in);
};

// Each wave is a house and its guards.
class VillageRaidConfig : public DungeonConfig<VillageRaidData> {
public:
    // The house counts as one.
    int monsterPerWave = 8;
    std::vector<LayoutName> enemyTemplates;
    std::vector<LayoutName> houseTemplates;

    std::vector<EnemyData> GetEnemyDatas(int difficulty, int wave) override;
    void Read(const DataNode& in) override;
};

// One health bar of the king, and the rewards of a run that ends on it.
struct DwarvenKingData {
    double bossHP = 0;
    double bossDamage = 0;
    int traitPoint = 0;
    int itemAmount = 0;
    // Cumulative upper bounds of a roll from 0 to 100.
    float common = 0;
    float uncommon = 0;
    float rare = 0;
    float epic = 0;

    void Read(const DataNode& in);
};

// A single foe, whose rows are his successive health bars rather than difficulties.
class DwarvenKingConfig : public DungeonConfig<DwarvenKingData> {
public:
    LayoutName bossTemplate;

    // The damage, then the health, of a bar.
    std::pair<double, double> GetKingData(int level) const;
    std::array<float, 4> GetRarityRates(int level) const;
    // The rarity of a roll from 0 to 100: the first cumulative bound that holds it, and common when none does.
    static ItemRarity RarityOfRoll(const std::array<float, 4>& rates, int roll);
    std::vector<EnemyData> GetEnemyDatas(int difficulty, int wave) override;
    void Read(const DataNode& in) override;
};

// The chance, from 0 to 1, that an offered option is for the ring rather than for the battle.
struct RandomRateLegionOption {
    float firstRandomRate = 0;
    float refreshRandomRate = 0;

    // (ring, battle): exactly one is true.
    std::pair<bool, bool> GetFirstRandom() const;
    std::pair<bool, bool> GetRefreshRandom() const;

    void Read(const DataNode& in);
};

struct LegionData {
    double hp = 0;
    double damage = 0;

    void Read(const DataNode& in);
};

// Crowds that a squad of heroes fights in turn while a ring is forged.
class LegionConfig : public DungeonConfig<LegionData> {
public:
    // A wave has one monster fewer than this.
    int monsterPerWave = 10;
    std::vector<LayoutName> enemyTemplates;
    RandomRateLegionOption legionOptionRandomRate;
    bool isMaxOptionGradeIncrease = false;

    std::vector<EnemyData> GetEnemyDatas(int difficulty, int wave) override;
    void Read(const DataNode& in) override;
};
