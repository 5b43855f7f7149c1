#pragma once

#include <vector>

#include "engine/assets/asset_name.h"
#include "equipment/views/panel_host.h"

class EquippableItem;
class Image;
class ItemCard;
class Label;
class LineUpManager;

// The panel that tells all about one item of a line-up, and equips, removes or enhances it.
class LineUpDetail : public OverlaidPanel {
public:
    void Bind(Binder& bind) override;

    // `slotIndex` is the slot that Remove empties.
    void Init(const EquippableItem& item, int slotIndex);
    void OnDisable() override;

protected:
    // The lines that differ between the kinds: those above the owned effect, and those below the buttons.
    virtual void ShowFacts(const EquippableItem& item) = 0;
    virtual void ShowTail(const EquippableItem&) {}
    virtual int ShownLevel(const EquippableItem& item) const = 0;

    // Each kind binds its Equip and Remove buttons under its own names.
    void Equip();
    void Remove();
    void OnAndroidBack() override;

    // For a kind that writes out its own buttons' steps: the screen that opened the panel, the item shown and the
    // slot that it was opened for.
    LineUpManager& manager() const { return *m_manager; }
    const EquippableItem& selected() const { return *m_selected; }
    int selectedSlot() const { return m_selectedSlot; }

private:
    void EnhanceOnClick();
    void UpdateUI();

    // The item's icon, frame, name, rarity and copies (`m_detailIcon`, `m_detailRarity`, `m_detailNameText`,
    // `m_detailRarityText`, `m_detailLevelProcessText` and its bar) sit in the card every detail view shares. Whether
    // the item is collected is asked as it draws (no `m_isCollected`).
    Ref<ItemCard> m_itemCard;
    // The skill panel's order, the owned effect ahead of the level; the companion panel lists the level first. One
    // class keeps one order, and it is the skill panel's, as for its buttons.
    Ref<Label> m_detailOwnedEffectText;
    Ref<Label> m_detailLevelText;
    // The skill panel's order, Equip ahead of Remove; the companion panel lists Remove first.
    Ref<Image> m_detailButtonEquip;
    Ref<Node> m_detailButtonRemove;
    Ref<Image> m_detailButtonEnhance;
    // Dimmed, then available.
    std::vector<SpriteName> m_buttonSprites;
    // The screen that opens the panel, named in the layout: the panel stands in its host's container, beside it.
    Ref<LineUpManager> m_manager;
    SoundName m_audioEquip;

    const EquippableItem* m_selected = nullptr;
    int m_selectedSlot = 0;
};
