#pragma once

#include <string>

#include "engine/scene/component.h"

class EquippableItem;
class Image;
class Label;

// The base of the read-only panels that describe a weapon, a skill or a companion offered as a reward. They fill the
// head of the layout descriptions/item-info, each through widgets of its own, and keep the panel on the back stack
// while that is open.
class ItemInfoPanel : public Component {
public:
    void Bind(Binder& bind) override;

    // An unknown id opens nothing; a known one is drawn (`UpdateUI`), then opens.
    virtual void InitItem(const std::string& itemID) = 0;

    // The gear and skill panels' own close and back, kept here as every such panel closes alike.
    void CloseOnClick();
    void OnAndroidBack() { CloseOnClick(); }

protected:
    struct Head {
        Image& icon;
        Image& frame;
        Label& name;
        Label& rarity;
    };

    // The icon at its native size, the rarity's frame, the name and the rarity.
    void ShowHead(const EquippableItem& item, const Head& head);
    void ShowNameAndRarity(const EquippableItem& item, Label& name, Label& rarity);
    // Shows the panel and keeps it on the back stack.
    void Open();
};

// A skill's or a companion's panel: the head's widgets are named for the item's detail. The skill panel's own
// detail fields are kept here, as the companion panel lays out and fills the same ones.
class DetailInfoPanel : public ItemInfoPanel {
public:
    void Bind(Binder& bind) override;

protected:
    // The rarity's frame, the icon at its native size, the name and the rarity, then the level.
    void ShowHead(const EquippableItem& item, int shownLevel);
    // "3/5" and its share of the bar, empty while the item is not collected; the top level shows `maxText` and a full
    // bar.
    void ShowCopies(const EquippableItem& item, const std::string& maxText, Image& bar);

private:
    Ref<Image> m_detailIcon;
    Ref<Image> m_detailRarity;
    Ref<Label> m_detailNameText;
    Ref<Label> m_detailRarityText;
    Ref<Label> m_detailLevelText;
    Ref<Label> m_detailLevelProcessText;
};
