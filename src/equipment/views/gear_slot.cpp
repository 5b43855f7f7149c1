#include "equipment/views/gear_slot.h"

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/ui/widgets.h"
#include "equipment/equippable_item.h"
#include "equipment/gear_kind.h"
#include "equipment/rings/ring_controller.h"
#include "equipment/rings/ring_model.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/toy_model.h"
#include "equipment/views/popup_character_equipment.h"
#include "heroes/roster/character_controller.h"
#include "services/sound_manager.h"

REGISTER_COMPONENT(GearSlot);

void GearSlot::Bind(Binder& bind) {
    bind.Field("m_gearType", m_type);
    BIND(m_unlock, m_image, m_sprites, m_itemIcon, m_itemRarityImage, m_lock, m_noti, m_notice);
    BIND_ACTIONS(OnClick);
}

void GearSlot::OnCreate() {
    m_parent = node().GetInParents<PopupCharacterEquipment>();
    // Only the equip events of its own kind, and the hero change only on the toy slot: every other slot would pass
    // over each of them unchanged.
    if (const GearKind* kind = GearKind::Of(m_type)) Listen(kind->equipEvent, &GearSlot::Refresh);
    // A dismantle, a fuse or a merge can change what the slot shows: otherwise it would keep a stale icon or dot.
    if (m_type == GearType::Ring) {
        Listen(RingController::equipRingEvent, &GearSlot::Refresh);
        Listen(RingController::dismantleRingEvent, &GearSlot::Refresh);
    }
    if (m_type == GearType::Toy) {
        Listen(ToyController::equipToyEvent, &GearSlot::Refresh);
        Listen(ToyController::fuseToyEvent, &GearSlot::Refresh);
        Listen(CharacterController::changeCharacterEvent, &GearSlot::Refresh);
    }
    Listen(GameController::summonResultEvent, &GearSlot::UpdateNoti);
    Listen(GameController::updateNotiEquippableItemEvent, &GearSlot::UpdateNoti);
    Listen(GameController::mergeEquippableItemEvent, &GearSlot::UpdateNoti);
}

void GearSlot::OnEnable() {
    Refresh();
}

// What is worn is read from the saves at every redraw, and the rule tested again, rather than each equip event's
// item taken and a locked slot's events dropped: the battle behind may meet the rule at any time, and no event
// missed or out of order can leave a stale icon. The red dot is redrawn with it, a hero change included, where that
// changes nothing: no badge of a slot depends on the hero.
void GearSlot::Refresh() {
    m_unlocked = m_unlock.IsMet();
    m_image->SetSprite(m_sprites.at(m_unlocked));
    // The padlock is the art direction's mark of every locked thing.
    m_lock->SetActive(!m_unlocked);

    const EquippableItem* item = WornGear(m_type);
    if (item) {
        m_itemIcon->SetSprite(item->GetIcon());
        m_itemIcon->SetNativeSize();
        m_itemRarityImage->SetSprite(ConfigLoader::instance().GetItemRarityFrame(item->rarity));
    }
    const Color tint = Color{}.WithAlpha(item ? 1 : 0);
    m_itemIcon->SetColor(tint);
    m_itemRarityImage->SetColor(tint);
    UpdateNoti();
}

// A locked slot hides its red dot. Its notice starts hidden and only an open slot shows it, and a rule once met stays
// met, so a locked slot never carries one. The ring and the toy have no red dot of their own.
void GearSlot::UpdateNoti() {
    if (!m_unlocked) {
        m_noti->SetActive(false);
        return;
    }
    if (m_type == GearType::Ring) {
        m_noti->SetActive(false);
        m_notice->SetActive(!RingModel::GetRingNoticeStatus() && RingModel::HasRing());
        return;
    }
    if (m_type == GearType::Toy) {
        m_notice->SetActive(!ToyModel::GetToyNoticeStatus() && ToyModel::HasToy());
        return;
    }
    if (m_type == GearType::Weapon || m_type == GearType::Armor) {
        m_noti->SetActive(MainModel::HasEnhanceableGearByType(m_type) ||
                          MainModel::FindBestUnlockedGearAvailable(m_type));
        return;
    }
    m_noti->SetActive(GearKind::Of(m_type)->NeedsAttention());
}

void GearSlot::OnClick() {
    // The battle goes on behind the popup, and may have met the rule since it opened: otherwise the tap would refuse
    // with a rule the player has already met.
    Refresh();
    if (!m_unlocked) {
        SoundManager::PlaySound(GameConstant::AUDIO_CLICK_DISABLE);
        GameController::ShowNotification(m_unlock.Hint(), 1);
        return;
    }
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_parent->OpenGearPanel(m_type);
}
