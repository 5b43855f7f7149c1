#include "core/game_controller.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "events/diary/event_diary_controller.h"
#include "events/diary/event_diary_model.h"

// One of the seven milestone bonuses on the bar of claimed quests: reached at every ten claims, taken by a tap,
// and otherwise a tap shows what it holds.
class RewardProgressItem : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_rewardIndex, m_button, m_animation);
        BIND_ACTIONS(ButtonOnClick);
    }

    void OnCreate() override {
        // The cell's pieces stand in a fixed order under it.
        const auto childAt = [this](int index) { return Ref<Node>(node().child(index)); };
        m_effectActive = childAt(0);
        m_light = childAt(1);
        m_tick = childAt(3);
        m_lock = childAt(4);
        m_lineUnlock = childAt(5);
        m_panelInfo = childAt(7);
        Listen(EventDiaryController::showInfoRewardProgressEvent, &RewardProgressItem::OnUpdateActivePanelInfo);
        Listen(EventDiaryController::updateDiaryQuestCompletedEvent, &RewardProgressItem::OnUpdateQuestCompleted);
    }

    void OnEnable() override {
        const bool taken = Taken();
        m_button->image()->SetGrey(taken);
        SetActive(m_tick, taken);
        SetActive(m_light, !taken);
        if (Reached()) ShowReached(!taken);
    }

    void HideInfo() { SetActive(m_panelInfo, false); }

private:
    static void SetActive(const Ref<Node>& part, bool active) { part->SetActive(active); }

    bool Reached() const { return EventDiaryModel::IsBonusReached(m_rewardIndex); }
    bool Taken() const { return EventDiaryModel::GetRewardBonusStatus(m_rewardIndex) != 0; }

    // The highlight is laid out without autoplay and runs only while the bonus waits to be taken.
    void ShowReached(bool waiting) {
        if (waiting) m_animation->Play();
        SetActive(m_effectActive, waiting);
        SetActive(m_lock, false);
        SetActive(m_lineUnlock, true);
    }

    void OnUpdateQuestCompleted() {
        if (Reached() && !Taken()) ShowReached(true);
    }

    void OnUpdateActivePanelInfo(const RewardProgressItem* cell) {
        if (cell != this) HideInfo();
    }

    void ButtonOnClick() {
        if (Reached() && !Taken()) {
            PayBonus();
            EventDiaryModel::UpdateRewardBonusStatus(m_rewardIndex, 1);
            m_animation->Stop();
            m_animation->node().SetScale(1);
            m_button->image()->SetGrey(true);
            SetActive(m_tick, true);
            SetActive(m_light, false);
            SetActive(m_effectActive, false);
            return;
        }
        m_panelInfo->SetActive(!m_panelInfo->active());
        EventDiaryController::ShowInfoRewardProgress(this);
    }

    void PayBonus() const {
        switch (m_rewardIndex) {
            case 1: GameController::ShowResultBoxSummon(BoxSummonType::LargeSummonBox); break;
            case 3:
            case 5: GameController::ShowResultBoxSummon(BoxSummonType::MegaSummonBox); break;
            case 6: EventDiaryController::ShowReward(TypePopupReward::RewardOrangeBoxBonus, 150, 50); break;
            default: EventDiaryController::ShowReward(TypePopupReward::RewardGemBonus, 1, 1000); break;
        }
    }

    int m_rewardIndex = 0;
    // The engine greys an image itself, so the cell keeps no grey material (`m_grayMaterial`).
    Ref<Button> m_button;
    Ref<ClipPlayer> m_animation;
    Ref<Node> m_effectActive, m_light, m_tick, m_lock, m_lineUnlock, m_panelInfo;
};
REGISTER_COMPONENT(RewardProgressItem);
