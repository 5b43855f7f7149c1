#include "battle/hud/game_speed_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/unlocks.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "services/ads_manager.h"
#include "services/remote_config.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(GameSpeedManager);

void GameSpeedManager::Bind(Binder& bind) {
    BIND(m_inactiveObject, m_activeObject, m_removeAdButtonText, m_timerText, m_sprites, m_time, m_fastSpeed,
         m_audioSpeedUp, m_maskLock, m_handObject);
    BIND_ACTIONS(OnClick);
}

void GameSpeedManager::OnStart() {
    m_unlocked = Unlocks::IsUnlocked("double-speed");
    m_maskLock->SetActive(!m_unlocked);
    m_image = node().Get<Image>();
    const int left = MainModel::x2BattleSpeedTime();
    if (left >= 2 && RemoteConfig::changeBattleSpeedTimeCalculation && !MainModel::removeAd()) {
        // A clock set back since the last play gives a negative time away, which would add boost seconds.
        const int away = static_cast<int>(std::clamp<double>(MainModel::GetLastTimePlay().seconds, 0, left));
        MainModel::UpdateX2BattleSpeedTime(1 - away);
    }
    m_unlockFreex2 = Unlocks::IsUnlocked("free-double-speed");
    if (MainModel::x2BattleSpeedActivating()) UpdateFreeX2();
    Activate(MainModel::removeAd() ? MainModel::x2BattleSpeedActivating() : MainModel::x2BattleSpeedTime() > 0,
             MainModel::x2BattleSpeedTime());

    Listen(GameController::updateBattleSpeedEvent, &GameSpeedManager::OnUpdateBattleSpeed);
    Listen(GameController::removeAdExpiredEvent, &GameSpeedManager::OnRemoveAdExpired);
    Listen(GameController::updateRemoveAdEvent, &GameSpeedManager::OnUpdateRemoveAdTime);
    Listen(GameController::stageCompleteEvent, &GameSpeedManager::OnCompleteDifficulty);
    Listen(GameController::questCompletedEvent, &GameSpeedManager::OnCompleteQuest);
}

void GameSpeedManager::OnClick() {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    if (!m_unlocked || (MainModel::x2BattleSpeedActivating() && !MainModel::removeAd())) return;
    m_remainTime = 0;
    if (MainModel::removeAd()) {
        UpdateFreeX2();
        Activate(!MainModel::x2BattleSpeedActivating(), 0);
    } else if (!MainModel::freex2BattleSpeed()) {
        UpdateFreeX2();
        Activate(true, m_time);
    } else {
        AdsManager::ShowVideoReward("WATCH_AD_X2SPEED", Guard([this] { Activate(true, m_time); }));
    }
}

void GameSpeedManager::Activate(bool on, int time) {
    MainModel::ActivateX2BattleSpeed(on);
    UpdateUI();
    if (!on) return GameController::UpdateBattleSpeed(GameConstant::DEFAULT_BATTLE_SPEED);

    SoundManager::PlaySound(m_audioSpeedUp);
    const bool timed = !MainModel::removeAd();
    if (timed) MainModel::x2BattleSpeedTime.Set(time);
    m_activating = true;
    GameController::UpdateBattleSpeed(m_fastSpeed);
    m_activating = false;
    if (!timed) return;
    StartCountdown();
    m_remainTime = time;
}

void GameSpeedManager::OnUpdateBattleSpeed(float speed) {
    const bool boosted = MainModel::x2BattleSpeedActivating();
    if (speed == 0) {
        m_timer.Stop();
    } else if (speed == 1) {
        if (m_remainTime > 0 || boosted) Activate(true, m_remainTime);
    } else if (boosted && !m_activating && !MainModel::removeAd() && !m_timer.running()) {
        // A pause that hands back the boosted speed itself (the offline guard, a cutscene) starts the count again:
        // the boost would otherwise run on without spending its time.
        StartCountdown();
    }
}

void GameSpeedManager::OnUpdateRemoveAdTime(int seconds) {
    if (seconds > 0) UpdateUI();
}

void GameSpeedManager::StartCountdown() {
    m_timer.Stop();
    m_timer = StartRoutine(CountDown());
}

Routine GameSpeedManager::CountDown() {
    while (MainModel::x2BattleSpeedTime() > 0) {
        const int left = MainModel::x2BattleSpeedTime();
        m_timerText->SetText(fmt::format("{:02}:{:02}", left / 60, left % 60));
        co_await Seconds(1);
        MainModel::UpdateX2BattleSpeedTime(-1);
        m_remainTime = MainModel::x2BattleSpeedTime();
    }
    Activate(false, 0);
}

void GameSpeedManager::UpdateFreeX2() {
    if (!MainModel::freex2BattleSpeed()) MainModel::freex2BattleSpeed.Set(true);
}

void GameSpeedManager::CheckUnlocks() {
    if (!m_unlocked) {
        m_unlocked = Unlocks::IsUnlocked("double-speed");
        m_maskLock->SetActive(!m_unlocked);
    }
    if (!m_unlockFreex2) m_unlockFreex2 = Unlocks::IsUnlocked("free-double-speed");
    // Every completed stage or quest redraws the button, not only the one that brings the free use's hand: ads removed
    // for good raise no remaining time, and the button would keep its video face until the next click.
    UpdateUI();
}

void GameSpeedManager::UpdateUI() {
    const bool boosted = MainModel::x2BattleSpeedActivating();
    const bool spent = MainModel::freex2BattleSpeed();
    const bool labelMode = MainModel::removeAd() || !spent;
    m_activeObject->SetActive(boosted && !labelMode);
    m_inactiveObject->SetActive(!boosted && !labelMode);
    m_removeAdButtonText->SetActive(labelMode);
    m_handObject->SetActive(m_unlockFreex2 && !spent);
    m_removeAdButtonText->SetText(!labelMode ? "x2"
                                  : spent    ? "<sprite name=\"icon_double_arrow\">"
                                             : GameUtils::GetLocalizedStringByKey("CONST_X2_SPEED"));
    // The free offer is two lines inside the round button, whose label box shrinks a longer word to fit.
    m_removeAdButtonText->SetFontSize(spent ? 36 : 30);
    m_image->SetSprite(m_sprites.at(boosted));
}
