#pragma once

#include "ui/hud/counting_text.h"

// A coin counter and a gem counter that follow the balances.
class CurrencyDisplay : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;

private:
    void OnUpdateCoin();
    void OnUpdateGem();

    CountingText m_coin;
    CountingText m_gem;
};
