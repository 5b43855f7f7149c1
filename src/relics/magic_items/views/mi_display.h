#pragma once

#include "engine/scene/component.h"
#include "relics/magic_items/magic_item_data.h"

class Image;
class Label;

// One magic item as a tile: its icon by rarity step, type, frame, level and step tag.
class MIDisplay : public Component {
public:
    void Bind(Binder& bind) override;

    // Tiles are put in order by their items (`MagicItemData::CompareTo`, `MIOrder`), so a tile has no `CompareTo`.
    virtual void Init(MagicItemRef item);
    virtual void UpdateLevelText();
    virtual void UpdateRarity();
    virtual void UpdateEquipState();
    // The base tile keeps only whether it can be a material; the fuse tile also redraws.
    virtual void CanBeMaterial(bool can, bool selectable);
    virtual void PunchScale();
    void OnClick();
    // Whether the level reads against the item's last level; a panel sets it before it sets the tile up.
    void SetShowMaxLevel(bool show) { m_showMaxLevel = show; }

protected:
    // What a tap on a selectable tile does; the scene's callbacks unless a tile knows better.
    virtual void OnSelect() { m_selectCallback.Invoke(); }

public:
    const MagicItemRef& data() const { return m_data; }
    bool isKit() const { return m_isKit; }
    bool canBeMaterial() const { return m_canBeMaterial; }

protected:
    Ref<Image> m_itemIcon;
    Ref<Image> m_typeIcon;
    Ref<Image> m_rarityFrame;
    Ref<Label> m_levelText;
    Ref<Label> m_raritySAText;
    Ref<Label> m_nameText;
    Ref<Node> m_equippedObject;
    // Plain action lists bound in the scene: nothing they call takes the tile, so there is no `SelectItemEvent`.
    Actions m_selectCallback;
    Actions m_selectFailCallback;
    bool m_showMaxLevel = false;
    bool m_clickable = true;

    MagicItemRef m_data;
    const MagicItem* m_item = nullptr;
    int m_maxLevel = 0;
    bool m_isKit = false;
    bool m_selectable = true;
    bool m_canBeMaterial = false;
};
