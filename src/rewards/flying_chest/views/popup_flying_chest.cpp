#include <fmt/format.h>

#include <string>
#include <vector>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "events/diary/event_diary_controller.h"
#include "rewards/flying_chest/views/popup_flying_chest.h"
#include "rewards/reward_grant.h"
#include "services/ads_manager.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "ui/popups/modal_popup.h"

namespace {

constexpr const char* PLACEMENT_GEM = "WATCH_AD_FLYING_CHEST_GEM";
constexpr const char* PLACEMENT_GOLD = "WATCH_AD_FLYING_CHEST_GOLD";
constexpr const char* PLACEMENT_BOOST = "WATCH_AD_FLYING_CHEST_SKILLCD";

}  // namespace

void PopupFlyingChest::Bind(Binder& bind) {
    ModalPopup::Bind(bind);
    BIND(m_descriptionText, m_skins, m_ramadanDecor, m_rewardDescriptionLocaleKeys, m_rewardDisplayObjects);
    BIND_ACTIONS(ClaimOnClick, CloseOnClick);
}

void PopupFlyingChest::OnCreate() {
    m_rewardType = MainModel::flyingChestData.first;
    m_rewardValue = MainModel::flyingChestData.second;
    Init();
    ShowRamadan(true);
}

void PopupFlyingChest::Init() {
    for (size_t skin = 0; skin < m_skins.size(); ++skin)
        m_skins[skin]->SetActive(static_cast<int>(skin) == m_rewardType);
    GameUtils::UpdateLocalizeStringEvent(*m_descriptionText, m_rewardDescriptionLocaleKeys.at(m_rewardType));
    for (size_t display = 0; display < m_rewardDisplayObjects.size(); ++display)
        m_rewardDisplayObjects[display]->SetActive(static_cast<int>(display) == m_rewardType);
    m_rewardDisplayObjects.at(m_rewardType)
        ->FindDescendant("text")
        ->Get<Label>()
        ->SetText(type() == FlyingChestType::Blessing ? fmt::format("{0}min", m_rewardValue / 60)
                                                      : GameUtils::DoubleToString(m_rewardValue, 0));
}

void PopupFlyingChest::ShowRamadan(bool show) {
    if (!RemoteConfig::ramadanDecor) return;
    if (show) {
        m_ramadanDecor->SetActive(true);
        m_ramadanDecor->SetScale(0.7f);
        Tween::Scale(m_ramadanDecor, 1, 0.3f).Ease(Ease::OutBack);
    } else {
        Tween::Scale(m_ramadanDecor, 0, 0.2f).Ease(Ease::InBack).OnComplete(this, [this] {
            m_ramadanDecor->SetActive(false);
        });
    }
}

void PopupFlyingChest::ClaimOnClick() {
    // A tap while the popup closes after its claim shows no second video: the player would sit through it for nothing,
    // since the reward is paid once.
    if (m_claimed) return;
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    const char* placement = type() == FlyingChestType::Gem    ? PLACEMENT_GEM
                            : type() == FlyingChestType::Gold ? PLACEMENT_GOLD
                                                              : PLACEMENT_BOOST;
    AdsManager::ShowVideoReward(placement, Guard([this] { ClaimReward(); }));
}

// Once per popup: a second tap while it closes pays nothing more. The reward is credited at the claim, just after its
// icons set off, rather than as the first of them lands, and saved with this frame, which a quit in that moment would
// otherwise lose.
void PopupFlyingChest::ClaimReward() {
    if (m_claimed) return;
    m_claimed = true;
    // Both fly under the popups, as the battle's own loot does.
    if (type() == FlyingChestType::Gem) {
        GameController::UpdateResourceUI(ResourceType::Gem, node().position(), m_rewardValue, {},
                                         CurrencyEffectPosition::Zone1);
        GameController::UpdateTotalGem(m_rewardValue);
        TrackingManager::ResourceSourceCostCenterV2(TrackingManager::PARAM_GEM, m_rewardValue,
                                                    CostCenterItemSource::flyingchest_gem);
    } else if (type() == FlyingChestType::Gold) {
        GameController::UpdateResourceUI(ResourceType::Coin, node().position(), m_rewardValue, {},
                                         CurrencyEffectPosition::Zone1);
        // Coins run past what a reward line holds, so they are credited as a number of their own.
        GameController::UpdateTotalCoin(m_rewardValue);
        TrackingManager::ResourceSourceCostCenterV2(TrackingManager::PARAM_COIN, m_rewardValue,
                                                    CostCenterItemSource::flyingchest_coin);
    }
    RewardGrant::SaveWithThisFrame();
    claimFlyingChestEvent.Raise(type(), m_rewardValue);
    EventDiaryController::UpdateProcessQuest(EventDiaryQuestPropertyType::OpenFlyingChest, 1);
    CloseOnClick();
}

void PopupFlyingChest::CloseOnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
    OnAndroidBack();
}

void PopupFlyingChest::OnAndroidBack() {
    ShowRamadan(false);
    Close();
}

REGISTER_COMPONENT(PopupFlyingChest);
