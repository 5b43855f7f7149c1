#pragma once

#include "engine/tween/tween.h"

class Label;

// A coin counter and a gem counter that follow the balances.
class CurrencyDisplay : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

protected:
    // Set-up in two halves, for the top bar, which registers its icon pools between them.
    void ShowBalances();
    void ListenToBalances();

private:
    // The amount added is not read: the counter runs to the balance, which the hub has already updated.
    void OnUpdateCoin(double value);
    void OnUpdateGem(double value);

    Ref<Label> m_textValueCoin;
    Ref<Label> m_textValueGem;
    // What the counters show, behind the balances while they count.
    double m_valueCoin = 0;
    double m_valueGem = 0;
    Tween m_tweenerCoin;
    Tween m_tweenerGem;
};
