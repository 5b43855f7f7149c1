#include "equipment/views/popup_character_equipment.h"

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_controller.h"
#include "core/main_model.h"
#include "core/unlocks.h"
#include "engine/ui/widgets.h"
#include "equipment/gear_kind.h"
#include "equipment/items/skill_config.h"
#include "equipment/rings/ring_controller.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/views/character_equipment_toggle.h"
#include "heroes/mastery/mastery_controller.h"
#include "heroes/traits/trait_controller.h"
#include "relics/relics/relic_controller.h"
#include "services/sound_manager.h"
#include "ui/popups/popup_manager.h"

REGISTER_COMPONENT(PopupCharacterEquipment);

namespace {

constexpr float GEAR_PANEL_SECONDS = 0.25f;
constexpr float RELIC_PANEL_SECONDS = 0.4f;

}  // namespace

void PopupCharacterEquipment::Bind(Binder& bind) {
    PanelHost::Bind(bind);
    BIND(m_panelWeapon, m_panelArmor, m_panelTalisman, m_panelRing, m_panelToy, m_panelEarring, m_panelRelic);
    BIND(m_toggles, m_tabs, m_popupChangeCharacter);
    BIND(m_notiTabHero, m_noticeTabHero, m_notiTabSkill, m_notiTabMastery);
    BIND_ACTIONS(ActivatePopupCharacter);
}

// There is no clean-up of its own: as the popup is destroyed, the engine ends these subscriptions after its OnDestroy,
// in the order they were made, so the popup base's go first and the shortcut's after them.
void PopupCharacterEquipment::OnCreate() {
    Popup::OnCreate();
    Listen(GameController::fakePopupClickEvent, &PopupCharacterEquipment::OnShortcut);
    for (int tab = 0; tab < std::ssize(m_toggles); ++tab) {
        Listen(m_toggles[tab]->toggle().changedEvent, [this, tab] { SwitchTab(tab, m_toggles[tab]->toggle()); });
    }
}

void PopupCharacterEquipment::Open() {
    // The tab is switched before the body shows: otherwise the tab left open last time would wake under it, send the
    // impression of a screen the player never sees and draw itself, only to be hidden.
    // A tab asked for that is still locked opens the first instead: otherwise a way in from another screen would show a
    // tab that its lock keeps shut.
    int tab = PopupManager::charEquipmentTab;
    if (!m_toggles.at(tab)->unlocked()) tab = 0;
    m_toggles.at(tab)->toggle().SetOn(true);
    PanelHost::Open();
    PopupManager::charEquipmentTab = 0;

    UpdateNotiTabHero();
    UpdateNotiTabSkill();
    UpdateNotiTabMastery();
    // Once: an open on top of an open would hear every event twice.
    if (m_whileOpen.empty()) ListenWhileOpen();
}

void PopupCharacterEquipment::Close() {
    for (Subscription& subscription : m_whileOpen) subscription.End();
    m_whileOpen.clear();

    // From now on nobody would be heard releasing the tabs: a trait reroll left running would keep every tab dead for
    // good.
    SetTabsEnabled(true);
    // The roster would cover the tab that the next opening asks for.
    m_popupChangeCharacter->Hide();
    PanelHost::Close();
}

void PopupCharacterEquipment::ListenWhileOpen() {
    const auto updateHero = [this] { UpdateNotiTabHero(); };
    const auto updateHeroAndSkill = [this] {
        UpdateNotiTabHero();
        UpdateNotiTabSkill();
    };
    m_whileOpen = {
        Listen(GameController::equipWeaponEvent, updateHero),
        Listen(GameController::equipArmorEvent, updateHero),
        Listen(GameController::summonResultEvent, updateHeroAndSkill),
        // A fuse hands out copies of the next item: otherwise the badges would miss what they made possible.
        Listen(GameController::mergeEquippableItemEvent, updateHeroAndSkill),
        Listen(GameController::equipSkillEvent, &PopupCharacterEquipment::UpdateNotiTabSkill),
        Listen(GameController::equipTalismanEvent, updateHero),
        Listen(GameController::equipEarringEvent, updateHero),
        Listen(RelicController::detailGroupRelicEvent, &PopupCharacterEquipment::OnDetailGroupRelic),
        Listen(GameController::updateResourceEvent,
               [this](ResourceType type, double) {
                   if (type == ResourceType::CommonMasteryPoint || type == ResourceType::PromotionMasteryPoint) {
                       UpdateNotiTabMastery();
                   }
               }),
        Listen(GameController::updateNotiEquippableItemEvent, &PopupCharacterEquipment::OnItemNotification),
        Listen(TraitController::changeTraitEvent, &PopupCharacterEquipment::SetTabsEnabled),
        Listen(RingController::equipRingEvent, updateHero),
        Listen(ToyController::equipToyEvent, updateHero),
    };
}

void PopupCharacterEquipment::SwitchTab(int tab, const Toggle& toggle) {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    if (!toggle.isOn()) return;
    for (int other = 0; other < std::ssize(m_toggles); ++other) {
        if (other != tab) m_toggles[other]->toggle().SetOn(false);
    }
    for (const Ref<Node>& content : m_tabs) content->Hide();
    m_tabs.at(tab)->Show();
}

