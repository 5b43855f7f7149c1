#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "battle/difficulty/difficulty_model.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/localization/localized_text.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/widgets.h"
#include "events/guide/event_guide_controller.h"
#include "events/guide/event_guide_model.h"
#include "rewards/reward_grant.h"
#include "services/sound_manager.h"
#include "store/iap_manager.h"
#include "store/offers/iap_suggestion_name.h"
#include "store/shop/product_config.h"
#include "ui/popups/modal_popup.h"

namespace {

constexpr float CHEST_SECONDS = 1.5f;
constexpr Vec2 MARKER_OFFSET{256, 0};

enum CellColor { NORMAL = 0, DIMMED = 1, LOCKED_LINE = 2 };
enum NotiSprite { CLAIMABLE = 0, PREMIUM_WITHOUT_PASS = 1 };

}  // namespace

// One goal of the guide: the stage to reach, what it pays, the feature that opens there, and whether it is
// unlocked, claimed or waiting for the pass.
class EventGuideQuestUI : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_textSttQuest, m_textRequirement, m_unlockFeaturePanel, m_iconUnlockFeatureInfo, m_textUnlockFeatureName,
             m_maskLockQuest, m_lineProgress, m_boxRewardItem, m_iconReward, m_tickClaimed, m_iconLockPremium,
             m_framePremium, m_noti, m_fxLight, m_textRewardAmount, m_boxContainer, m_audioClaim, m_colors,
             m_notiSprites);
        BIND_ACTIONS(BoxRewradOnClick);
    }

    void OnCreate() override {
        Listen(EventGuideController::updateBuyPremiumPassEvent, &EventGuideQuestUI::OnBuyPremiumPass);
    }

    void Init(const EventGuideQuestData& quest, int index) {
        m_configQuest = &quest;
        m_indexQuest = index;
        m_rewardType = EventGuideModel::GetRewardType(quest.rewardType);
        UpdateUI();
    }

