/*
 * Connects the looting events to what the player sees: OnCreate registers the listeners that open
 * panels, show rewards and refresh the boost, while the actions bound in Bind open panels or call
 * LootController and IAPManager. A purchase is only requested here, and OnPurchaseResult then
 * moves the panels on.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "castle/looting/loot_controller.h"
#include "engine/scene/binder.h"
#include "ui/popups/modal_popup.h"

class Button;
class Image;
class Label;
class LootRewardClaimDisplay;
class LootRewardLevelUpDisplay;

// The looting screen: the map of areas, the looting level and quest, the boost, the claim of every store and the packs.
class PopupLoot : public ModalPopup {
public:
    PopupLoot() : ModalPopup(SecondZonePopupType::Loot) {}

    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void LevelOnClick();
    void BoostOnClick();
    void ReceiveOnClick();
    void PackOnClick();
    void BuyPackOnClick(int pack);
    void HidePackOnClick();
    void TooltipOnClick();
    void HideTooltipOnClick();
    void CloseOnClick();
    void CloseScreen();

private:
    // An open pack panel takes the key and the screen stays; with none open, the screen closes
    // through CloseScreen.
    void OnAndroidBack() override;
    void UpdatePackButton();
    void UpdateBoost(bool running);
    // Shrinks the panel's child 1 and hides the panel when the tween ends, so until then it still
    // counts as active.
    void HidePackPanel(Node& panel);

    void OnSelectArea(Node* card);
    void OnRewardClaimDisplay(const LootController::Rewards& rewards, int xp);
    void OnLevelUpLooting(int level);
    void OnShowEffectResource(ResourceType type, int amount, Vec2 start);
    void OnPurchaseResult(const std::string& productId, bool granted);

    Ref<Node> m_copperTarget, m_silverTarget, m_goldTarget, m_otherTarget;
    Ref<Node> m_panelAreaInfo, m_areaInfoWindow;
    Ref<Node> m_panelSelectCharacter, m_selectCharacterWindow;
    Ref<Node> m_panelBoost, m_boostWindow;
    Ref<Node> m_panelLevels, m_levelsWindow;
    Ref<Node> m_panelTooltip;
    // Index 0 is the first pack and 1 the second, as in m_packButtonSprites.
    std::vector<Ref<Node>> m_packPanels;
    Ref<LootRewardClaimDisplay> m_claimDisplay;
    Ref<LootRewardLevelUpDisplay> m_levelUpDisplay;
    Ref<Image> m_boostIcon;
    Ref<Label> m_boostText;
    Ref<Button> m_packButton;
    std::vector<SpriteName> m_packButtonSprites;
    SoundName m_audioPurchase;
    // A type with no entry here gets no flying effect.
    std::map<ResourceType, Ref<Node>> m_targets;
};
