#include "equipment/views/character_equipment_toggle.h"

#include "core/game_constant.h"
#include "core/game_controller.h"
#include "engine/animation/clip_player.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(CharacterEquipmentToggle);

void CharacterEquipmentToggle::Bind(Binder& bind) {
    BIND(m_unlock, m_text, m_lock, m_toggle, m_lockAnim);
    BIND_ACTIONS(OnPointerDown);
}

void CharacterEquipmentToggle::OnEnable() {
    CheckUnlocked();
    ListenWhileEnabled(GameController::questCompletedEvent, &CharacterEquipmentToggle::CheckUnlocked);
    ListenWhileEnabled(GameController::stageCompleteEvent, &CharacterEquipmentToggle::CheckUnlocked);
}

Toggle& CharacterEquipmentToggle::toggle() const {
    return *m_toggle;
}

void CharacterEquipmentToggle::CheckUnlocked() {
    m_unlocked = m_unlock.IsMet();
    m_lock->SetActive(!m_unlocked);
    m_toggle->SetInteractable(m_unlocked);
}

void CharacterEquipmentToggle::OnPointerDown() {
    if (!readyToClick) return;
    // Completed rather than dropped: a punch cut short would leave the label at the size it had reached, and the next
    // one would swing about that size.
    Tween::Kill(*m_text, true);
    Tween::PunchScale(m_text, Vec2{0.2f}, 0.2f, 0, 0);
    if (m_unlocked) return;

    SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
    GameController::ShowNotification(m_unlock.Hint(), 0);
    m_lockAnim->Stop();
    m_lockAnim->Play();
}
