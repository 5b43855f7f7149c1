#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "events/diary/event_diary_config.h"

// One quest row of the diary: what the quest asks, how far the day has come, its gems and the claim button.
class EventDiaryQuestItemUI : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    void Init(const DayDiaryQuestData& quest);
    void UpdateUI();

    EventDiaryQuestPropertyType QuestType() const { return m_config->questType; }
    bool HasNoti() const { return m_noti->active(); }
    const std::string& QuestID() const { return m_config->id; }
    bool HasRewrad() const { return m_hasReward; }

private:
    void ClaimRewardOnclick();
    void ShowDescription();

    Ref<Image> m_boxQuestItem, m_processValue;
    Ref<Node> m_maskComplete, m_textComplete, m_tickComplete, m_noti;
    // The engine greys an image itself, so the claim button keeps no grey material (`m_grayScale`).
    Ref<Button> m_buttonClaim;
    Ref<Label> m_textButtonClaim, m_textDescription, m_textIconQuestStatus, m_textRewardAmount;
    std::vector<Color> m_colors;
    std::vector<SpriteName> m_questStatusSprites, m_processSprites;

    const DayDiaryQuestData* m_config = nullptr;
    const EventDiaryQuestType* m_questTypeData = nullptr;
    int m_processOfQuest = 0;
    bool m_hasReward = false;
    bool m_isClaimed = false;
};
