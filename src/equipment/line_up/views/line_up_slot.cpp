/*
 * Draws one slot from the line-up's saved state and turns a tap on it into an action. Refresh
 * caches whether the slot is open and which item it holds, and ReadyToEquip and OnClick go by
 * those cached values, so a change in the line-up counts here only after the next Refresh. While
 * the manager has an item waiting, a tap on an open slot equips that item; otherwise it fills an
 * empty slot or opens the detail of a filled one.
 */
#include "equipment/line_up/views/line_up_slot.h"

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/widgets.h"
#include "equipment/equippable_item.h"
#include "equipment/line_up/line_up.h"
#include "equipment/line_up/views/line_up_manager.h"
#include "services/sound_manager.h"

namespace {

constexpr const char* UNLOCK_ANIMATION = "unlock";
constexpr float UNLOCK_EFFECT_SECONDS = 2;

}  // namespace

void LineUpSlot::Bind(Binder& bind) {
    BIND(m_image, m_bgSprites, m_frame, m_icon, m_lock, m_plus, m_hand, m_noti);
    BIND(m_effectUnlock, m_skeletonUnlock, m_audioEquip);
    BIND_ACTIONS(OnClick, PlayAnimUnlock);
}

void LineUpSlot::OnCreate() {
    Listen(m_skeletonUnlock->completeEvent, [this](const std::string& animation) {
        if (animation == UNLOCK_ANIMATION) m_skeletonUnlock->Hide();
    });
}

// Looked up at each call; the slot must stand below a LineUpManager, since the result is
// dereferenced at once.
LineUpManager& LineUpSlot::manager() const {
    return *node().GetInParents<LineUpManager>();
}

void LineUpSlot::ShowParts(Image& frame, Image& icon, bool shown) const {
    frame.SetActive(shown);
    icon.SetActive(shown);
}

void LineUpSlot::ShowItem(const EquippableItem& item, Image& frame, Image& icon) const {
    frame.SetSprite(FrameOf(item));
    icon.SetSprite(item.GetIcon());
}

const SpriteName& LineUpSlot::FrameOf(const EquippableItem& item) const {
    return ConfigLoader::instance().GetItemRarityFrame(item.rarity);
}

void LineUpSlot::Refresh() {
    const LineUp& lineUp = manager().lineUp();
    m_unlock = lineUp.IsSlotUnlocked(slotIndex());
    m_item = lineUp.ItemIn(slotIndex());

    // The flag is the index: false takes sprite 0, true takes sprite 1, so the list needs both
    // entries.
    m_image->SetSprite(m_bgSprites.at(m_unlock));
    SizeBackground(*m_image);
    // Under an item the background goes: a skill's rarity frame covers it whole, and a companion's frame takes its
    // place.
    m_image->SetActive(!m_item);
    // The art direction's locked look: a locked slot carries a padlock.
    m_lock->SetActive(!m_unlock);
    // And its empty look: an open slot with nothing in it carries a plus, as the cast bar's empty slots do.
    m_plus->SetActive(m_unlock && !m_item);
    ShowParts(*m_frame, *m_icon, m_item != nullptr);
    if (m_item) ShowItem(*m_item, *m_frame, *m_icon);
    m_noti->SetActive(lineUp.IsSlotAvailable(slotIndex()));
}

void LineUpSlot::ReadyToEquip(bool isReady) {
    // Goes by the last Refresh, so a slot that has just opened must be refreshed first to get its
    // hand.
    if (!m_unlock) return;
    m_readyToEquip = isReady;
    m_hand->SetActive(isReady);
}

void LineUpSlot::LeavePlacement() {
    m_readyToEquip = false;
    m_hand->Hide();
}

void LineUpSlot::PlayAnimUnlock() {
    m_skeletonUnlock->Show();
    // Played once, without looping: its completion makes the listener from OnCreate hide the
    // skeleton again.
    m_skeletonUnlock->SetAnimation(0, UNLOCK_ANIMATION, false);
    m_effectUnlock.Instantiate(node()).DestroyAfter(UNLOCK_EFFECT_SECONDS);
}

void LineUpSlot::OnClick() {
    LineUpManager& screen = manager();
    if (!m_unlock) {
        screen.PlayFeedback(GameConstant::AUDIO_CLICK_DISABLE);
        screen.lineUp().ShowNotification(screen.lineUp().UnlockHint(slotIndex()), screen.variant().lockedToastPosition);
    } else if (m_readyToEquip) {
        screen.PlayFeedback(GameConstant::AUDIO_CLICK);
        SoundManager::PlaySound(m_audioEquip);
        // Tested ahead of the slot's content, so a filled slot takes the pick too instead of
        // opening its detail.
        screen.lineUp().Equip(*screen.selected(), slotIndex(), true);
        // Refresh touches neither the hand nor the flag; left set, the next tap would equip the
        // pick again.
        m_hand->Hide();
        m_readyToEquip = false;
    } else if (!m_item) {
        // A successful fill plays its own sound in the manager.
        if (!screen.EquipHighestRarity(slotIndex())) screen.PlayFeedback(GameConstant::AUDIO_CLICK_DISABLE);
    } else {
        screen.PlayFeedback(GameConstant::AUDIO_CLICK);
        screen.ShowDetail(*m_item, slotIndex());
    }
}
