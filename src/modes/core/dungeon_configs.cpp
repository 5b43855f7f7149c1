/*
 * Parses the tables of five modes and turns a row into the enemies that a wave spawns. A config's
 * Read runs the shared PlayModeConfig part first, then fills dataContainer and the templates;
 * GetEnemyDatas later takes a row through GetData and builds each EnemyData as template, health,
 * damage. Growth is worked out from the row and the wave number on every call, so no state carries
 * from one wave to the next. Where templates are picked at random, two calls for the same wave can
 * return different enemies.
 */
#include "modes/core/dungeon_configs.h"

#include "core/game_utils.h"
#include "engine/random/random.h"

namespace {

constexpr float BOSS_RUSH_GROWTH = 0.05f;
constexpr float LEGION_GROWTH = 0.02f;

// Linear, not compound: each wave adds the same share of the base. A base of 1000 at wave 10 with
// 0.05 gives about 1500, and wave 0 gives the base itself.
double Grown(double base, int wave, float growthPerWave) {
    return base + base * wave * static_cast<double>(growthPerWave);
}

// Appends, so enemies already in the list keep their places. Every monster draws its own template,
// so repeats are possible, while all share the same health and damage. A count of 0 or less adds
// nothing.
void AddMonsters(std::vector<EnemyData>& wave, int count, const std::vector<LayoutName>& templates, double health,
                 double damage) {
    for (int i = 0; i < count; ++i) wave.push_back({Random::Pick(templates), health, damage});
}

// One roll fills both halves of the pair; two separate rolls could both hit or both miss. The rate
// is a fraction and is scaled to a percentage for the roll: 0.3 becomes 30.
std::pair<bool, bool> RollOption(float rate) {
    const bool hit = GameUtils::GetRandomPercent(rate * 100);
    return {hit, !hit};
}

}  // namespace

void BossRushData::Read(const DataNode& in) {
    in.Field("reward", reward);
    hp = ReadHealth(in["hp"]);
    in.Field("damage", damage);
}

const LayoutName& BossRushConfig::GetEnemyTemplate() const {
    return Random::Pick(bossTemplates);
}

std::vector<EnemyData> BossRushConfig::GetEnemyDatas(int difficulty, int wave) {
    const BossRushData& row = GetData(difficulty);
    // Health and damage grow at the same pace: a row of 200 and 10 gives about 240 and 12 at wave
    // 4.
    return {{GetEnemyTemplate(), Grown(row.hp, wave, BOSS_RUSH_GROWTH), Grown(row.damage, wave, BOSS_RUSH_GROWTH)}};
}

void BossRushConfig::Read(const DataNode& in) {
    PlayModeConfig::Read(in);
    dataContainer = ReadTable<BossRushData>(in["dataContainer"], "bossRushDatas");
    bossTemplates = ReadList<LayoutName>(in["bossTemplates"]);
}

void GoldRushData::Read(const DataNode& in) {
    in.Field("reward", reward);
    hp = ReadHealth(in["hp"]);
}

std::vector<EnemyData> GoldRushConfig::GetEnemyDatas(int difficulty, int) {
    // The wave is ignored, so the target is equally tough throughout; its damage of 0 is what
    // keeps it harmless.
    return {{enemyTemplate, GetData(difficulty).hp, 0}};
}

void GoldRushConfig::Read(const DataNode& in) {
    PlayModeConfig::Read(in);
    dataContainer = ReadTable<GoldRushData>(in["dataContainer"], "goldRushDatas");
    in.Field("enemyTemplate", enemyTemplate);
}

void VillageRaidData::Read(const DataNode& in) {
    in.Field("reward", reward);
    monsterHP = ReadHealth(in["monsterHP"]);
    in.Field("monsterDamage", monsterDamage);
    houseHP = ReadHealth(in["houseHP"]);
}

std::vector<EnemyData> VillageRaidConfig::GetEnemyDatas(int difficulty, int wave) {
    const VillageRaidData& row = GetData(difficulty);
    // Houses take turns by wave instead of being drawn at random: with three templates, wave 4
    // uses index 1. The house goes in first and deals no damage.
    std::vector<EnemyData> enemies{{houseTemplates[wave % houseTemplates.size()], row.houseHP, 0}};
    // The house has used one of the wave's places, so the default of 8 leaves seven guards.
    AddMonsters(enemies, monsterPerWave - 1, enemyTemplates, row.monsterHP, row.monsterDamage);
    return enemies;
}

