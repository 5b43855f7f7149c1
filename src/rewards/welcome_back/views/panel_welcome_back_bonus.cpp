#include "rewards/welcome_back/views/panel_welcome_back_bonus.h"

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/scene/ui_stack_manager.h"
#include "engine/time/clock.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "equipment/items/gear_config.h"
#include "rewards/welcome_back/views/welcome_back_item_ui.h"
#include "services/ads_manager.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(PanelWelcomeBackBonus);

namespace {

constexpr const char* AD_PLACEMENT = "WATCH_AD_OBTAIN_BONUS";
constexpr float POP_SECONDS = 0.3f;

}  // namespace

void PanelWelcomeBackBonus::Bind(Binder& bind) {
    BIND(m_itemSample, m_itemContainer, m_panel, m_coinText, m_buttonClaimText, m_audioClaim);
    BIND_ACTIONS(ClaimOnCick, CloseOnClick, OnAndroidBack);
}

void PanelWelcomeBackBonus::OnDisable() {
    UIStackManager::RemovePopup(this);
}

void PanelWelcomeBackBonus::Show() {
    node().Show();
    m_shown = true;
    UIStackManager::AddPopup(this);
    Tween::Kill(*m_panel);
    m_panel->SetScale(0.8f);
    Tween::Scale(m_panel, 1, POP_SECONDS).Ease(Ease::OutBack);

    const std::string free = GameUtils::GetLocalizedStringByKey("CONST_FREE");
    m_buttonClaimText->SetText(MainModel::removeAd() ? free : "<sprite name=\"icon_ads\"> " + free);

    InitCoin();
    InitWeapons();
    m_ready = true;
}

void PanelWelcomeBackBonus::InitCoin() {
    m_coinPerMinute = WelcomeBackModel::CoinPerMinute();
    m_coin = m_coinPerMinute * WelcomeBackConstant::BONUS_MINUTES;
    m_bonus.coin = m_coin;
    m_coinText->SetText("<sprite name=\"icon_coin\"> " + GameUtils::DoubleToString(m_coin, 0));
}

void PanelWelcomeBackBonus::InitWeapons() {
    const GearConfig& gear = *ConfigLoader::instance().gearConfig;
    // The weapons are drawn from the catalogue, each from among those owned, and each has its cell as it is drawn; each
    // new cell starts the reveal over, so that it waits its tenth of a second from the last one.
    m_bonus.weapons =
        WelcomeBackController::DrawBonusWeapons(Clock::Latest().epochSeconds(), [&](const WelcomeBackWeapon& weapon) {
            auto& cell = m_itemSample.Instantiate<WelcomeBackItemUI>(*m_itemContainer);
            cell.Init(*gear.GetWeapon(weapon.itemID), weapon.shown);
            cell.node().SetScale(0.0f);
            m_weaponTransforms.emplace_back(cell.node());
            m_showWeaponsCoroutine.Stop();
            m_showWeaponsCoroutine = StartRoutine(IShowWeapons());
        });
}

Routine PanelWelcomeBackBonus::IShowWeapons() {
    co_await Seconds(0.1);
    for (const Ref<Node>& cell : m_weaponTransforms) {
        Tween::Scale(cell, 1, 0.2f).Ease(Ease::OutBack);
        co_await Seconds(0.05);
    }
}

// Paid or closed, the shrinking panel answers no more: a video then would pay nothing, and a second answer would tell
// the popup that the bonus was turned down.
void PanelWelcomeBackBonus::ClaimOnCick() {
    if (!m_ready) return;
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    AdsManager::ShowVideoReward(AD_PLACEMENT, Guard([this] { Claim(); }));
}

// Once per showing: the bonus, its hour of rest and the popup's answer go together.
void PanelWelcomeBackBonus::Claim() {
    if (!m_ready) return;
    m_ready = false;
    SoundManager::PlaySound(m_audioClaim);
    WelcomeBackController::CollectBonus(m_bonus);
    Close();
}

void PanelWelcomeBackBonus::CloseOnClick() {
    // Once claimed or closing, the panel has answered: a second report, unclaimed, would offer the bonus again.
    if (!m_ready) return;
    SoundManager::PlaySound(GameConstant::AUDIO_UI_CLOSE);
    m_ready = false;
    WelcomeBackController::ClaimBonus(false);
    Close();
}

void PanelWelcomeBackBonus::OnAndroidBack() {
    // As for the close button.
    if (!m_ready) return;
    m_ready = false;
    WelcomeBackController::ClaimBonus(false);
    Close();
}

// It stays on the back-key stack until it has shrunk away, having answered already: the key in that while is its own,
// and does nothing, rather than the popup's under it.
void PanelWelcomeBackBonus::Close() {
    ClearWeapons();
    // The reveal walks the cell list just emptied, and would step on past its end: it stops with it.
    m_showWeaponsCoroutine.Stop();
    Tween::Kill(*m_panel);
    m_panel->SetScale(1.0f);
    m_shown = false;
    Tween::Scale(m_panel, 0, POP_SECONDS).Ease(Ease::InBack).OnComplete(this, [this] { node().Hide(); });
}

void PanelWelcomeBackBonus::ClearWeapons() {
    for (const Ref<Node>& cell : m_weaponTransforms) cell->DestroyNow();
    m_weaponTransforms.clear();
}
