#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/scene/unlock_condition.h"
#include "engine/base/strings.h"
#include "engine/time/clock.h"
#include "engine/ui/widgets.h"
#include "quests/battle_pass/battle_pass_config.h"
#include "quests/daily/daily_quest_controller.h"
#include "quests/daily/daily_quest_model.h"
#include "services/ads_manager.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "ui/popups/modal_popup.h"

namespace {

constexpr const char* AD_PLACEMENT = "WATCH_AD_DAILYQUEST";
constexpr const char* IMPRESSION = "DAILYQUEST";
constexpr std::string_view VALUE_PLACEHOLDER = "{value}";
constexpr const char* AD_ICON = "<sprite name=\"icon_ads\">";
// The video icon stands a little right of centre and twice the size of a title.
constexpr float AD_TEXT_OFFSET = 12.5f;
constexpr float AD_TEXT_SIZE = 40;
constexpr float TITLE_TEXT_SIZE = 20;

std::string ClaimTitle(KeyTitleDailyQuest title) {
    const bool claimed = title == KeyTitleDailyQuest::ConstClaimed;
    const std::string fallback = claimed ? "Claimed" : "Claim Rewards";
    return DailyQuestModel::config->GetTitleLanguage(title, fallback);
}

}  // namespace

// One row of the popup: the activity with its progress, the reward, and the claim button.
class DailyQuestItem : public Component {
public:
    void Bind(Binder& bind) override {
        BIND(m_rewardIcon, m_boxQuest, m_progressBar, m_progressSprites, m_textIconQuest, m_description, m_textAmount,
             m_buttonClaim, m_buttonSprites, m_textClaim, m_textComplete, m_tickComplete, m_maskComplete, m_noti,
             m_colorComplete, m_colorDefault, m_audioClaim);
        BIND_ACTIONS(ClaimRewardOnclick);
    }

    void OnCreate() override { Listen(DailyQuestController::onUpdateDailyQuestEvent, &DailyQuestItem::UpdateUI); }

    const std::string& QuestId() const { return m_data->questId; }
    bool HasRewrad() const { return m_hasReward; }
    bool ShowAds() const { return m_showAds; }
    int QuestTypeIndex() const { return static_cast<int>(m_type->condition); }

    void Init(const DailyQuestData& data) {
        m_data = &data;
        m_reward = DailyQuestModel::GetRewardDailyQuest(data.rewardId);
        m_type = DailyQuestModel::GetDailyQuestType(data.questId);
        m_showAds = data.bonus();
        UpdateUI();
    }

private:
    bool Claimed() const { return DailyQuestModel::IsClaimed(QuestId()); }

    void UpdateUI() {
        const bool claimed = Claimed();
        const int requirement = m_data->requirementValue;
        const int progress = DailyQuestModel::GetCollectQuest(m_type->condition);
        m_hasReward = progress >= requirement;
        const bool claimable = m_hasReward && !claimed;

        // The table gives every quest its type and its reward kind, or does not load.
        m_rewardIcon->SetSprite(m_reward->icon);
        m_rewardIcon->SetNativeSize();
        // The engine greys an image of itself, so the row keeps no grey material (`m_grayScale`).
        m_boxQuest->SetGrey(!claimable);
        m_progressBar->SetSprite(m_progressSprites[m_hasReward ? 1 : 0]);
        // A quest that asks for nothing is full at once: 0 / 0 is no fill at all.
        m_progressBar->SetFill(requirement > 0 ? static_cast<float>(progress) / static_cast<float>(requirement) : 1);

        const Color color = m_hasReward ? m_colorComplete : m_colorDefault;
        m_textIconQuest->SetText(m_hasReward ? "?" : "!");
        m_textIconQuest->SetColor(color);
        m_description->SetColor(color);
        m_description->SetText(ReplaceAll(m_type->LocalizedString(), VALUE_PLACEHOLDER,
                                          fmt::format("({}/{})", std::clamp(progress, 0, requirement), requirement)));
        m_textAmount->SetText(fmt::format("X{}", m_data->rewardAmount));

        m_buttonClaim->SetInteractable(m_hasReward);
        m_buttonClaim->image()->SetGrey(!claimable);
        m_buttonClaim->image()->SetSprite(m_buttonSprites[m_showAds ? 1 : 0]);
        const bool adIcon = !claimed && m_showAds && !MainModel::removeAd();
        if (claimed) {
            m_textClaim->SetText(ClaimTitle(KeyTitleDailyQuest::ConstClaimed));
        } else if (adIcon) {
            m_textClaim->SetText(AD_ICON);
        } else {
            m_textClaim->SetText(ClaimTitle(KeyTitleDailyQuest::ConstClaimRewards));
        }
        m_textClaim->node().SetAnchoredPosition({adIcon ? AD_TEXT_OFFSET : 0, 0});
        m_textClaim->SetFontSize(adIcon ? AD_TEXT_SIZE : TITLE_TEXT_SIZE);

        m_textComplete->SetActive(claimable);
        m_tickComplete->SetActive(claimed);
        m_maskComplete->SetActive(claimed);
        m_noti->SetActive(claimable && !m_showAds);
    }