void VillageRaidConfig::Read(const DataNode& in) {
    PlayModeConfig::Read(in);
    dataContainer = ReadTable<VillageRaidData>(in["dataContainer"], "villageRaidDatas");
    in.Optional("monsterPerWave", monsterPerWave);
    enemyTemplates = ReadList<LayoutName>(in["enemyTemplates"]);
    houseTemplates = ReadList<LayoutName>(in["houseTemplates"]);
}

void DwarvenKingData::Read(const DataNode& in) {
    bossHP = ReadHealth(in["bossHP"]);
    in.Field("bossDamage", bossDamage);
    in.Field("traitPoint", traitPoint);
    in.Field("itemAmount", itemAmount);
    in.Field("common", common);
    in.Field("uncommon", uncommon);
    in.Field("rare", rare);
    in.Field("epic", epic);
}

std::pair<double, double> DwarvenKingConfig::GetKingData(int level) const {
    // Damage comes first here, the reverse of EnemyData's order; both are doubles, so a mix-up
    // would compile.
    return {GetData(level).bossDamage, GetData(level).bossHP};
}

std::array<float, 4> DwarvenKingConfig::GetRarityRates(int level) const {
    const DwarvenKingData& row = GetData(level);
    // The order must follow the numbering of ItemRarity, because RarityOfRoll casts the index
    // straight to it.
    return {row.common, row.uncommon, row.rare, row.epic};
}

ItemRarity DwarvenKingConfig::RarityOfRoll(const std::array<float, 4>& rates, int roll) {
    for (size_t i = 0; i < rates.size(); ++i) {
        // Bounds are inclusive and must rise for each to have a share. With 60, 85, 95, 100, a
        // roll of 60 stops at index 0, 61 at index 1 and 96 at index 3.
        if (rates[i] >= static_cast<float>(roll)) return static_cast<ItemRarity>(i);
    }
    return ItemRarity::Common;
}

std::vector<EnemyData> DwarvenKingConfig::GetEnemyDatas(int, int) {
    // The king enters on his first bar whatever the arguments; other bars are looked up by level
    // through GetKingData.
    return {{bossTemplate, GetData(0).bossHP, GetData(0).bossDamage}};
}

void DwarvenKingConfig::Read(const DataNode& in) {
    PlayModeConfig::Read(in);
    // Must be filled before the maxWave check below, which counts these rows.
    dataContainer = ReadTable<DwarvenKingData>(in["dataContainer"], "dwarvenKingDatas");
    in.Field("bossTemplate", bossTemplate);
    // The bar a run reaches becomes the king's sweep level, which each start holds within the table: a bar past the
    // last row would be cut back there, below the record, and the sweep lost.
    in["maxWave"].Require(maxWave <= std::ssize(dataContainer), "is more health bars than the table has rows");
}

std::pair<bool, bool> RandomRateLegionOption::GetFirstRandom() const {
    return RollOption(firstRandomRate);
}

std::pair<bool, bool> RandomRateLegionOption::GetRefreshRandom() const {
    return RollOption(refreshRandomRate);
}

void RandomRateLegionOption::Read(const DataNode& in) {
    in.Field("firstRandomRate", firstRandomRate);
    in.Field("refreshRandomRate", refreshRandomRate);
}

void LegionData::Read(const DataNode& in) {
    hp = ReadHealth(in["hp"]);
    in.Field("damage", damage);
}

std::vector<EnemyData> LegionConfig::GetEnemyDatas(int difficulty, int wave) {
    const LegionData& row = GetData(difficulty);
    std::vector<EnemyData> enemies;
    // Only health grows with the wave; damage stays at the row's value. With 500 health, wave 5
    // spawns monsters of about 550.
    AddMonsters(enemies, monsterPerWave - 1, enemyTemplates, Grown(row.hp, wave, LEGION_GROWTH), row.damage);
    return enemies;
}

void LegionConfig::Read(const DataNode& in) {
    PlayModeConfig::Read(in);
    dataContainer = ReadTable<LegionData>(in["dataContainer"], "legionDatas");
    in.Optional("monsterPerWave", monsterPerWave);
    // Below 2 a wave would spawn no monster, and a wave ends only at a kill: the legion would stand at its first wave
    // for ever, so the table is refused though the spawn rule itself allows it.
    in.Require(monsterPerWave >= 2, "needs a monsterPerWave of 2 or more, or its waves are empty and never end");
    enemyTemplates = ReadList<LayoutName>(in["enemyTemplates"]);
    in.Optional("legionOptionRandomRate", legionOptionRandomRate);
    in.Optional("isMaxOptionGradeIncrease", isMaxOptionGradeIncrease);
}
