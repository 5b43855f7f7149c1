#pragma once

#include "engine/scene/component.h"
#include "rewards/diamond_membership/shop_premium_config.h"

class Image;
class Label;

// What the cells of the premium shop share: the row and slot they sell, the price and its colour, the buy rule. The
// row each cell reads through Config() is held here as `m_row`, one field for both kinds, in place of `m_config`.
class PremiumShopCell : public Component {
public:
    void Bind(Binder& bind) override;

protected:
    virtual bool IsSoldOut() const = 0;
    virtual void ShowLeft() {}
    virtual SpriteName Icon() const = 0;
    const AShopPremiumItem* row() const { return m_row; }
    // The amount and the price; the price's colour follows apart (UpdateCost).
    void ShowAmountAndPrice();
    void UpdateCost();
    void OnUpdateResource(ResourceType type, double amount);
    // Pays and grants, or says why not; the fly-in starts at `from`. Tells whether it bought.
    bool Buy(Vec2 from);

    Ref<Image> m_frame;
    Ref<Image> m_itemIcon;
    Ref<Label> m_amountText;
    Ref<Label> m_priceText;
    Ref<Node> m_soldOutObject;
    const AShopPremiumItem* m_row = nullptr;
    int m_slotIndex = 0;
    // Init listens once: the offer's cell is bound anew at each showing, and listening at each would pile up one more
    // set of handlers every time.
    bool m_listening = false;
};

// One regular row: bought up to its limit in each shop period.
class DiamondMembershipShopItemUI : public PremiumShopCell {
public:
    void Bind(Binder& bind) override;
    void Init(const ShopPremiumItem& row, int slot);
    const ShopPremiumItem& Config() const { return *static_cast<const ShopPremiumItem*>(m_row); }

protected:
    bool IsSoldOut() const override;
    void ShowLeft() override;
    SpriteName Icon() const override { return Config().GetIcon(); }
    // The row of the hero fragment of the day, whose icon follows the day's fragment.
    bool IsFragmentRow() const;
    void ShowIcon();

    // Only the regular cells count what is left, so it follows the fields that both kinds share.
    Ref<Label> m_leftText;

private:
    void OnBuyItem(int slot);
    void OnRenewShop();
    void BuyOnClick();
    void ItemOnClick();
};

// One special row: the featured gear or a toy box, bought once in each shop period.
class DiamondMembershipShopSpecialItemUI : public PremiumShopCell {
public:
    void Bind(Binder& bind) override;
    void Init(const ShopPremiumSpecialItem& row, int slot);
    const ShopPremiumSpecialItem& Config() const { return *static_cast<const ShopPremiumSpecialItem*>(m_row); }

private:
    bool IsSoldOut() const override;
    SpriteName Icon() const override;
    void ShowRow();
    void OnBuyItem(int slot);
    void OnRenewShop();
    void BuyOnClick();
    void ItemOnClick();
};

// One regular row of the premium shop inside the offer for a missing key: the same row, slot and limit as in the
// shop. A row that the player has not unlocked yet is not offered. It follows the shop's purchases, its renewal and
// the diamonds as the shop's cells do: left as it was shown, it would offer a renewed row as sold out.
class DiamondIAPSuggestItemUI : public DiamondMembershipShopItemUI {
public:
    void Bind(Binder& bind) override;
    void OnEnable() override;
    // Before the offer shows itself: the key that the play mode lacks.
    void InitResource(ResourceType resourceType) { m_resourceType = resourceType; }

private:
    void BuyOnClick();

    ResourceType m_resourceType = ResourceType::BossRushTicket;
};
