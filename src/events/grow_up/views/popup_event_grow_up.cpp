#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "castle/research/research_model.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "events/grow_up/event_grow_up_controller.h"
#include "events/grow_up/event_grow_up_model.h"
#include "heroes/roster/character_model.h"
#include "rewards/reward_grant.h"
#include "services/sound_manager.h"
#include "ui/popups/modal_popup.h"

namespace {

constexpr float FRAME_FADE_SECONDS = 0.75f;
constexpr float FRAME_OUTSET = 12;

enum StatusSprite { CURRENT = 0, COMPLETED = 1, LOCKED = 2 };

}  // namespace

// One quest of the chain: what it asks with the progress so far, its reward, and its place in the chain (done,
// current or still locked).
class EventGrowUpQuestUI : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_boxQuestItem, m_iconQuestStatus, m_iconReward, m_boxReward, m_iconLockClaim, m_progressValue,
             m_maskComplete, m_textComplete, m_noti, m_buttonClaim, m_textButtonClaim, m_textDescription,
             m_textRewardAmount, m_color, m_processSprites, m_iconStatusQuestSprites, m_audioClaim);
        BIND_ACTIONS(ClaimRewardOnclick, GoToDoQuestOnClick, ShowDescriptionRewardOnClick);
    }

    void OnCreate() override {
        Listen(EventGrowUpController::updateQuestCompletedEvent, &EventGrowUpQuestUI::OnUpdateQuestCompletedUI);
    }

    void Init(const EventGrowUpQuestData& quest, int index) {
        m_configQuest = &quest;
        m_indexQuest = index;
        m_questTypeData = EventGrowUpModel::GetQuestType(quest.questType);
        m_rewardTypeData = EventGrowUpModel::GetRewardType(quest.rewardType);
        m_claimRewardStringEvent = m_textButtonClaim;
        UpdateUI();
    }

