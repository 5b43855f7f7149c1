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

AngryGiantData AngryGiantConfig::GetAngryGiantDataRank(int rank, int level) const {
    if (rank < 0 || rank >= AngryGiantConstant::RANK_COUNT) return {};
    return ClampedAt(m_tables[rank], level);
}

std::vector<EnemyData> AngryGiantConfig::GetEnemyDatas(int rank, int level) {
    const AngryGiantData row = GetAngryGiantDataRank(rank, level);
    return {{bossTemplate, row.bossHp, row.bossDamage}};
}

std::pair<double, double> AngryGiantConfig::GetAngryGiantData(int rank, int level, int wave) const {
    const AngryGiantData row = GetAngryGiantDataRank(rank, level);
    const float growth = 1 + GROWTH_PER_BAR * static_cast<float>(wave);
    return {row.bossDamage, row.bossHp * growth};
}

std::pair<int, int> AngryGiantConfig::GetRewards(int rank, int level) const {
    const AngryGiantData row = GetAngryGiantDataRank(rank, level);
    return {row.trophy, row.crystal};
}

void AngryGiantConfig::Read(const DataNode& in) {
    PlayModeConfig::Read(in);
    in.Field("bossTemplate", bossTemplate);
    const char* containers[] = {"dataTinContainer", "dataBronzeContainer", "dataSilverContainer", "dataGoldContainer",
                                "dataDiamondContainer"};
    for (size_t rank = 0; rank < m_tables.size(); ++rank)
        m_tables[rank] = ReadTable<AngryGiantData>(in[containers[rank]], "angryGiantDatas");
}