void PopupCharacterEquipment::ForceTab(Tab tab) {
    // No shortcut passes a tab's lock: otherwise a way in from another screen would show a tab that its lock keeps
    // shut.
    if (!m_toggles.at(tab)->unlocked()) return;
    for (const auto& toggle : m_toggles) toggle->toggle().SetOn(false);
    m_toggles.at(tab)->toggle().SetOn(true);
}

void PopupCharacterEquipment::SetTabsEnabled(bool enabled) {
    for (const auto& toggle : m_toggles) toggle->toggle().SetEnabled(enabled);
}

void PopupCharacterEquipment::SetTabsReady(bool ready) {
    for (const auto& toggle : m_toggles) toggle->readyToClick = ready;
}

void PopupCharacterEquipment::ActivateOtherPanel(bool toActive) {
    PanelHost::ActivateOtherPanel(toActive);
    SetTabsReady(!toActive);
}

void PopupCharacterEquipment::ActivatePopupCharacter(bool toActive) {
    SoundManager::PlaySound(GameConstant::AUDIO_CLICK);
    m_popupChangeCharacter->SetActive(toActive);
    SetTabsReady(!toActive);
}

Node* PopupCharacterEquipment::GearPanel(GearType type) const {
    switch (type) {
        case GearType::Weapon: return m_panelWeapon.get();
        case GearType::Armor: return m_panelArmor.get();
        case GearType::Ring: return m_panelRing.get();
        case GearType::Talisman: return m_panelTalisman.get();
        case GearType::Toy: return m_panelToy.get();
        case GearType::Earring: return m_panelEarring.get();
    }
    return nullptr;
}

void PopupCharacterEquipment::OpenGearPanel(GearType type) {
    Node* panel = GearPanel(type);
    ActivateOtherPanel(true);
    // Shown, set small and grown by its own steps, none stopped first: the panel never shrinks away, and a grow still
    // running from an opening within the last 0.25 s only ends first and tells the tutorial once more.
    panel->Show();
    panel->SetScale(0.8f);
    Tween::Scale(*panel, 1, GEAR_PANEL_SECONDS).Ease(Ease::OutBack).OnComplete(panel, [panel] {
        panel->SendMessage("OnOpenComplete");
    });
}

void PopupCharacterEquipment::OnDetailGroupRelic(const std::string& groupId) {
    ActivateOtherPanel(true);
    m_panelRelic->Show();
    m_panelRelic->SendMessage("ShowDetailGroupRelic", groupId);
    // Set small and grown by its own steps: the panel never shrinks away, so there is no running tween to stop.
    m_panelRelic->SetScale(0.8f);
    Tween::Scale(*m_panelRelic, 1, RELIC_PANEL_SECONDS).Ease(Ease::OutBack);
}

void PopupCharacterEquipment::OnShortcut(PopupType type, const PopupData& data) {
    const auto* place = std::get_if<std::string>(&data);
    if (type != myType || !place) return;
    if (*place == "open-panel-character") ActivatePopupCharacter(true);
    // A shortcut opens the ring panel only as its slot would: otherwise it would pass the slot's lock.
    if (*place == "open-panel-ring" && Unlocks::IsUnlocked("ring")) OpenGearPanel(GearType::Ring);
    if (*place == "open-panel-relic") ForceTab(RELIC);
    if (*place == "open-panel-skill") ForceTab(SKILL);
}

void PopupCharacterEquipment::OnItemNotification(const EquippableItem* item) {
    if (GearKind::Of(item)) UpdateNotiTabHero();
    if (dynamic_cast<const Skill*>(item)) UpdateNotiTabSkill();
}

void PopupCharacterEquipment::UpdateNotiTabHero() {
    m_notiTabHero->SetActive(MainModel::FindBestUnlockedWeaponAvailable() ||
                             MainModel::FindBestUnlockedArmorAvailable() ||
                             MainModel::FindBestUnlockedTalismanAvailable() || MainModel::HasEnhanceableGear() ||
                             MainModel::HasTalismanEnhanceable() || MainModel::HasEarringEnhanceable() ||
                             MainModel::FindBestUnlockedEarringAvailable());
    m_noticeTabHero->SetActive(HasNewGear(GearType::Ring) || HasNewGear(GearType::Toy));
}

void PopupCharacterEquipment::UpdateNotiTabSkill() {
    bool show = false;
    const auto& slots = ConfigLoader::instance().skillConfig->slotUnlockConfigs;
    for (int slot = 0; !show && slot < std::ssize(slots); ++slot) show = MainModel::IsSkillSlotAvailable(slot);
    m_notiTabSkill->SetActive(show || MainModel::HasEnhanceableSkill());
}

void PopupCharacterEquipment::UpdateNotiTabMastery() {
    const bool common = MasteryModel::IsEnhanceMasteryTree(MasteryTab::Common, ResourceType::CommonMasteryPoint);
    const bool promotion =
        MasteryModel::IsEnhanceMasteryTree(MasteryTab::Promotion, ResourceType::PromotionMasteryPoint);
    MasteryController::ShowNotiCommonTab(common);
    MasteryController::ShowNotiPromotionTab(promotion);
    // A tab that is still locked shows no red dot: otherwise it would call the player to a tab that cannot open.
    m_notiTabMastery->SetActive((common || promotion) && Unlocks::IsUnlocked("mastery"));
}