private:
    void UpdateUI() {
        const int requirement = m_configQuest->requirementValue;
        // The kind is the quest-kind record's, found by the quest's own kind; a kind with no record reads the quest's,
        // which is the same: read through the missing record, it would crash the row.
        m_progressOfQuest =
            EventGrowUpModel::GetProgressQuest(m_questTypeData ? m_questTypeData->questType : m_configQuest->questType);
        m_hasReward = m_progressOfQuest >= requirement;
        // A reward or kind with no record in the table has nothing to read: the row keeps its own icon or text rather
        // than read a record that is not there.
        if (m_rewardTypeData) {
            m_iconReward->SetSprite(m_rewardTypeData->icon);
            m_iconReward->SetNativeSize();
        }
        m_progressValue->SetSprite(m_processSprites[m_hasReward ? 1 : 0]);
        // A requirement of 0 would divide by nothing and leave the fill undefined; met at once, its bar is full.
        m_progressValue->SetFill(requirement > 0 ? static_cast<float>(m_progressOfQuest) / requirement : 1.f);
        if (m_questTypeData) {
            m_textDescription->SetKey(
                m_questTypeData->localeQuestDesKey,
                {{"value", fmt::format("({}/{})", std::clamp(m_progressOfQuest, 0, requirement), requirement)}});
        }
        m_textDescription->SetColor(m_color[m_hasReward ? 2 : 0]);
        m_textRewardAmount->SetText(fmt::format("x{}", m_configQuest->rewardAmount));
        m_textComplete->SetActive(m_hasReward);
        ApplyLook();
    }

    void ApplyLook() {
        const int current = EventGrowUpModel::indexQuestCurrent();
        if (m_indexQuest == current) {
            CurrentLook();
            EventGrowUpController::ScrollToItem(&node());
        } else if (m_indexQuest < current) {
            CompletedLook();
        } else {
            LockedLook();
        }
        m_iconQuestStatus->SetNativeSize();
    }

    void SetGrey(bool grey) {
        for (Image* image : {m_boxQuestItem.get(), m_progressValue.get(), m_iconReward.get(), m_iconQuestStatus.get(),
                             m_boxReward.get(), m_iconLockClaim.get()})
            image->SetGrey(grey);
    }

    // Each look also sets the button, mask, dot and grey that the others change, so that a row reads the same whichever
    // look it had before or its template left.
    void CurrentLook() {
        m_iconQuestStatus->SetSprite(m_iconStatusQuestSprites[CURRENT]);
        m_buttonClaim->node().Show();
        m_buttonClaim->image()->SetGrey(!m_hasReward);
        m_iconLockClaim->node().Hide();
        m_buttonClaim->SetInteractable(m_hasReward);
        m_textButtonClaim->node().Show();
        m_claimRewardStringEvent->SetKey("CONST_CLAIM_REWARDS");
        SetGrey(false);
        m_maskComplete->Hide();
        m_noti->SetActive(m_hasReward);
        EventGrowUpController::GetFrameQuestFx(&node());
    }

    void CompletedLook() {
        m_iconQuestStatus->SetSprite(m_iconStatusQuestSprites[COMPLETED]);
        m_buttonClaim->node().Hide();
        m_maskComplete->Show();
        // The claim's dot goes with the claim: kept, it would mark a quest already paid.
        m_noti->Hide();
        SetGrey(false);
    }

    void LockedLook() {
        m_iconQuestStatus->SetSprite(m_iconStatusQuestSprites[LOCKED]);
        m_buttonClaim->node().Show();
        // A quest after the current one cannot be claimed: its claim would pay it and move the chain on unreached.
        m_buttonClaim->SetInteractable(false);
        m_buttonClaim->image()->SetGrey(true);
        m_iconLockClaim->node().Show();
        m_textButtonClaim->node().Hide();
        m_maskComplete->Hide();
        m_noti->Hide();
        SetGrey(true);
    }

    void OnUpdateQuestCompletedUI() {
        const int current = EventGrowUpModel::indexQuestCurrent();
        if (m_indexQuest == current) {
            // Drawn again whole, not only given its look: research finished while the list was open has moved its
            // count.
            UpdateUI();
        } else if (m_indexQuest + 1 == current) {
            CompletedLook();
        }
    }

    void ClaimRewardOnclick() { GetReward(); }

    void GetReward() {
        SoundManager::PlaySound(m_audioClaim);
        // Only the current quest, once reached, pays: a late tap on a row the chain has passed, or one not yet reached,
        // would pay again and move the chain on unreached.
        if (m_indexQuest != EventGrowUpModel::indexQuestCurrent() || !EventGrowUpModel::CheckNoti()) return;
        if (m_configQuest->rewardType != EventGorwUpRewardPropertyType::None) {
            RewardOptions options;
            options.origin = Ref<Node>(&m_boxReward->node());
            RewardGrant::Pay(
                Reward::Of(EventGrowUpModel::ResourceOf(m_configQuest->rewardType), m_configQuest->rewardAmount),
                options);
        }
        EventGrowUpController::UpdateQuestCompleted();
    }

    void GoToDoQuestOnClick() {
        if (m_hasReward || !CharacterModel::HasUpgradedCharacter()) return;
        if (ResearchModel::GetNodeLevel(ResearchModel::config->GetRootNode()->name) == -1) return;
        m_boxQuestItem->node().Get<Button>()->SetInteractable(false);
        GameController::CloseSecondZonePopup(SecondZonePopupType::EventGrowUp, true);
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        switch (m_configQuest->questType) {
            case EventGrowUpQuestPropertyType::ResearchComplete:
                GameController::FakePopupClick(PopupType::Castle);
                break;
            case EventGrowUpQuestPropertyType::ReachTargetHeroLevel:
                GameController::FakePopupClick(PopupType::CharacterEquipment,
                                               PopupData{std::string("open-panel-character")});
                break;
            case EventGrowUpQuestPropertyType::FlipCard:
                GameController::OpenSecondZonePopup(SecondZonePopupType::CastleCard, true);
                break;
            default: break;
        }
    }

    void ShowDescriptionRewardOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        EventGrowUpModel::ShowRewardDescription(m_configQuest->rewardType, m_iconReward->node().position());
    }

    Ref<Image> m_boxQuestItem, m_iconQuestStatus, m_iconReward, m_boxReward, m_iconLockClaim, m_progressValue;
    Ref<Node> m_maskComplete, m_textComplete, m_noti;
    Ref<Button> m_buttonClaim;
    Ref<Label> m_textButtonClaim, m_textDescription, m_textRewardAmount;
    // The claim label's text, kept once the row is set up.
    Ref<Label> m_claimRewardStringEvent;
    // Greyed through the images' own grey look, so no grey material (`m_grayMaterial`) is kept.
    std::vector<Color> m_color;
    std::vector<SpriteName> m_processSprites, m_iconStatusQuestSprites;
    SoundName m_audioClaim;
    const EventGrowUpQuestData* m_configQuest = nullptr;
    const EventGrowUpQuestType* m_questTypeData = nullptr;
    const EventGrowUpRewardType* m_rewardTypeData = nullptr;
    int m_progressOfQuest = 0;
    bool m_hasReward = false;
    int m_indexQuest = 0;
};
REGISTER_COMPONENT(EventGrowUpQuestUI);