    void ClaimRewardOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        if (Claimed()) return;
        if (!m_showAds || MainModel::removeAd()) return GetReward();
        // Guarded: a row that the day's renewal rebuilt away while the video played would be called after it is gone.
        AdsManager::ShowVideoReward(AD_PLACEMENT, Guard([this] { GetReward(); }));
    }

    // The claim is booked and paid in one step; the row only shows it.
    void GetReward() {
        // Asked first, so that a late claim the controller refuses stays silent rather than sounding paid.
        if (!DailyQuestController::CanClaimQuest(QuestId())) return;
        SoundManager::PlaySound(m_audioClaim);
        DailyQuestController::ClaimQuest(QuestId(), m_rewardIcon->node());
    }

    Ref<Image> m_rewardIcon;
    Ref<Image> m_boxQuest;
    Ref<Image> m_progressBar;
    std::vector<SpriteName> m_progressSprites;
    Ref<Label> m_textIconQuest;
    Ref<Label> m_description;
    Ref<Label> m_textAmount;
    Ref<Button> m_buttonClaim;
    std::vector<SpriteName> m_buttonSprites;
    Ref<Label> m_textClaim;
    Ref<Node> m_textComplete;
    Ref<Image> m_tickComplete;
    Ref<Node> m_maskComplete;
    Ref<Node> m_noti;
    Color m_colorComplete;
    Color m_colorDefault;
    SoundName m_audioClaim;

    const DailyQuestData* m_data = nullptr;
    const QuestReward* m_reward = nullptr;
    const DailyQuestType* m_type = nullptr;
    bool m_showAds = false;
    bool m_hasReward = false;
};

REGISTER_COMPONENT(DailyQuestItem);

// The popup of the day's quests: claimable rows first, the time left until the list renews.
class DailyQuestView : public ModalPopup {
public:
    DailyQuestView() : ModalPopup(SecondZonePopupType::DailyQuest) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_container, m_itemTemplate, m_textTime);
        BIND_ACTIONS(CloseOnclick);
    }

    void OnCreate() override {
        Listen(DailyQuestController::onUpdateCompleteDailyQuestEvent, &DailyQuestView::OnCompletedDailyQuest);
        Listen(DailyQuestController::onUpdateCollectQuestEvent, &DailyQuestView::OnUpdateCollectQuest);
        Listen(DailyQuestController::onRenewAllDailyQuestEvent, &DailyQuestView::OnRenewAllDailyQuest);
        Listen(GameController::updateDailyTimerEvent, &DailyQuestView::OnUpdateTime);
    }

    void OnEnable() override {
        // Written at once as well: the popup is made at its first opening, and its time would stay blank until the
        // clock's next second. The time to midnight is the calendar's, which the raw clock tells, as the day's
        // roll-over does.
        OnUpdateTime(GameUtils::EndOfDay(Clock::Now()) - Clock::Now());
        Rebuild();
    }

