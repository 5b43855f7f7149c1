#pragma once

#include <string>
#include <vector>

#include "core/event_payloads.h"
#include "engine/tween/tween.h"
#include "ui/popups/popup.h"

class CharacterEquipmentToggle;

// The hero screen of the bottom bar. It switches between its tabs, lays one panel at a time over them and keeps the
// tabs' badges current; what the tabs and panels hold is their own business.
class PopupCharacterEquipment : public Popup {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

    // Hides every overlaid panel, then shows or hides their backdrop. The caller shows its own panel afterwards.
    void ActivateOtherPanel(bool toActive);
    void CloseAllOtherPanel() { ActivateOtherPanel(false); }
    void ActivatePopupCharacter(bool toActive);
    void OpenGearPanel(GearType type);

protected:
    void Open() override;
    void Close() override;

private:
    enum Tab { HERO, SKILL, RELIC, MASTERY, TRAIT };

    void SwitchTab(int tab, bool isOn);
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

    Ref<Node> m_window;
    Ref<Node> m_otherPanelContainer;
    Ref<Node> m_panelWeapon, m_panelArmor, m_panelRing, m_panelTalisman, m_panelToy, m_panelEarring;
    Ref<Node> m_panelRelic;
    Ref<Node> m_popupChangeCharacter;
    // Both in the order of Tab.
    std::vector<Ref<CharacterEquipmentToggle>> m_toggles;
    std::vector<Ref<Node>> m_tabs;
    Ref<Node> m_notiTabHero;
    Ref<Node> m_noticeTabHero;
    Ref<Node> m_notiTabSkill;
    Ref<Node> m_notiTabMastery;

    Tween m_showTweener;
    std::vector<Subscription> m_whileOpen;
};