// The grow-up chain: every quest in order, how many are done, and a pulsing frame round the current one.
class PopupEventGrowUp : public ModalPopup {
public:
    PopupEventGrowUp() : ModalPopup(SecondZonePopupType::EventGrowUp) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_textQuestCompleted, m_containerQuestItem, m_questSample, m_frameQuestFx);
        BIND_ACTIONS(CloseOnclick);
    }

    void OnCreate() override {
        Listen(EventGrowUpController::updateQuestCompletedEvent, &PopupEventGrowUp::OnUpdateQuestCompleted);
        Listen(EventGrowUpController::getFrameQuestEvent, &PopupEventGrowUp::OnSetFrameQuestFx);
    }

    // Built once all beneath has been created, not as the popup is first enabled: else the list is not yet listening
    // when the current quest asks to be brought into view.
    void OnStart() override {
        const auto& quests = EventGrowUpModel::config->questDatas;
        for (int i = 0; i < std::ssize(quests); ++i) {
            auto& row = m_questSample.Instantiate<EventGrowUpQuestUI>(*m_containerQuestItem);
            row.Init(quests[i], i);
            // Its layout keeps the row hidden, and so does each copy: without this the list would stay empty.
            row.node().Show();
        }
        OnUpdateQuestCompleted();
    }

    // Both events are let go before the pulse stops; the engine would end them only after this call.
    void OnDestroy() override {
        StopListening(EventGrowUpController::updateQuestCompletedEvent);
        StopListening(EventGrowUpController::getFrameQuestEvent);
        m_frameFxSequence.Kill();
    }

private:
    void OnUpdateQuestCompleted() {
        m_textQuestCompleted->SetVariables({{"completed", EventGrowUpModel::indexQuestCurrent()},
                                            {"total", static_cast<int>(EventGrowUpModel::config->questDatas.size())}});
        if (EventGrowUpModel::eventStatus() == EventStatus::Done) {
            m_frameFxSequence.Kill();
            m_frameQuestFx->node().Hide();
        }
    }

    void OnSetFrameQuestFx(Node* target) {
        Node& frame = m_frameQuestFx->node();
        frame.SetParent(*target);
        frame.SetLocalPosition({0, 0});
        frame.Show();
        frame.SetOffsets({-FRAME_OUTSET, frame.offsetMin().y}, {FRAME_OUTSET, frame.offsetMax().y});
        m_frameFxSequence.Kill();
        m_frameFxSequence = Tween::Sequence(m_frameQuestFx.get())
                                .Append(Tween::Fade(m_frameQuestFx, 1, FRAME_FADE_SECONDS))
                                .Append(Tween::Fade(m_frameQuestFx, 0, FRAME_FADE_SECONDS))
                                .Loops(-1, LoopType::Yoyo);
    }

    void CloseOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
    }

    void OnAndroidBack() override { CloseOnclick(); }

    Ref<Label> m_textQuestCompleted;
    Ref<Node> m_containerQuestItem;
    Template m_questSample;
    Ref<Image> m_frameQuestFx;
    Tween m_frameFxSequence;
};
REGISTER_COMPONENT(PopupEventGrowUp);
