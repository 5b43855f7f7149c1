#pragma once

#include <vector>

#include "core/types.h"
#include "engine/scene/component.h"
#include "relics/magic_items/magic_item_config.h"

class Label;

// The odds of one banner at one summon level, starting at the player's, with buttons to browse the others. Its second
// child is the box that springs in and out.
class PanelSummonInfo : public Component {
public:
    void Bind(Binder& bind) override;

    void Init(int indexSummonType);
    void UpLevelOnClick();
    void DownLevelOnClick();
    void CloseOnclick();
    void OnAndroidBack() { CloseOnclick(); }
    // Leaving the summon popup for another screen takes the odds away with it, so that the back key is free for
    // the screen in front.
    void OnDisable() override;

private:
    void UpdateRateUI();
    int RowCount() const;

    Ref<Label> m_commonRate, m_commonName, m_uncommonRate, m_uncommonName, m_rareRate, m_rareName, m_epicRate,
        m_epicName, m_legendaryRate, m_legendaryName, m_mythicRate, m_mythicName, m_exoticRate, m_exoticName;
    Ref<Label> m_textLevel;
    // Shown instead of the table for the toy banner's top level, in percent.
    float m_commonRateFake = 0, m_uncommonRateFake = 0, m_rareRateFake = 0, m_epicRateFake = 0, m_legendaryRateFake = 0,
          m_mythicRateFake = 0, m_exoticRateFake = 0;

    int m_level = 0;
    SummonType m_summonType = SummonType::Gear;
};

// The odds of the magic item summon: one row per rarity that can be drawn.
class PanelSummonMIInfo : public Component {
public:
    void Bind(Binder& bind) override;

    void Show();
    void CloseOnclick();
    void OnAndroidBack() { CloseOnclick(); }
    // Leaving the summon popup for another screen takes the odds away with it, so that the back key is free for
    // the screen in front.
    void OnDisable() override;

private:
    Ref<Node> m_panel;
    Ref<Node> m_container;
    Template m_itemSample;
    std::vector<Ref<Node>> m_displays;
    std::vector<MagicItemRarityConfig> m_summonableRarities;
};

// Four decimals and a percent sign, whatever the language: 12.5 is "12.5000%".
std::string FormatSummonRate(float percent);
