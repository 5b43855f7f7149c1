#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"

class Image;
class Label;

// The inline sprite that diamond prices carry.
inline constexpr std::string_view DIAMOND_PRICE_TAG = "<sprite name=\"icon_diamond\">";

// The face of a button that sells a number of summons, on a banner or on the reveal screen. It stays tappable when
// the pack is too dear, as the banner answers that tap too.
class PackButton : public Component {
public:
    void Bind(Binder& bind) override;

    // `currency` is the inline sprite before the price, or empty.
    void SetPrice(int price, std::string_view currency = {});
    void SetAmount(int amount);
    // The sprite, then the price's colour.
    void SetAffordable(bool affordable);
    // Each half alone, for a panel that sets all its sprites before its texts.
    void SetAffordableSprite(bool affordable);
    void SetAffordablePrice(bool affordable);

private:
    Ref<Image> m_image;
    Ref<Label> m_amountText;
    Ref<Label> m_priceText;
    // Too dear, affordable.
    std::vector<SpriteName> m_buttonSprites;
};
