#pragma once

#include <array>
#include <utility>
#include <vector>

#include "modes/core/play_mode_config.h"

// The league's tiers. They are saved and passed as these numbers.
NAMED_ENUM(AngryGiantRank, Tin = 0, Bronze, Silver, Gold, Diamond);

// The league's save keys stand beside the values they name, in `AngryGiantModel`, as every saved value's do.
struct AngryGiantConstant {
    static constexpr const char* NAME_PLAYER_IN_LEAGUES = "You";
    static constexpr int COST_GEM_ANGRY_GIANT_TICKET = 100;
    static constexpr int COST_GEM_ANGRY_GIANT_REFRESH_SHOP = 50;
    // The player's rivals.
    static constexpr int LIMIT_USER_LEAGUES = 9;
    static constexpr int RANK_COUNT = 5;
    static constexpr int LEAGUE_DAYS = 3;
};

// One league level. Rows are addressed by their place in the table; the level number written beside each row is
// not read.
struct AngryGiantData {
    int trophy = 0;
    // Parts.
    int crystal = 0;
    // Of the giant's first health bar.
    double bossHp = 0;
    double bossDamage = 0;

    void Read(const DataNode& in);
};

// The giant's strength and rewards, by tier and level. It is the league's entry of the play-mode loader, with no
// file of its own under an "angry-giant-config" name. A level outside a table takes its nearest row; a tier that
// does not exist gives zeros.
// The five tier tables come, parsed already, from the data's containers `dataTinContainer` to `dataDiamondContainer`;
// they are built from the curves by the table tools, so the game keeps no JSON sources of its own (`m_tinConfig` to
// `m_diamondConfig`) and no step that parses them. The rows of the five are held here in one array by tier.
class AngryGiantConfig : public PlayModeConfig {
    std::array<std::vector<AngryGiantData>, AngryGiantConstant::RANK_COUNT> m_tables;

public:
    LayoutName bossTemplate;

    std::vector<EnemyData> GetEnemyDatas(int rank, int level) override;

private:
    // The health, then the damage, of a level's giant.
    std::pair<double, double> GetAngryGiantDataRank(int rank, int level) const;

public:
    // The damage, then the health, of one health bar.
    std::pair<double, double> GetAngryGiantData(int rank, int level, int wave) const;
    // Trophies, then parts.
    std::pair<int, int> GetRewards(int rank, int level) const;

    void Read(const DataNode& in) override;
};
