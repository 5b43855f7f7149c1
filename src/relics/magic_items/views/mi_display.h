#pragma once

#include "engine/scene/component.h"
#include "relics/magic_items/magic_item_data.h"

class Image;
class Label;

// One magic item as a tile: its icon by rarity step, type, frame, level and step tag.
class MIDisplay : public Component {
public:
    void Bind(Binder& bind) override;

    virtual void Init(MagicItemRef item);
    virtual void UpdateLevelText();
    virtual void UpdateRarity();
    virtual void UpdateEquipState();
    virtual void PunchScale();

    const MagicItemRef& data() const { return m_data; }

protected:
    Ref<Image> m_itemIcon;
    Ref<Image> m_typeIcon;
    Ref<Image> m_rarityFrame;
    Ref<Label> m_levelText;
    Ref<Label> m_raritySAText;
    Ref<Label> m_nameText;
    Ref<Node> m_equippedObject;
    bool m_showMaxLevel = false;

    MagicItemRef m_data;
    const MagicItem* m_item = nullptr;
    int m_maxLevel = 0;
    bool m_isKit = false;
};
