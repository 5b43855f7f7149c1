#pragma once

#include <vector>

#include "engine/assets/asset_name.h"
#include "engine/routine/routine.h"
#include "engine/scene/binder.h"
#include "engine/scene/component.h"
#include "rewards/welcome_back/welcome_back_controller.h"

class Label;

// The video bonus of the welcome-back popup: twelve hours of coins and up to six owned weapons.
class PanelWelcomeBackBonus : public Component {
public:
    void Bind(Binder& bind) override;
    void OnDisable() override;

    // Springs the panel in and draws a new bonus.
    void Show();
    bool shown() const { return m_shown; }

private:
    void InitCoin();
    void InitWeapons();
    Routine IShowWeapons();
    void ClaimOnCick();
    void Claim();
    void CloseOnClick();
    void OnAndroidBack();
    void Close();
    void ClearWeapons();

    Template m_itemSample;
    Ref<Node> m_itemContainer;
    Ref<Node> m_panel;
    Ref<Label> m_coinText;
    Ref<Label> m_buttonClaimText;
    SoundName m_audioClaim;
    double m_coinPerMinute = 0;
    double m_coin = 0;
    // The weapons to pay (`m_weapons`) are kept in the measured bonus, with its coins.
    WelcomeBackBonus m_bonus;
    RoutineHandle m_showWeaponsCoroutine;
    std::vector<Ref<Node>> m_weaponTransforms;
    bool m_ready = false;
    bool m_shown = false;
};
