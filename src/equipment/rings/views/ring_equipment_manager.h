#pragma once

#include <string>
#include <vector>

#include "equipment/rings/ring_data.h"
#include "equipment/rings/views/ring_cells.h"
#include "equipment/views/cell_set.h"
#include "equipment/views/panel_host.h"

class ResourceDisplay;
class RingCard;
class ScrollView;
class SubPanel;

// The ring panel of the hero popup: the kept rings, the selected one in detail, and the ways to wear, enhance and
// dismantle them.
class RingEquipmentManager : public OverlaidPanel {
public:
    static inline Event<RingEquipmentItem*> selectItemEvent;

    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void SelectItem(RingEquipmentItem* ringEquipmentItem);
    void SelectDismantleSelecter(const RingDismantleSelecter& selecter, bool choose);
    void ShowDismantleResult(double value);

    void EquipOnClick();
    void RemoveOnClick();
    void EnhanceOnClick();
    void DismantleOnClick();
    void ConfirmDismantleOnClick(bool isOK);
    void DismantleAllOnClick();
    void AutoSelectDismantleOnClick();
    void ConfirmDismantleAll(bool isOK);
    void CloseDismantleResultOnClick();
    void OnAndroidBack() override;

private:
    const RingData* selectedRing() const { return m_selected ? m_selected->ringData() : nullptr; }
    void UpdateItemInfor();
    // Asked whenever needed, so there is no `m_dismantleable` for a `CheckDismatleable` to set, nor a kept
    // `m_enhanceCheck` for a `CheckEnhanceable`: the ring's own check is read where it is needed.
    bool IsDismantleable() const;
    void UpdateButtons();
    void UpdateDismantleAllButton();
    void OpenSubPanel(SubPanel& panel);
    void UpdateDismantleTotal();
    // The powder is what the rings return, reckoned while they are still kept: read once they are dismantled, it would
    // be none, and the result would show x0.
    void Dismantle(const std::vector<std::string>& ringDataIDs, double powderBack);
    void CloseDismantleAll(bool dismantle);

    void OnEnhanceRing(const std::string& ringDataID);
    void OnDismantleRing(const std::string& ringDataID);

    // The selected ring's frame, name, bonuses, skill and option rows are the card's fields, not the panel's, and so is
    // the clearing of the rows (`ClearAllOptionDisplay`): the card is a layout piece of its own, and they name its
    // children.
    Ref<RingCard> m_selectedDisplay;
    Ref<Node> m_selectedNullObject;
    Ref<ScrollView> m_itemContainer;
    Template m_itemSample;
    Ref<Node> m_powderTarget;
    Ref<ResourceDisplay> m_powderCounter;
    Ref<Image> m_buttonDismantle, m_buttonEnhance;
    Ref<Node> m_buttonEquip, m_buttonRemove, m_buttonDismantleAll;
    Ref<Label> m_dismantlePowderBackText, m_enhanceCostText, m_ringAmountText;
    Ref<ParticleSystem> m_effectEnhance;

    // Each sub-panel is its object and its animated body in one, and knows when it is closing: there are no
    // `m_dismantleWarningObject`, `m_dismantleAllObject`, `m_dismantleResultObject` beside them, nor the
    // `m_closingDismantleWarning`, `m_closingDismantleAll` and `m_closingDismantleResult` flags.
    Ref<SubPanel> m_dismantleWarningPanel;
    Ref<SubPanel> m_dismantleAllPanel;
    Ref<ScrollView> m_dismantleAllContainer;
    // A localized label takes its own variables, so there is no `m_dismantleAllAmountStringEvent` beside it.
    Ref<Label> m_dismantleAllAmountText, m_dismantleAllPowderBackText;
    Template m_dismantleSelecterSample;
    Ref<SubPanel> m_dismantleResultPanel;
    Ref<Label> m_dismantleResultText;
    SoundName m_audioEnhance, m_audioClaimPowder, m_audioEquip;

    Ref<RingEquipmentItem> m_selected;
    CellSet<RingEquipmentItem> m_items;
    CellSet<RingDismantleSelecter> m_dismantleSelecters;
    // Ring ids, in the order ticked, not the cells: the cells are gone as the panel starts to close, before the
    // rings are dismantled.
    std::vector<std::string> m_selectedDismantles;
    double m_totalPowderBack = 0;
};
