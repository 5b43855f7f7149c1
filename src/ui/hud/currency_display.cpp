#include "ui/hud/currency_display.h"

#include "core/game_controller.h"
#include "core/main_model.h"
#include "engine/ui/label.h"

REGISTER_COMPONENT(CurrencyDisplay);

void CurrencyDisplay::Bind(Binder& bind) {
    bind.Field("m_textValueCoin", m_coin.label);
    bind.Field("m_textValueGem", m_gem.label);
}

void CurrencyDisplay::OnCreate() {
    m_gem.minChar = 1;
    m_coin.Set(MainModel::totalCoin());
    m_gem.Set(MainModel::totalGem());
    Listen(GameController::updateTotalCoinEvent, &CurrencyDisplay::OnUpdateCoin);
    Listen(GameController::updateTotalGemEvent, &CurrencyDisplay::OnUpdateGem);
}

void CurrencyDisplay::OnUpdateCoin() {
    m_coin.CountTo(MainModel::totalCoin());
}

void CurrencyDisplay::OnUpdateGem() {
    m_gem.CountTo(MainModel::totalGem());
}
