#pragma once

#include <string>

#include "engine/scene/component.h"

class EquippableItem;
class Image;
class Label;

// The base of the read-only panels that describe a weapon, a skill or a companion offered as a reward. It fills the
// head of the layout descriptions/item-info, and keeps the panel on the back stack while that is open.
class ItemInfoPanel : public Component {
public:
    void Bind(Binder& bind) override;

    // An unknown id opens nothing.
    virtual void InitItem(const std::string& itemID) = 0;

    void CloseOnClick();
    void OnAndroidBack() { CloseOnClick(); }

protected:
    void Open(const EquippableItem& item, int shownLevel);
    void ShowCopies(const std::string& text, float fill);
    // "3/5" and its share of the bar; the top level shows `maxText` and a full bar.
    void ShowCopies(const EquippableItem& item, const std::string& maxText);

private:
    Ref<Image> m_detailIcon;
    Ref<Image> m_detailRarity;
    Ref<Image> m_levelProcess;
    Ref<Label> m_detailNameText;
    Ref<Label> m_detailRarityText;
    Ref<Label> m_detailLevelText;
    Ref<Label> m_detailLevelProcessText;
};
