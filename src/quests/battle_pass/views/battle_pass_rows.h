#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "quests/battle_pass/battle_pass_controller.h"

class Image;
class Label;

// One reward of a level row: its frame and icon, and the marks of a reward not reached, locked, claimable or
// claimed. A tap that cannot claim shows what the reward is.
class BattleItemUI : public Component {
public:
    // reached: the season's level is at least the row's; owned: the premium pass is (always, for a free reward);
    // claimed: that track's mark of the level.
    struct Status {
        bool reached = false;
        bool owned = false;
        bool claimed = false;
    };

    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnEnable() override;

    void Init(BattlePassType track, const std::string& rewardId, Status status);
    void UpdateUI(Status status);
    void ShowInfomation(bool show);

    bool hasClaimReward() const {
        return m_status.reached && !m_status.claimed && (m_battlePass == BattlePassType::NormalPass || m_status.owned);
    }
    bool hasLock() const { return m_battlePass == BattlePassType::PremiumPass && !m_status.owned; }
    bool hasObtained() const { return rewardConfig->rewardType == RewardBattlePassType::Hero; }

private:
    void OnShowRewardInformation(bool shown);
    PassRewardInformation Information() const;

    Ref<Image> m_frame, m_light, m_icon;
    Ref<Node> m_lock, m_tick, m_obtainedUponPass, m_boxVip, m_mask, m_animation;
    Ref<Label> m_textAmount;
    std::vector<SpriteName> m_frameSprites, m_lightSprites;
    const RewardBattlePass* rewardConfig = nullptr;
    BattlePassType m_battlePass = BattlePassType::NormalPass;
    Status m_status;
};

// The free and the premium reward of one level, and the claim of either.
class BattleRewardItemUI : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    void Init(const std::string& id, int level);
    void UpdateUI();
    bool hasClaimReward() const;

private:
    void OnUpdatePremiumPack(const std::string& id);
    void OnUpdateCompleteQuest(const std::string& id, const std::string& questId);
    void ClaimRewardBattlePassOnclick(int track);
    void OnUpdateRewardBattlePass(const std::string& id, const PassRewardState& state);

    Ref<BattleItemUI> m_premiumItem, m_normalItem;
    Ref<Image> m_progress;
    Ref<Label> m_textLevel;
    SoundName m_soundClaim;
    const SeasonPassReward* seasonConfig = nullptr;
    BattlePassType m_battlePassType = BattlePassType::NormalPass;
    bool m_unlock = false;
    bool m_boughtPremium = false;
    std::string m_battlePassId;
    int m_level = 0;
};

// The row that closes the level track: a large summon box for every level past thirty, fifty at most.
class BattleBonusRewardItemUI : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    void Init(const std::string& id);
    void UpdateUI();
    bool hasClaimReward() const { return m_bonusChest > 0 && m_bonusInfo.second > 0; }

private:
    void OnUpdateCompleteQuest(const std::string& id, const std::string& questId);
    void OnUpdatePremiumPack(const std::string& id);
    void ClaimChestOnclick();
    void OnUpdateProgress();

    Ref<Image> m_iconEvent, m_progressLevel;
    Ref<Node> m_fxLight, m_animationChest;
    Ref<Image> m_processBar;
    Ref<Label> m_textAmountProgress, m_textAmountChest;
    const SeasonBattlePassConfig* config = nullptr;
    std::string m_battlePassId;
    int m_bonusChest = 0;
    bool m_unlock = false;
    // (bar value, chests left)
    std::pair<double, int> m_bonusInfo{0, BattlePassConstant::MAX_CHEST_BONUS_REWARD};
};

// One pass quest: its progress, the experience it pays, the time left in its period, and its claim.
class BattleQuestItemUI : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    void Init(const std::string& id, const QuestDataBattlePass& quest, const SpriteName& seasonIcon);
    void UpdateUI();

    bool isComplete() const;
    bool hasClaim() const { return isCollect && !isComplete(); }

private:
    void OnUpdateDailyTimer(const std::string& id, TimeSpan left);
    void OnUpdateWeeklyTimer(const std::string& id, TimeSpan left);
    void OnUpdatePremiumPack(const std::string& id);
    void OnUpdateCollectionQuest(const std::string& questId);
    void OnUpdateCompleteQuest(const std::string& id, const std::string& questId);
    void ClaimQuestOnclick();

    Ref<Image> m_iconEvent, m_frame, m_iconReward, m_progressBar;
    Ref<Label> m_textTitleQuest, m_textDescriptionQuest, m_textRewardAmount, m_textTime, m_textProcessAmount,
        m_textCompleteReward;
    Ref<Node> m_blockInput, m_lockPremium, m_objectCompleted, m_completeMission;
    std::vector<SpriteName> m_frameSprites;
    QuestDataBattlePass config;
    std::map<QuestTimeBattlePass, std::string> m_pairQuestTitles;
    const QuestTypeBattlePass* m_questType = nullptr;
    SpriteName m_eventSprite;
    std::string m_battlePassId;
    bool m_claimRewarded = false;
    bool hasBoughtPremium = false;

public:
    // The quest's counter has reached its target.
    bool isCollect = false;
};