private:
    bool WithoutPass() const { return m_configQuest->isRewardPremium && !EventGuideModel::hasBoughtPremiumPass(); }
    bool Unlocked() const { return m_indexQuest <= EventGuideModel::indexQuestCurrent(); }

    void UpdateUI() {
        m_isClamed = EventGuideModel::QuestHasClaimed(m_indexQuest);
        // The reward table need not hold every type a goal pays: one it lacks keeps the cell's own icon rather than
        // reading a record that is not there.
        if (m_rewardType) {
            m_iconReward->SetSprite(m_rewardType->icon);
            m_iconReward->SetNativeSize();
        }
        m_framePremium->SetActive(m_configQuest->isRewardPremium);
        ColourBox(m_isClamed || WithoutPass() ? DIMMED : NORMAL);
        m_tickClaimed->SetActive(m_isClamed);
        m_textRewardAmount->SetText(m_configQuest->rewardType == EventGuideRewardPropertyType::IdleGold
                                        ? fmt::format("{} h", m_configQuest->rewardAmount)
                                        : fmt::format("x{}", m_configQuest->rewardAmount));
        m_textSttQuest->SetText(std::to_string(m_indexQuest + 1));

        const int requirement = m_configQuest->requirementValue;
        const int difficulty = MainModel::GetDifficultyIndex(requirement);
        m_textRequirement->SetVariables(
            {{"diff", LocalizedText{DifficultyModel::GetLocaleKey(difficulty),
                                    {{"color", DifficultyModel::GetColorText(difficulty)}}}},
             {"level", MainModel::GetLevel(requirement) + 1},
             {"stage", MainModel::GetStage(requirement) + 1}});

        if (m_configQuest->hasUnlockFeature) {
            m_unlockFeaturePanel->Show();
            m_iconUnlockFeatureInfo->SetSprite(m_configQuest->icon);
            m_textUnlockFeatureName->SetKey(m_configQuest->localeFeatureNameKey);
        }

        if (m_indexQuest == EventGuideModel::indexQuestCurrent()) {
            UnlockedLook();
            EventGuideController::GetIconCurrentQuest(&node());
        } else if (Unlocked()) {
            UnlockedLook();
        } else {
            LockedLook();
        }
        if (m_indexQuest == EventGuideModel::indexQuestToScroll) EventGuideController::ScrollToQuest(&node());
    }

    void ColourBox(CellColor color) {
        m_boxRewardItem->SetColor(m_colors[color]);
        m_iconReward->SetColor(m_colors[color]);
    }

    void UnlockedLook() {
        m_maskLockQuest->Hide();
        m_fxLight->SetActive(!m_isClamed && !WithoutPass());
        m_noti->node().SetActive(!m_isClamed);
        if (!m_isClamed && WithoutPass()) m_noti->SetSprite(m_notiSprites[PREMIUM_WITHOUT_PASS]);
        m_iconLockPremium->SetActive(WithoutPass());
    }

    // The lock mask is the cell's own from the start; only the unlocked look switches it.
    void LockedLook() {
        m_iconLockPremium->Show();
        m_lineProgress->SetColor(m_colors[LOCKED_LINE]);
    }

    void OnBuyPremiumPass() {
        if (!m_configQuest->isRewardPremium || !Unlocked()) return;
        m_iconLockPremium->Hide();
        // A goal claimed under an earlier grant would light up and read as claimable again when the pass is granted
        // a second time.
        if (m_isClamed) return;
        m_fxLight->Show();
        ColourBox(NORMAL);
        m_noti->SetSprite(m_notiSprites[CLAIMABLE]);
    }

    void BoxRewradOnClick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        const Vec2 at = m_iconReward->node().position();
        if (!Unlocked() || m_maskLockQuest->active()) {
            if (WithoutPass()) return EventGuideController::ShowPremiumPassSuggestion();
            return EventGuideModel::ShowRewardDescription(m_configQuest->rewardType, at);
        }
        if (WithoutPass()) return EventGuideController::ShowPremiumPassSuggestion();
        if (!m_isClamed) return GetReward();
        EventGuideModel::ShowRewardDescription(m_configQuest->rewardType, at);
    }

    // The pay by type is the controller's, whose table of rewards the pass pack reads for its rows too.
    void GetReward() {
        RewardOptions options;
        options.origin = Ref<Node>(&m_boxRewardItem->node());
        for (const ResourceType resource :
             {ResourceType::Gem, ResourceType::Coin, ResourceType::CardPickaxeTicket, ResourceType::Tear,
              ResourceType::Elixir, ResourceType::VillageRaidTicket, ResourceType::DwarvenKingTicket,
              ResourceType::LegionTicket, ResourceType::SecretUndeadRoomTicket, ResourceType::HeartGem,
              ResourceType::Clockwork})
            options.landing[resource] = m_boxContainer;
        if (!EventGuideController::CanClaimQuest(m_indexQuest)) return;
        SoundManager::PlaySound(m_audioClaim);
        EventGuideController::PayQuest(m_indexQuest, options);
        EventGuideController::OpenBoxInventory();
        m_noti->node().Hide();
        m_fxLight->Hide();
        m_tickClaimed->Show();
        ColourBox(DIMMED);
        EventGuideController::UpdateQuestClaimed(m_indexQuest);
        m_isClamed = EventGuideModel::QuestHasClaimed(m_indexQuest);
    }

    Ref<Label> m_textSttQuest, m_textRequirement, m_textUnlockFeatureName, m_textRewardAmount;
    Ref<Node> m_unlockFeaturePanel, m_maskLockQuest, m_tickClaimed, m_iconLockPremium, m_framePremium, m_fxLight,
        m_boxContainer;
    Ref<Image> m_iconUnlockFeatureInfo, m_lineProgress, m_boxRewardItem, m_iconReward, m_noti;
    SoundName m_audioClaim;
    std::vector<Color> m_colors;
    std::vector<SpriteName> m_notiSprites;
    const EventGuideQuestData* m_configQuest = nullptr;
    const EventGuideRewardType* m_rewardType = nullptr;
    int m_indexQuest = 0;
    bool m_isClamed = false;
};
REGISTER_COMPONENT(EventGuideQuestUI);

