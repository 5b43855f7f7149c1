#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/forward.h"
#include "core/singleton.h"
#include "core/types.h"
#include "engine/base/event.h"
#include "quests/main/quest_config.h"
#include "quests/main/quest_display.h"

// The current main quest: it keeps the HUD's card up to date, turns the quest in, or leads to where it is advanced.
class QuestController : public Singleton<QuestController> {
public:
    QuestController(const QuestController&) = delete;
    QuestController& operator=(const QuestController&) = delete;
    ~QuestController();

    QuestDisplay* questUI() const { return m_questUI; }
    void SetQuestUI(QuestDisplay* card);
    void UpdateQuestUI();

    // With any remote override applied; none at the end of the chain. Asked each time, as is the group, so there is
    // no `m_currentQuest` or `m_currentQuestGroup`.
    std::optional<QuestData> GetCurrentQuest() const;
    bool IsCurrentQuestComplete() const;
    QuestPropertyType GetCurrentQuestCondition() const;
    // What the condition must reach in this pass through the group.
    int GetCurrentQuestRequirement() const;
    // How far it has come, from 0 to 1.
    float GetCurrentQuestShare() const;
    std::string GetCurrentQuestDescription() const;
    const QuestReward* GetCurrentQuestRewardData() const;

    // A quest that is not complete leads to its screen instead. A quest's reward is paid only here, by the turn-in,
    // so there is no separate way to pay one (`RewardPlayer`).
    void TryTurnInQuest();
    void SelectNextQuest();
    void GoToDirectionQuest() const;

private:
    friend Singleton;
    QuestController();
    void Init();

    const QuestType* GetCurrentQuestType() const;
    void OnUpgradeMainStatsEvent(PlayerStats stat);
    void OnEnemyKill(EnemyBase* enemy);
    void OnWinBattle(PlayMode mode);

    Ref<QuestDisplay> m_questUI;
    // The Enhance conditions to the rows of the main-stat list.
    std::map<QuestPropertyType, int> m_convertQuestType;
    const std::string M_FORMAT_VALUE = "{value}";
    const std::string M_FORMAT_SPACE = "{space}";
    const std::string M_FORMAT_SINGLE = "{single}";
    std::vector<Subscription> m_subscriptions;
};
