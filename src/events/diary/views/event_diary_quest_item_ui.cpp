#include "events/diary/views/event_diary_quest_item_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "battle/difficulty/difficulty_model.h"
#include "core/game_constant.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "events/diary/event_diary_controller.h"
#include "events/diary/event_diary_model.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(EventDiaryQuestItemUI);

void EventDiaryQuestItemUI::Bind(Binder& bind) {
    BIND(m_boxQuestItem, m_processValue, m_maskComplete, m_textComplete, m_tickComplete, m_noti, m_buttonClaim);
    BIND(m_textButtonClaim, m_textDescription, m_textIconQuestStatus, m_textRewardAmount, m_colors);
    BIND(m_questStatusSprites, m_processSprites);
    BIND_ACTIONS(ClaimRewardOnclick);
}

void EventDiaryQuestItemUI::OnCreate() {
    Listen(EventDiaryController::updateQuestItemUIEvent, &EventDiaryQuestItemUI::UpdateUI);
}

void EventDiaryQuestItemUI::Init(const DayDiaryQuestData& quest) {
    m_config = &quest;
    m_questTypeData = EventDiaryModel::GetQuestType(quest.questType);
    UpdateUI();
}

void EventDiaryQuestItemUI::UpdateUI() {
    // A row laid out on its own, as the layout gallery does, has no quest: refreshing it would read a quest it lacks.
    if (!m_config) return;
    const int day = EventDiaryModel::currentTabDayIndex;
    m_isClaimed = EventDiaryModel::GetQuestStatus(day, m_config->id);
    m_processOfQuest = EventDiaryModel::GetProcessQuest(std::to_string(static_cast<int>(m_config->questType)));
    m_hasReward = m_processOfQuest >= m_config->requirementValue;
    const bool claimable = m_hasReward && !m_isClaimed;

    m_boxQuestItem->SetSprite(m_questStatusSprites[claimable ? 1 : 0]);
    m_processValue->SetSprite(m_processSprites[m_hasReward ? 1 : 0]);
    m_textIconQuestStatus->SetText(m_hasReward ? "!" : "?");
    m_textIconQuestStatus->SetColor(m_colors[m_hasReward ? 1 : 2]);
    ShowDescription();
    m_textDescription->SetColor(m_colors[m_hasReward ? 2 : 0]);
    m_textRewardAmount->SetText(std::to_string(m_config->rewardAmount));

    m_buttonClaim->SetInteractable(m_hasReward);
    m_buttonClaim->image()->SetGrey(!claimable);
    m_textButtonClaim->SetKey(m_isClaimed ? "CONST_CLAIMED" : "CONST_CLAIM_REWARDS");
    m_textComplete->SetActive(claimable);
    m_noti->SetActive(claimable);
    m_tickComplete->SetActive(m_isClaimed);
    m_maskComplete->SetActive(m_isClaimed);
}

void EventDiaryQuestItemUI::ShowDescription() {
    const int requirement = m_config->requirementValue;
    // The type table need not hold every kind a quest names: one it lacks keeps the row's own text, rather than
    // reading a type that is not there.
    if (m_questTypeData) GameUtils::UpdateLocalizeStringEvent(*m_textDescription, m_questTypeData->localeQuestDesKey);
    if (m_config->questType == EventDiaryQuestPropertyType::ClearStage) {
        const int difficulty = MainModel::GetDifficultyIndex(requirement);
        // A text's variables are given here, not declared with it, so "diff-key" is always there to point.
        m_textDescription->SetVariables(
            {TextVariable("diff-key",
                          LocalizedText{DifficultyModel::GetLocaleKey(difficulty),
                                        {TextVariable("color", DifficultyModel::GetColorText(difficulty))}}),
             TextVariable("stage", fmt::format("{}-{}", MainModel::GetLevel(requirement) + 1,
                                               MainModel::GetStage(requirement) + 1))});
        // Empty until the stage is reached, full from then on.
        m_processValue->SetFill(static_cast<float>(m_processOfQuest / requirement));
        return;
    }
    const int shown = std::clamp(m_processOfQuest, 0, requirement);
    m_textDescription->SetVariable("value", fmt::format("({}/{})", shown, requirement));
    // A quest that asks for nothing (the table allows 0 for every kind but a stage) is full, rather than a division
    // by 0.
    m_processValue->SetFill(requirement > 0 ? static_cast<float>(m_processOfQuest) / static_cast<float>(requirement)
                                            : 1.f);
}

void EventDiaryQuestItemUI::ClaimRewardOnclick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    if (EventDiaryModel::GetQuestStatus(EventDiaryModel::currentTabDayIndex, m_config->id)) return;
    EventDiaryController::UpdateQuestCompleted(EventDiaryModel::currentTabDayIndex, m_config->id);
    EventDiaryController::UpdateQuestItemUI();
    EventDiaryController::ShowReward(TypePopupReward::Claim, 1, m_config->rewardAmount);
}
