/*
 * Shows the coin and gem balances and counts each towards its new value when its event arrives.
 * The value fields hold the number on screen, which lags behind MainModel during a count.
 */
#include "ui/hud/currency_display.h"

#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "engine/ui/label.h"
#include "ui/hud/counting_text.h"

REGISTER_COMPONENT(CurrencyDisplay);

namespace {

constexpr int COIN_FORMAT = 0;
// Passed as minChar, so gems keep one more group of thousands written out than coins.
constexpr int GEM_FORMAT = 1;

}  // namespace

void CurrencyDisplay::Bind(Binder& bind) {
    BIND(m_textValueCoin, m_textValueGem);
}

void CurrencyDisplay::OnCreate() {
    ShowBalances();
    ListenToBalances();
}

void CurrencyDisplay::ShowBalances() {
    m_valueCoin = MainModel::totalCoin();
    m_valueGem = MainModel::totalGem();
    m_textValueCoin->SetText(GameUtils::DoubleToString(m_valueCoin, COIN_FORMAT));
    m_textValueGem->SetText(GameUtils::DoubleToString(m_valueGem, GEM_FORMAT));
}

void CurrencyDisplay::ListenToBalances() {
    Listen(GameController::updateTotalCoinEvent, &CurrencyDisplay::OnUpdateCoin);
    Listen(GameController::updateTotalGemEvent, &CurrencyDisplay::OnUpdateGem);
}

void CurrencyDisplay::OnUpdateCoin(double /*value*/) {
    // Two running counts would both write m_valueCoin and the label. The new one starts where this
    // one stopped and takes its target from MainModel, not from the event.
    m_tweenerCoin.Kill();
    m_tweenerCoin = CountTo(*this, m_textValueCoin, m_valueCoin, MainModel::totalCoin(), COIN_FORMAT);
}

void CurrencyDisplay::OnUpdateGem(double /*value*/) {
    m_tweenerGem.Kill();
    m_tweenerGem = CountTo(*this, m_textValueGem, m_valueGem, MainModel::totalGem(), GEM_FORMAT);
}
