#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_name.h"

class DataNode;

// clang-format off
// What a quest counts. The values are flags, and the last two are keys in saved games.
NAMED_ENUM(QuestPropertyType,
           All = -1, None = 0, EnemyKillCount = 1, LevelComplete = 2, SummonSkill = 4, SummonCompanion = 8,
           SummonGear = 16, EnhanceAtk = 32, EnhanceHp = 64, EnhanceHpRecovery = 128, EnhanceAtkSpeed = 256,
           EnhanceDoubleShot = 512, EnhanceTripleShot = 1024, EnhanceCritChance = 2048, EnhanceCritDamage = 4096,
           BossRush = 8192, GoldRush = 16384, VillageRaid = 32768, BullDemonKing = 65536, FlipCard = 131072,
           ResearchComplete = 262144);

// The chain also pays 11 to 14, the resources of later features, each a quest or two before its feature opens: mine
// cubes and experience shards before the research and mastery tutorials at quest 55, trait points before the traits'
// at 64, forks before the relics' at 68. Each tutorial spends what it is paid, and nothing else pays it surely by then:
// without these rewards a player short of them would never see that tutorial begin. Until the feature opens, the
// amount waits in the stock.
NAMED_ENUM(QuestRewardType,
           None = 0, Coin, Gem, BossRushTicket, GoldRushTicket, VillageRaidTicket, BullDemonKingTicket, Tear, HeartGem,
           Clockwork, CrystalBall, EXPShard, MineCube, Fork, TraitPoint);
// clang-format on

// The tables are written by hand, ids included: no id is made up on saving, no kind carries an editor label (such as
// "{0} - [Reward Index: {1}]"), and no group is kept apart from its passes (`QuestGroup`), as nothing would read one.

// A kind of quest. Its text may hold "{value}", "{single}" and "{space}".
struct QuestType {
    std::string id;
    TextKey languageId;
    std::string description;
    QuestPropertyType condition = QuestPropertyType::None;

    std::string LocalizedString() const;

    void Read(const DataNode& in);
};

// A kind of reward.
struct QuestReward {
    std::string id;
    QuestRewardType rewardType = QuestRewardType::None;
    SpriteName icon;

    void Read(const DataNode& in);
};

struct QuestData {
    std::string questId;
    int requirementValue = 0;
    // Added to the requirement for every completed pass through the group.
    int scaleValue = 0;
    std::string rewardId;
    int rewardAmount = 0;

    void Read(const DataNode& in);
};

// A run of quests that is played through `loop` times.
struct QuestGroupConfig {
    std::string id;
    int loop = 1;
    std::vector<QuestData> questData;

    int size() const { return static_cast<int>(questData.size()); }

    void Read(const DataNode& in);
};

// The main quest chain.
class QuestConfig {
    int m_collectQuestType = 0;

public:
    TextKey questLanguageId;
    std::vector<QuestType> questTypes;
    std::vector<QuestReward> questRewards;
    std::vector<QuestGroupConfig> questGroups;

    // With the placeholder "{quest}".
    std::string GetTitleQuestLanguage() const;
    // Whether a description shows the progress beside the requirement.
    bool IsCollectQuestType(QuestPropertyType condition) const {
        return (static_cast<int>(condition) & ~m_collectQuestType) == 0;
    }

    void Read(const DataNode& in);
};
