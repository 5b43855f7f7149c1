#pragma once

#include "engine/scene/component.h"

class EquippableItem;
class Image;
class Label;

// The head of a detail view: the item's picture, name, rarity, level and copies.
class ItemCard : public Component {
public:
    void Bind(Binder& bind) override;

    void Show(const EquippableItem& item);
    using Component::Show;
    // The same in two halves, for a view that writes its own level between them: frame, icon at its native size, name
    // and rarity, then the copies, whose bar stays empty while the item is not owned.
    void ShowHead(const EquippableItem& item);
    void ShowCopies(const EquippableItem& item);

private:
    // The item's own rarity text, in its rarity's colour.
    void ShowRarity(const EquippableItem& item);

    Ref<Image> m_frame;
    Ref<Image> m_icon;
    Ref<Image> m_fill;
    Ref<Label> m_amount;
    Ref<Label> m_itemName;
    Ref<Label> m_rarity;
    Ref<Label> m_level;
    bool m_maxIsFull = true;
    // Whether the bar of copies takes the ready look while the item can gain a level.
    bool m_marksReady = true;
};
