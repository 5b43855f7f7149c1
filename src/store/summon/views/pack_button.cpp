/*
 * Writes a pack button's price, amount and affordable look from what its owner passes in. It
 * compares no balance itself, so the owner must call again after a change.
 */
#include "store/summon/views/pack_button.h"

#include <fmt/format.h>

#include "engine/ui/widgets.h"
#include "ui/ui_config.h"

REGISTER_COMPONENT(PackButton);

void PackButton::Bind(Binder& bind) {
    BIND(m_image, m_amountText, m_priceText, m_buttonSprites);
}

void PackButton::SetPrice(int price, std::string_view currency) {
    // An empty currency drops the space too: 300 reads "300".
    m_priceText->SetText(fmt::format("{}{}{}", currency, currency.empty() ? "" : " ", price));
}

void PackButton::SetAmount(int amount) {
    m_amountText->SetVariable("value", amount);
}

void PackButton::SetAffordable(bool affordable) {
    SetAffordableSprite(affordable);
    SetAffordablePrice(affordable);
}

void PackButton::SetAffordableSprite(bool affordable) {
    // The bool is the index: false takes sprite 0, true sprite 1.
    m_image->SetSprite(m_buttonSprites.at(affordable));
}

// The look writes every price that cannot be paid in red, so the pack's is too.
void PackButton::SetAffordablePrice(bool affordable) {
    ShowAffordable(*m_priceText, affordable);
}