private:
    void OnAndroidBack() override { CloseOnclick(); }

    void CloseOnclick() {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::CloseSecondZonePopup(SecondZonePopupType::DailyQuest);
    }

    void Rebuild() {
        m_container->DestroyChildren();
        m_items.clear();
        for (const DailyQuestData& data : DailyQuestModel::config->questData) {
            if (!DailyQuestModel::TakesPart(data)) continue;
            auto& item = m_itemTemplate.Instantiate<DailyQuestItem>(*m_container);
            item.Init(data);
            // A copy comes out shown already, so this show changes nothing.
            item.node().Show();
            m_items.emplace_back(item);
        }
        UpdateQuest();
    }

    // Three stable orderings in turn, the last deciding first: rows ready to claim first, then bonus rows not yet
    // reached last, then claimed rows after unclaimed ones; ties keep the list's order. The rows stay in the list's
    // order here, so that a tie never depends on an earlier ordering.
    void UpdateQuest() {
        std::vector<std::tuple<bool, bool, bool, int>> keys;
        for (int place = 0; place < std::ssize(m_items); ++place) {
            const DailyQuestItem& item = *m_items[place];
            const bool claimed = DailyQuestModel::IsClaimed(item.QuestId());
            keys.emplace_back(!(item.HasRewrad() && !claimed), item.ShowAds() && !item.HasRewrad(), claimed, place);
        }
        std::ranges::sort(keys);
        for (int place = 0; place < std::ssize(keys); ++place) {
            m_items[std::get<3>(keys[place])]->node().SetSiblingIndex(place);
        }
    }

    // Every claim is one more completed daily quest, for the day's list and for the pass; the rows re-order after
    // it, so that a quest that this claim completes moves up at once.
    void OnCompletedDailyQuest() {
        ModuleBridge::UpdateCollectDailyQuest(static_cast<int>(DailyQuestPropertyType::CompleteDailyQuest), 1);
        ModuleBridge::ApplyCollectionQuestBattlePass(QuestBattlePassType::CompleteDailyQuest, 1);
        UpdateQuest();
    }

    void OnUpdateCollectQuest(int condition) {
        const bool open = std::ranges::any_of(m_items, [condition](const Ref<DailyQuestItem>& item) {
            return item->QuestTypeIndex() == condition && !DailyQuestModel::IsClaimed(item->QuestId());
        });
        if (!open) return;
        UpdateQuest();
        DailyQuestController::UpdateDailyQuest();
    }

    void OnRenewAllDailyQuest() { Rebuild(); }

    // The timer's handler, not named `OnUpdate`: that is every component's step of each frame.
    void OnUpdateTime(TimeSpan left) { m_textTime->SetText(fmt::format("{} h {} m", left.hours(), left.minutes())); }

    Ref<Node> m_container;
    Template m_itemTemplate;
    Ref<Label> m_textTime;
    std::vector<Ref<DailyQuestItem>> m_items;
};

REGISTER_COMPONENT(DailyQuestView);

// The HUD's way to the daily quests: a red dot while a quest can be claimed at once, a video mark while only bonus
// quests wait for a video.
class DailyQuestUI : public UnlockCondition {
public:
    void Bind(Binder& bind) override {
        UnlockCondition::Bind(bind);
        BIND(m_icon, m_notiDot, m_notiAds);
        BIND_ACTIONS(OpenOnclick);
    }

    void OnCreate() override {
        UnlockCondition::OnCreate();
        m_hasNormal = true;
        Listen(GameController::startModeEvent, &DailyQuestUI::OnStartMode);
        Listen(DailyQuestController::onUpdateCollectQuestEvent, &DailyQuestUI::OnUpdateCollectQuest);
        m_icon->SetActive(Shown());
        OnUpdateCollectQuest(0);
    }

private:
    bool Shown() const { return m_hasNormal && unlock(); }

    void OnUpdateCollectQuest(int) {
        if (DailyQuestModel::config->questData.empty()) return;
        m_showDot = false;
        m_showAds = false;
        const bool removeAd = MainModel::removeAd();
        for (const DailyQuestData& data : DailyQuestModel::config->questData) {
            if (!DailyQuestModel::TakesPart(data) || DailyQuestModel::IsClaimed(data.questId)) continue;
            const bool reached = DailyQuestModel::Reached(data);
            if (!m_showDot) m_showDot = reached && (!data.bonus() || removeAd);
            if (!m_showAds) m_showAds = reached && data.bonus() && !removeAd;
        }
        UpdateNoti();
    }

    void UpdateNoti() {
        m_notiDot->SetActive(Shown() && m_showDot);
        m_notiAds->SetActive(Shown() && !m_showDot && m_showAds);
    }

    void OnStartMode(PlayMode mode, int) {
        m_hasNormal = mode == PlayMode::Normal;
        m_icon->SetActive(Shown());
        UpdateNoti();
    }

    void OnCompleteQuest() override {
        if (m_unlock.conditionType != UnlockConditionType::QuestCompleted) return;
        m_icon->SetActive(Shown());
        UpdateNoti();
    }

    void OnCompleteDifficulty() override {
        if (m_unlock.conditionType != UnlockConditionType::Difficulty) return;
        m_icon->SetActive(Shown());
        UpdateNoti();
    }

    void OpenOnclick() {
        TrackingManager::Impression(IMPRESSION);
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        GameController::OpenSecondZonePopup(SecondZonePopupType::DailyQuest);
    }

    Ref<Node> m_icon;
    Ref<Node> m_notiDot;
    Ref<Node> m_notiAds;
    bool m_hasNormal = false;
    bool m_showDot = false;
    bool m_showAds = false;
};

REGISTER_COMPONENT(DailyQuestUI);
