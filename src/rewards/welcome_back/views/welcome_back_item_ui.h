#pragma once

#include "engine/scene/component.h"

class EquippableItem;
class Image;
class Label;

// One weapon of the welcome-back popup or its bonus: the rarity's frame, the icon and the copies.
class WelcomeBackItemUI : public Component {
public:
    void Bind(Binder& bind) override;
    void Init(const EquippableItem& item, int amount);

private:
    Ref<Image> m_frame;
    Ref<Image> m_icon;
    Ref<Label> m_amountText;
};
