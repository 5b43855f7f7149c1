#pragma once

#include "store/summon/views/summon_banner.h"

// The banner of talismans: it takes diamonds, has no summon level, and gives its big pack away a few times a day.
class SummonTalisman : public SummonBanner {
public:
    static constexpr int FREE_PER_DAY = 2;
    static constexpr int MAX_IN_A_LINE = 3;

    // After every refresh of the free summon.
    static inline Event<> updateFreeTalisman;

    SummonTalisman();
    void Bind(Binder& bind) override;

private:
    bool CentersResult(int itemCount) const override { return itemCount < 2; }
    int AdAmount() const override { return m_bigAmount; }
    void GrantAdSummon() override;
    void Refresh() override;
    void OnRevealClosed(bool ownItem) override {
        if (ownItem) UpdateFreeSummon();
    }

    void OnCreate() override;
    void FreeTalismanOnClick();
    // A free summon of the VIP membership's day, or its offer for a player who is not a member.
    void VipSweepOnclick();
    void UpdateFreeSummon();
    void UpdateSummonAd() override;
    void ArrangeButtons();
    int FreeLeft() const;

    int m_freePerDay = FREE_PER_DAY;
    Ref<Node> m_freeButtonImage;
    Ref<Node> m_vipSweepButtonImage;
    Ref<Label> m_freeRemainText;
    Ref<Node> m_notiRemainFree;
};
