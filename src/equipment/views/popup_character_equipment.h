#pragma once

#include <string>
#include <vector>

#include "core/event_payloads.h"
#include "equipment/views/panel_host.h"

class CharacterEquipmentToggle;
class Toggle;

// The hero screen of the bottom bar. It switches between its tabs, lays one panel at a time over them and keeps the
// tabs' badges current; what the tabs and panels hold is their own business.
// Its container of overlaid panels and slide-in tween (`m_otherPanelContainer`, `m_showTweener`), with
// `ActivateOtherPanel` and `CloseAllOtherPanel`, are kept in PanelHost, through which the panels find it. It has no
// `CloseOnClick`: that would do nothing, and no button is bound to it.
class PopupCharacterEquipment : public PanelHost {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    void ActivateOtherPanel(bool toActive) override;
    void ActivatePopupCharacter(bool toActive);
    // The six openers of the gear panels (`WeaponOnClick`, `ArmorOnClick`, `RingOnClick`, `TalismanOnClick`,
    // `ToyOnClick`, `EarringOnClick`) are one, by kind: the slots and the ring shortcut call it.
    void OpenGearPanel(GearType type);

protected:
    void Open() override;
    void Close() override;

private:
    enum Tab { HERO, SKILL, RELIC, MASTERY, TRAIT };

    // The five tabs' handlers (`TabHeroOnClick`, `TabSkillOnClick`, `TabRelicOnClick`, `TabMasteryOnClick`,
    // `TabTraitOnClick`) are one, by tab, each handed its toggle.
    void SwitchTab(int tab, const Toggle& toggle);
    void ForceTab(Tab tab);
    void SetTabsEnabled(bool enabled);
    void SetTabsReady(bool ready);
    Node* GearPanel(GearType type) const;

    void ListenWhileOpen();
    void OnShortcut(PopupType type, const PopupData& data);
    void OnItemNotification(const EquippableItem* item);
    void OnDetailGroupRelic(const std::string& groupId);

    void UpdateNotiTabHero();
    void UpdateNotiTabSkill();
    void UpdateNotiTabMastery();

    Ref<Node> m_panelWeapon, m_panelArmor, m_panelTalisman, m_panelRing, m_panelToy, m_panelEarring;
    Ref<Node> m_panelRelic;
    // Both in the order of Tab. The toggles are bound as their locks, so there is no `m_toggleList` to gather at each
    // open, and the contents are one list for `m_tabHero`, `m_tabSkill`, `m_tabRelic`, `m_tabMastery` and `m_tabTrait`.
    std::vector<Ref<CharacterEquipmentToggle>> m_toggles;
    std::vector<Ref<Node>> m_tabs;
    Ref<Node> m_popupChangeCharacter;
    Ref<Node> m_notiTabHero;
    Ref<Node> m_noticeTabHero;
    Ref<Node> m_notiTabSkill;
    Ref<Node> m_notiTabMastery;

    std::vector<Subscription> m_whileOpen;
};