// The beginner guide: a goal for each stage on the way, the marker on the current one, the pass that pays the
// premium goals, and a chest that opens as a reward is claimed.
class PopupEventGuide : public ModalPopup {
public:
    PopupEventGuide() : ModalPopup(SecondZonePopupType::EventGuide) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        // The list's scroll view is held by its ScrollToItem, which answers the scroll requests: the popup keeps no
        // `m_scrollRectQuest` of its own, which nothing would read.
        BIND(m_containerQuestItem, m_questSample, m_iconCurrentQuest, m_textQuestCompleted, m_textPrice,
             m_buttonPremiumPass, m_boxInventory, m_chest);
        BIND_ACTIONS(CloseOnclick, PremiumPassOnclick);
    }

    void OnCreate() override {
        Listen(EventGuideController::getIconCurrentQuestEvent, &PopupEventGuide::OnIconCurrentQuest);
        Listen(EventGuideController::showPremiumPassSuggestionEvent, &PopupEventGuide::PremiumPassOnclick);
        Listen(EventGuideController::updateBuyPremiumPassEvent, &PopupEventGuide::UpdatePassLabel);
        Listen(m_chest->completeEvent, &PopupEventGuide::OnChestAnimationComplete);
        Listen(EventGuideController::openBoxInventoryEvent, &PopupEventGuide::OnOpenBoxInventory);
        EventGuideModel::SetIndexQuestToScroll();
    }

    // The goals are laid before the popup's first frame is drawn.
    void OnStart() override {
        const auto& quests = EventGuideModel::config->questDatas;
        for (int i = 0; i < std::ssize(quests); ++i) {
            auto& cell = m_questSample.Instantiate<EventGuideQuestUI>(*m_containerQuestItem);
            cell.Init(quests[i], i);
            // Its layout keeps the cell hidden, and so does each copy: without this the list would stay empty.
            cell.node().Show();
        }
        m_textQuestCompleted->SetVariables(
            {{"completed", EventGuideModel::indexQuestCurrent() + 1}, {"total", EventGuideModel::QuestCount()}});
        UpdatePassLabel();
    }

private:
    // The pass's price, as its offer in the store shows it, until the pass is owned.
    void UpdatePassLabel() {
        if (EventGuideModel::hasBoughtPremiumPass()) return m_textPrice->SetKey("CONST_PURCHASE_COMPLETE");
        // The pack table is refused as it loads unless it sells every pack the game names, the pass among them.
        m_textPrice->SetKey("STORE_PRICE",
                            {{"value", Products::Find(IAPManager::PRODUCT_PREMIUM_PASS_EVENT_GUIDE)->price}});
    }

    void OnIconCurrentQuest(Node* cell) {
        Node& marker = *m_iconCurrentQuest;
        marker.SetParent(*cell);
        marker.SetLocalPosition(MARKER_OFFSET);
        marker.Show();
    }

    void PremiumPassOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        if (EventGuideModel::hasBoughtPremiumPass()) return;
        GameController::SuggestIAP(IAPSuggestionName::PRODUCT_PREMIUM_PASS_EVENT_GUIDE);
    }

    void OnOpenBoxInventory() {
        m_waitForHideInventory.Stop();
        m_boxInventory->Show();
        m_waitForHideInventory = StartRoutine(IWaitForHideBox());
    }

    Routine IWaitForHideBox() {
        co_await NextFrame();
        co_await Seconds(CHEST_SECONDS);
        m_boxInventory->Hide();
        m_chest->SetAnimation(0, "open", false);
    }

    void OnChestAnimationComplete(const std::string& name) {
        if (name == "idle") m_chest->SetAnimation(0, "open", false);
        if (name == "open") m_chest->SetAnimation(0, "open_loop", true);
    }

    void CloseOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        Close();
    }

    void OnAndroidBack() override { CloseOnclick(); }

    Ref<Node> m_containerQuestItem, m_iconCurrentQuest, m_boxInventory;
    Template m_questSample;
    Ref<Label> m_textQuestCompleted, m_textPrice;
    Ref<Button> m_buttonPremiumPass;
    // The skeletal animation of `m_boxInventory`'s chest, held apart because the box is a node with its veil and glow.
    Ref<Skeleton> m_chest;
    RoutineHandle m_waitForHideInventory;
};
REGISTER_COMPONENT(PopupEventGuide);
