#include "ui/widgets/button_auto.h"

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "engine/animation/clip_player.h"
#include "engine/time/time.h"
#include "relics/relics/relic_model.h"
#include "services/sound_manager.h"

void ButtonAuto::Bind(Binder& bind) {
    BIND(m_animationButton);
    BIND_OPTIONAL(m_valueTextTransform);
    BIND(m_timeActiveAuto, m_audioUpgrade);
    BIND_ACTIONS(OnPointerEnter, OnPointerExit);
}

void ButtonAuto::OnUpdate() {
    if (!m_pointerEnter || !HasEnoughMoney() || !IsReadyToUpgrade() || m_isAuto) return;

    m_autoTimer += Time::delta();
    if (m_autoTimer < m_timeActiveAuto) return;
    m_autoTimer = 0;
    m_isAuto = true;
    m_autoUpgradeCoroutine = StartRoutine(IUpgrade());
}

// A screen that closes under the finger never hears it lift: left held, it would repeat by itself when shown again,
// or, stuck repeating with its routine gone, never repeat again.
void ButtonAuto::OnDisable() {
    if (m_pointerEnter) ResetUpgrade();
}

std::string ButtonAuto::GetNotification() const {
    // The boot hands the relic table over before the game scene, where every held upgrade button lives, is built.
    return RelicModel::config->GetTitleLanguage(KeyTitleRelic::ConstNotEnoughMaterials, "Not enough materials");
}

void ButtonAuto::OnPointerEnter(const PointerEvent& /*eventData*/) {
    m_pointerEnter = true;
    AutoUpgrade();
}

Routine ButtonAuto::IUpgrade() {
    while (m_isAuto) {
        AutoUpgrade();
        co_await Seconds(M_AUTO_UPGRADE_DURATION);
    }
}

void ButtonAuto::AutoUpgrade() {
    if (HasEnoughMoney() && IsReadyToUpgrade()) {
        if (!m_audioUpgrade.empty()) SoundManager::PlaySound(m_audioUpgrade);
        m_animationButton->Play();
        m_scaleValueTextTweener.Punch(m_valueTextTransform, m_isAuto);
        onUpgradeComplete.Raise();
        return;
    }

    ResetUpgrade();
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
    if (HasEnoughMoney()) return;
    GameController::ShowNotification(GetNotification());
    onUpgradeFail.Raise();
}

void ButtonAuto::ResetUpgrade() {
    m_pointerEnter = false;
    m_isAuto = false;
    m_autoTimer = 0;
    m_autoUpgradeCoroutine.Stop();
    m_scaleValueTextTweener.Settle(m_valueTextTransform);
}
