#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/forward.h"
#include "core/unlocks.h"
#include "engine/scene/component.h"
#include "services/tracking_manager.h"

class Image;
class Label;
class PackButton;
class PopupSummon;

// The fixed names of one banner.
struct BannerKind {
    struct Pack {
        const char* impression;
        // Only gem prices are reported.
        std::optional<CostCenterItemSink> sink = {};
    };

    SummonType type;
    ResourceType currency;
    // Whether the prices carry the diamond's sprite; elsewhere they are plain numbers.
    bool priceTag = false;
    Pack smallPack;
    Pack bigPack;
    const char* adPlacement;
    // The figure's skin on the panel that explains how video summons grow; null where they do not.
    const char* adSkin = nullptr;
};

// One banner of the summon popup: two packs, a few video summons a day and the summon level. As it stands it is
// the banner of gear, skills and companions; talismans and toys change some steps.
class SummonBanner : public Component {
public:
    void Bind(Binder& bind) override;
    void OnCreate() override;
    void OnEnable() override;

    // The text variable "icon-ad".
    static std::string AdIcon();
    // The video summon, also run by the button of the panel that explains how video summons grow.
    void SummonWithAd();

protected:
    explicit SummonBanner(const BannerKind& kind) : m_kind(kind) {}

    virtual void BuySmallPack() { BuyPack(m_smallPrice, m_smallAmount, m_kind.smallPack); }
    virtual void AdOnClick();
    // Tells whether the pack was bought.
    bool BuyPack(int price, int amount, const BannerKind::Pack& pack);
    // Every banner's `BuyItems` (amount), with the talisman's flag beside it: the other banners pass true.
    void BuyItems(int amount, bool allowContinueSummon);

    // The refusal makes itself heard.
    virtual bool AllowsPack(bool affordable);
    virtual bool CentersResult(int /*itemCount*/) const { return false; }
    // The next video's batch (`m_summonWithAdAmount`), read from its saved size whenever needed.
    virtual int AdAmount() const;
    virtual void GrantAdSummon();
    void CountAdSummon(int nextAmount);

    // What may have changed while the banner was hidden, or at midnight.
    virtual void Refresh();
    // `ownItem`: the reveal opened on an item of this banner's kind.
    virtual void OnRevealClosed(bool ownItem);
    virtual void UpdateSummonAd();

    BannerKind m_kind;
    int m_smallPrice = 500;
    int m_bigPrice = 1500;
    int m_smallAmount = 11;
    int m_bigAmount = 35;
    // The cooldown after a video, in seconds; 0 for none.
    int m_adDuration = 600;
    bool m_unlocked = false;
    Ref<PackButton> m_bigPack;
    // The video button, which the talisman banner shows or hides beside its membership's.
    Ref<Image> m_buttonAdImage;

private:
    void BuyBigPack() { BuyPack(m_bigPrice, m_bigAmount, m_kind.bigPack); }
    bool CanPay(int price) const;

    // Each pack's affordability, on every change of the banner's currency (for gems, `OnUpdateTotalGem`).
    void UpdatePacks();
    void UpdateSummonProcess();
    void OnSummonResultComplete(const EquippableItem* item);
    void UpdateAdTimer();
    void OnUpdateSummonAd();
    void SetAdCountdown(bool running);

    // The tab's rule, `m_conditionType` with `m_conditionValue`. Whether the gems pay for each pack
    // (`m_enoughToBuySmall`, `m_enoughToBuyBig`) and the videos a day allows (`m_maxAdPerDay`) are asked when needed.
    UnlockRule m_unlock;
    // Each pack's button holds its own image, its two sprites and its price and amount texts (`m_smallButtonImage`,
    // `m_buttonSprites`, `m_smallPriceText`, `m_smallAmountText` and the big pack's `m_bigButtonImage`,
    // `m_bigPriceText`, `m_bigAmountText`): the reveal screen's repeat buttons and the other banners are the same
    // piece.
    Ref<PackButton> m_smallPack;
    Ref<Image> m_process;
    Ref<Label> m_processText;
    Ref<Label> m_levelText;
    // The lock cover, with its child text "condition-text".
    Ref<Node> m_lock;
    Ref<Label> m_summonAdText;
    Ref<Label> m_summonAdTimerText;
    // Unavailable, available.
    std::vector<SpriteName> m_buttonAdSprites;
    Ref<PopupSummon> m_manager;

    Ref<Label> m_conditionText;

    // Whether videos are left today is asked when needed, so there is no `m_hasAdRemain`.
    bool m_adCountdown = false;
    // The level that the bar shows. It lags behind until the reveal has closed.
    int m_lastLevel = 0;
};
