#include "store/summon/views/pack_button.h"

#include <fmt/format.h>

#include "engine/ui/widgets.h"

REGISTER_COMPONENT(PackButton);

void PackButton::Bind(Binder& bind) {
    BIND(m_image, m_amountText, m_priceText, m_buttonSprites, m_tooDearColor);
}

void PackButton::SetOffer(int amount, int price, std::string_view currency) {
    m_amountText->SetVariable("value", amount);
    m_priceText->SetText(fmt::format("{}{}{}", currency, currency.empty() ? "" : " ", price));
}

void PackButton::SetAffordable(bool affordable) {
    m_image->SetSprite(m_buttonSprites.at(affordable));
    m_priceText->SetColor(affordable ? Color::FromHex(0xffffff) : m_tooDearColor);
}
