#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_name.h"
#include "engine/base/named_enum.h"

class DataNode;

// Which fixed text of the pass screens a language entry gives.
NAMED_ENUM(KeyTitleBattlePass, ConstPremiumPass = 0, ConstDailyQuest, ConstWeeklyQuest, TimeRemaining);

// The kinds of progress that pass quests count.
NAMED_ENUM(QuestBattlePassType, ClearGoldRush = 0, SummonGear, SummonCompanion, WeeklyLogin, ObtainReward, SummonSkill,
           ClearBossRush, ClearVillageRaid, ClearBullDemonKing, CompleteDailyQuest, FlipCard);
NAMED_ENUM(QuestTimeBattlePass, Daily = 0, Weekly);

// What a level reward pays; the numbers of resources are theirs.
NAMED_ENUM(RewardBattlePassType, Hero = 0, Tear = 8, HeartGems = 9, GoldRushKey = 18, VillageRaidKey = 19,
           BullDemonKingKey = 20, Bomb = 21, Card = 22, Drill = 23, Gem = 101, SummonBox = 102, LargeSummonBox = 103,
           MegaSummonBox = 104);
NAMED_ENUM(FrameColor, Red = 0, Blue, Purple);
NAMED_ENUM(BattlePassType, NormalPass = 0, PremiumPass);
// The two tabs of the pass screen.
NAMED_ENUM(BattlePassTabUIType, RewardPass = 0, Quest);

struct BattlePassConstant {
    // The last level that has rewards; each level past it owes a bonus chest.
    static constexpr int MAX_LEVEL_PREMIUM_PASS = 30;
    static constexpr int MAX_CHEST_BONUS_REWARD = 50;
    static constexpr float MAX_PASS_EXP_OBTAINED = 20.0F;
};

struct BattlePassKeyLanguage {
    void Read(const DataNode& in);

    KeyTitleBattlePass keyTitle = KeyTitleBattlePass::ConstPremiumPass;
    TextKey keyId;
};

struct QuestTypeBattlePass {
    void Read(const DataNode& in);
    std::string LocalizedString() const;

    std::string questId;
    TextKey languageId;
    std::string questName;
    bool isPremiumPass = false;
    std::string description;
    QuestBattlePassType questType = QuestBattlePassType::ClearGoldRush;
    QuestTimeBattlePass questTimeBattlePass = QuestTimeBattlePass::Daily;
};

struct RewardBattlePass {
    void Read(const DataNode& in);
    std::string LocalizedNameString() const;
    std::string LocalizedDescriptionString() const;

    std::string rewardId;
    TextKey languageNameId;
    TextKey languageDescriptionId;
    std::string rewardName;
    std::string description;
    RewardBattlePassType rewardType = RewardBattlePassType::Gem;
    // The hero of a Hero reward. The editor's copy of its name (`nameCharacter`) is not kept: only an editor label
    // used it. Nor are the editor's tools (the label, the hero look-up, `UpdateReward`).
    std::string characterId;
    FrameColor frameColor = FrameColor::Blue;
    bool showRewardAmount = true;
    int rewardAmount = 0;
    SpriteName rewardIcon;
};

struct DataBattlePassConfig {
    void Read(const DataNode& in);

    std::vector<QuestTypeBattlePass> questTypeBattlePasses;
    std::vector<RewardBattlePass> rewardBattlePasses;
};

// The editor's label and choice-list value (`nameEditor`, `valueDropDownItem`) are not kept.
struct QuestDataBattlePass {
    void Read(const DataNode& in);

    std::string questId;
    int requirementValue = 1;
    // The experience that the claim gives.
    int rewardAmount = 0;
};

struct SeasonPassReward {
    void Read(const DataNode& in);

    int level = 1;
    // The icons are the rewards' own; the editor's copies (`iconNormalReward`, `iconPremiumReward`) are not kept.
    std::string normalRewardId;
    std::string premiumRewardId;
};

struct SeasonBattlePassConfig {
    void Read(const DataNode& in);

    std::string battlePassId;
    // Shown as written, in every language.
    std::string titleName;
    // Seconds, counted from the start of the day of its start date.
    float timeRemaining = 0;
    int expIncreaseLevel = 20;
    SpriteName iconQuest;
    SpriteName backGround;
    std::vector<QuestDataBattlePass> questBattlePass;
    std::vector<SeasonPassReward> seasonPasses;
};

// The seasons of the battle pass and the catalogue of quests and rewards that they share.
struct BattlePassConfig {
    void Read(const DataNode& in);

    const SeasonBattlePassConfig* GetSeasonBattlePass(const std::string& battlePassId) const;
    const SeasonPassReward* GetSeasonPassReward(const std::string& battlePassId, int level) const;
    const RewardBattlePass* GetRewardBattlePass(const std::string& rewardId) const;
    // The first reward of that type.
    const RewardBattlePass* GetRewardBattlePassByType(RewardBattlePassType type) const;
    const QuestTypeBattlePass* GetQuestBattlePass(const std::string& questId) const;
    // The first catalogue quest of that kind.
    const QuestTypeBattlePass* GetQuestBattlePassByType(QuestBattlePassType type) const;
    std::string GetTitleLanguage(KeyTitleBattlePass keyTitle, const std::string& defaultTitle) const;

    std::vector<BattlePassKeyLanguage> keyLanguages;
    DataBattlePassConfig dataBattlePass;
    std::vector<SeasonBattlePassConfig> battlePassConfigs;
};
