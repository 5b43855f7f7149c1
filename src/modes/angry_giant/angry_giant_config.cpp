/*
 * Loads one strength and reward table per tier, then answers look-ups by tier and level. Both
 * giant queries go through the same row look-up, and only the per-bar one adds growth.
 */
#include "modes/angry_giant/angry_giant_config.h"

#include "engine/base/lookup.h"

namespace {

constexpr float GROWTH_PER_BAR = 0.05f;

}  // namespace

void AngryGiantData::Read(const DataNode& in) {
    in.Field("trophy", trophy);
    in.Field("crystal", crystal);
    bossHp = ReadHealth(in["bossHp"]);
    in.Field("bossDamage", bossDamage);
}

std::pair<double, double> AngryGiantConfig::GetAngryGiantDataRank(int rank, int level) const {
    // The tier is checked before it indexes the array, which does no bounds check itself; only the
    // level is clamped.
    if (rank < 0 || rank >= AngryGiantConstant::RANK_COUNT) return {0, 0};
    const AngryGiantData& row = ClampedAt(m_tables[rank], level);
    return {row.bossHp, row.bossDamage};
}

std::vector<EnemyData> AngryGiantConfig::GetEnemyDatas(int rank, int level) {
    const auto [health, damage] = GetAngryGiantDataRank(rank, level);
    // A tier out of range still yields one enemy, with zero health and damage.
    return {{bossTemplate, health, damage}};
}

std::pair<double, double> AngryGiantConfig::GetAngryGiantData(int rank, int level, int wave) const {
    const auto [health, damage] = GetAngryGiantDataRank(rank, level);
    const float growth = 1 + GROWTH_PER_BAR * static_cast<float>(wave);
    // Growth is linear, not compounded: 1000 health at wave 3 gives 1000 * 1.15 = 1150, while
    // damage stays flat.
    return {damage, health * growth};
}

std::pair<int, int> AngryGiantConfig::GetRewards(int rank, int level) const {
    if (rank < 0 || rank >= AngryGiantConstant::RANK_COUNT) return {0, 0};
    const AngryGiantData& row = ClampedAt(m_tables[rank], level);
    return {row.trophy, row.crystal};
}

void AngryGiantConfig::Read(const DataNode& in) {
    PlayModeConfig::Read(in);
    // Listed in the order of AngryGiantRank, since the position here becomes the tier's index.
    const char* containers[] = {"dataTinContainer", "dataBronzeContainer", "dataSilverContainer", "dataGoldContainer",
                                "dataDiamondContainer"};
    for (size_t rank = 0; rank < m_tables.size(); ++rank)
        m_tables[rank] = ReadTable<AngryGiantData>(in[containers[rank]], "angryGiantDatas");
    in.Field("bossTemplate", bossTemplate);
}
