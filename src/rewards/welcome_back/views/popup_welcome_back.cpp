#include <string>
#include <vector>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "engine/time/clock.h"
#include "engine/ui/widgets.h"
#include "equipment/items/gear_config.h"
#include "events/diary/event_diary_controller.h"
#include "rewards/welcome_back/views/panel_welcome_back_bonus.h"
#include "rewards/welcome_back/views/welcome_back_item_ui.h"
#include "rewards/welcome_back/welcome_back_controller.h"
#include "services/sound_manager.h"
#include "ui/popups/modal_popup.h"

namespace {

constexpr const char* TIME_VARIABLE = "welcome-back-time-passed";

// The latest moment taken, as for every welcome-back time: the clock set back stops no wait and starts none early.
double Now() {
    return Clock::Latest().epochSeconds();
}

}  // namespace

// Coins and weapons for the time away, measured as the popup opens, and a video bonus that then rests for an hour.
class PopupWelcomeBack : public ModalPopup {
public:
    PopupWelcomeBack() : ModalPopup(SecondZonePopupType::WelcomeBack) {}

    void Bind(Binder& bind) override {
        ModalPopup::Bind(bind);
        BIND(m_itemContainer, m_itemSample, m_obtainBonusPanel, m_rewardTimeText, m_coinPerMinuteText, m_coinText,
             m_obtainBonusText, m_buttonBonus, m_buttonSprites, m_audioClaim);
        BIND_ACTIONS(ClaimOnClick, BonusOnClick);
    }

    void OnCreate() override {
        InitReward();
        m_ready = true;
        m_bonusTimer = StartRoutine(IScheduleBonus());
        Listen(WelcomeBackController::claimBonusEvent, &PopupWelcomeBack::OnBonusClaim);
    }

private:
    void InitReward() {
        m_reward = WelcomeBackController::MeasureTime(Now());
        m_collectTime = m_reward.collectTime;
        m_rewardTime = m_reward.rewardTime;
        InitWeapons();
        InitCoins();
    }

    void InitWeapons() {
        const GearConfig& gear = *ConfigLoader::instance().gearConfig;
        // The weapons are drawn from the catalogue, each from among those owned, and each has its cell as it is drawn.
        WelcomeBackController::DrawWeapons(m_reward, [&](const WelcomeBackWeapon& weapon) {
            m_itemSample.Instantiate<WelcomeBackItemUI>(*m_itemContainer)
                .Init(*gear.GetWeapon(weapon.itemID), weapon.shown);
        });
    }

    void InitCoins() {
        // The reward-time label reads the minutes from this global variable; the popup does not write the label.
        GameUtils::SetLocalizationIntVariable(TIME_VARIABLE, rewardTimeByMinute());
        WelcomeBackController::CountCoins(m_reward);
        m_coinPerMinute = m_reward.coinPerMinute;
        m_coin = m_reward.coin;
        m_coinPerMinuteText->SetText(GameUtils::DoubleToString(m_coinPerMinute, 0) + "/m");
        m_coinText->SetText("<sprite name=\"icon_coin\"> " + GameUtils::DoubleToString(m_coin, 0));
    }

    // The `m_rewardTimeByMinute` property.
    int rewardTimeByMinute() const { return m_rewardTime / 60; }

    Routine IScheduleBonus() {
        double left = WelcomeBackModel::BonusSecondsLeft(Now());
        while (left > 0) {
            m_bonusCooldown = true;
            m_buttonBonus->SetSprite(m_buttonSprites.at(1));
            m_obtainBonusText->SetText(GameUtils::TimeToString(left));
            co_await Seconds(1);
            left -= 1;
        }
        m_bonusCooldown = false;
        m_buttonBonus->SetSprite(m_buttonSprites.at(0));
        m_obtainBonusText->SetText(GameUtils::GetLocalizedStringByKey("CONST_OBTAIN_BONUS"));
    }

    // Collecting pays and books in the one frame and its one save, so a game that ends now has both or neither.
    void ClaimOnClick() {
        if (!m_ready || m_mainRewardClaimed) return;
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        SoundManager::PlaySound(m_audioClaim);
        WelcomeBackController::Collect(m_reward);
        if (m_bonusCooldown || m_bonusClaimed) {
            Close();
        } else {
            m_obtainBonusPanel->Show();
        }
        WelcomeBackController::StartAgain(m_reward);
        m_ready = false;
        m_mainRewardClaimed = true;
    }

    // With the bonus panel up, a second tap would draw its bonus again.
    void BonusOnClick() {
        if (!m_ready || m_bonusClaimed || m_bonusCooldown || m_obtainBonusPanel->shown()) {
            SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
            return;
        }
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
        m_obtainBonusPanel->Show();
    }

    // A claimed bonus counts for the diary and rests an hour from now: its start is cleared, so the restarted cooldown
    // stores the moment it begins.
    void OnBonusClaim(bool claimed) {
        m_bonusClaimed = claimed;
        if (claimed) {
            EventDiaryController::UpdateProcessQuest(EventDiaryQuestPropertyType::ObtainWelcomeBackRewards, 1);
            WelcomeBackModel::welcomeBackBonusCooldownStartTime.Set(0);
            WelcomeBackModel::welcomeBackBonusCooldownTime.Set(m_bonusDuration);
            m_bonusTimer.Stop();
            m_bonusTimer = StartRoutine(IScheduleBonus());
        }
        if (m_mainRewardClaimed) Close();
    }

    // Nothing is paid, and the time away runs on from its stored start. While the bonus panel is up, the key is its:
    // it stands above the popup on the back-key stack.
    void OnAndroidBack() override { Close(); }

    Ref<Node> m_itemContainer;
    Template m_itemSample;
    // The popup's frame (`m_panel`) is read by nothing, so it has no field.
    Ref<PanelWelcomeBackBonus> m_obtainBonusPanel;
    Ref<Label> m_rewardTimeText;
    Ref<Label> m_coinPerMinuteText;
    Ref<Label> m_coinText;
    Ref<Label> m_obtainBonusText;
    Ref<Image> m_buttonBonus;
    std::vector<SpriteName> m_buttonSprites;
    SoundName m_audioClaim;
    // The bonus's rest in seconds.
    int m_bonusDuration = WelcomeBackConstant::BONUS_DURATION;
    int m_rewardTime = 0;
    double m_coinPerMinute = 0;
    double m_coin = 0;
    // The weapons to pay (`m_weapons`) are kept in the measured reward, with its coins and its moment.
    WelcomeBackReward m_reward;
    bool m_ready = false;
    bool m_bonusClaimed = false;
    bool m_mainRewardClaimed = false;
    bool m_bonusCooldown = false;
    RoutineHandle m_bonusTimer;
    double m_collectTime = 0;
};

REGISTER_COMPONENT(PopupWelcomeBack);
