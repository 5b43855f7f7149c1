#include <fmt/format.h>

#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/base/strings.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "quests/main/quest_controller.h"
#include "quests/main/quest_model.h"
#include "quests/tutorial/tutorial_tap.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"

namespace {

// The card of the current main quest. A tap turns the quest in, or leads to where it is advanced.
class QuestView : public QuestDisplay {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnStart() override { StartRoutine(Introduce()); }

private:
    Routine Introduce();
    void OnStartMode(PlayMode playMode, int) { m_turnInQuestButton->node().SetActive(playMode == PlayMode::Normal); }
    void OnAddActionTutorial(int id, const Action& callBack) {
        m_tutorial.Offer(m_turnInQuestButton->node(), id, callBack);
    }
    void OnTurnInQuest();

public:
    void UpdateQuestInfoView(int questNumber, const std::string& description, int rewardAmount,
                             const SpriteName& rewardIcon) override;
    void UpdateCompletionStatus(bool complete) override;

private:
    void ShowProgress(int questNumber);

    Ref<Label> m_questCount;
    Ref<Label> m_questDescription;
    Ref<Label> m_questRewardAmountText;
    Ref<Image> m_questRewardIcon;
    Ref<Button> m_turnInQuestButton;
    Ref<Node> m_noticeIcon;
    Ref<Node> m_light;
    SoundName m_audioClaim;

    // The tutorial step waiting for the turn-in button's next tap (`m_hasTutorial` with its `m_callBack`), kept in the
    // piece that every control a step waits on shares, so that no view can run a step twice or another's.
    TutorialTap m_tutorial;
    Tween m_noticeTween;
    Ref<Image> m_progress;
    Tween m_progressTween;
    int m_shownQuest = -1;
};
REGISTER_COMPONENT(QuestView);

void QuestView::Bind(Binder& bind) {
    BIND(m_questCount, m_questDescription, m_questRewardAmountText, m_questRewardIcon, m_turnInQuestButton,
         m_noticeIcon, m_light, m_audioClaim, m_progress);
    BIND_ACTIONS(OnTurnInQuest);
}

void QuestView::OnCreate() {
    Listen(GameController::addActionTutorialEvent, &QuestView::OnAddActionTutorial);
    Listen(GameController::startModeEvent, &QuestView::OnStartMode);
}

Routine QuestView::Introduce() {
    co_await Frames(2);
    GameController::UpdateReferenceTutorial(static_cast<int>(TutorialUIType::CompleteQuest),
                                            {&m_turnInQuestButton->node()});
    co_await NextFrame();
    QuestController::instance().SetQuestUI(this);
}

void QuestView::OnTurnInQuest() {
    m_tutorial.Run();
    SoundManager::PlaySound(m_audioClaim);
    QuestController::instance().TryTurnInQuest();
}

void QuestView::UpdateQuestInfoView(int questNumber, const std::string& description, int rewardAmount,
                                    const SpriteName& rewardIcon) {
    m_questCount->SetText(
        ReplaceAll(QuestModel::config->GetTitleQuestLanguage(), "{quest}", std::to_string(questNumber)));
    m_questDescription->SetText(description);
    // With every quest turned in there is no reward: the amount stays empty rather than a bare 0 after a tag that
    // names no picture.
    m_questRewardAmountText->SetText(
        rewardIcon.empty() ? "" : fmt::format("<sprite name=\"{}\">{}", std::string_view(rewardIcon), rewardAmount));
    m_questRewardIcon->SetSprite(rewardIcon);
    m_questRewardIcon->SetNativeSize();
    ShowProgress(questNumber);
}

// The card's art carries a bar of how far the quest has come, eased as every bar is; a new quest's fills from
// empty. Without it the gauge that the description sits in would stand empty whatever the quest's progress.
void QuestView::ShowProgress(int questNumber) {
    if (std::exchange(m_shownQuest, questNumber) != questNumber) m_progress->SetFill(0);
    m_progressTween.Kill();
    m_progressTween = Tween::Fill(m_progress, QuestController::instance().GetCurrentQuestShare(), 0.2f);
}

void QuestView::UpdateCompletionStatus(bool complete) {
    if (complete) {
        if (!MainModel::isFirstQuestCompleted) {
            if (QuestModel::totalQuestCompleted() == 0) TrackingManager::TrackingWithKey("FIRST_QUEST_COMPLETED");
            MainModel::MarkFirstTime(MainModel::isFirstQuestCompleted, DataKey::FIRST_QUEST_COMPLETED);
        }
        GameController::CompleteTutorial();
    }
    m_noticeIcon->SetActive(complete);
    m_light->SetActive(complete);
    if (complete && !m_noticeTween.active()) {
        m_noticeTween = Tween::Scale(m_noticeIcon, 1.15f, 0.2f).Ease(Ease::Linear).Loops(-1, LoopType::Yoyo);
    }
    GameController::ShowTutorial();
}

}  // namespace
