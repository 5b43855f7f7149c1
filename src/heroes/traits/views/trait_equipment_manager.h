#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "heroes/traits/views/trait_item.h"

class PopupCharacterEquipment;

// The trait tab of the hero popup. It sells rolls, one by one or until a rare trait turns up, and keeps the player
// on the tab while a roll or a celebration runs.
class TraitEquipmentManager : public Component {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The three tests (`m_hasEnoughTraitPoint`, `m_canCloseTraitTab`, `m_canChange`), asked anew each time rather
    // than kept.
    bool hasEnoughTraitPoint() const;
    bool canCloseTraitTab() const { return !m_changingTrait && !m_claimingRareTrait; }
    bool canChange() const { return hasEnoughTraitPoint() && m_hasChangeableTrait && canCloseTraitTab(); }

    void UpdatePrice();
    void UpdateChangeableTrait();
    void UpdateButtons();
    void SetChanging(bool changing);
    void OnClaimRareTrait(bool start);

    // Whether a roll may start; a shortage opens the offer.
    bool RequestChange();
    TraitItem::Outcome ChangeAll(bool useEffect);
    void Pay(const SoundName& sound);
    void ChangeOnClick();

    void AutoChangeOnClick();
    void ConfirmAutoChangeOnClick();
    void RefuseAutoChangeOnClick() { ClosePanel(); }
    void StopAutoChangeOnClick();
    Routine IAutoChange();
    void ShowStopButton(bool show);

    // The tab has no close button of its own, so there is no `CloseOnClick`: the hero popup closes from its bottom-bar
    // toggle, which sounds its own click and is held disabled while a roll runs.
    void TraitSetOnClick();
    void ClostTraitSetOnClick() { ClosePanel(); }
    void TraitInforOnClick();
    void CloseTraitInforOnClick() { ClosePanel(); }
    void OpenPanel(Node& panel);
    void GrowIn(Node& panel, float delay);
    void ClosePanel();

    int m_baseCost = 5;
    Ref<PopupCharacterEquipment> m_popupCharacterEquipment;
    Ref<Label> m_changeCostText;
    Ref<Node> m_autoChangeWarning;
    Ref<Node> m_traitSetDisplay;
    Ref<Node> m_traitInforDisplay;
    std::vector<Ref<TraitItem>> m_traitItems;
    Ref<Image> m_buttonChangeImage;
    Ref<Image> m_buttonAutoImage;
    Ref<Node> m_buttonStopAuto;
    // Inactive, then active.
    std::vector<SpriteName> m_buttonSprites;
    SoundName m_audioChange;
    SoundName m_audioChangeTick;
    SoundName m_audioAutoChangeComplete;

    int m_changeCost = 0;
    bool m_changingTrait = false;
    RoutineHandle m_autoChangeCoroutine;
    bool m_hasChangeableTrait = false;
    bool m_claimingRareTrait = false;
};
