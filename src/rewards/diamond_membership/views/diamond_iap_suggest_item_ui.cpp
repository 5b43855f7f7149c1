#include "core/config_loader.h"
#include "engine/ui/widgets.h"
#include "rewards/diamond_membership/diamond_membership_model.h"
#include "rewards/diamond_membership/views/premium_shop_cells.h"

REGISTER_COMPONENT(DiamondIAPSuggestItemUI);

void DiamondIAPSuggestItemUI::Bind(Binder& bind) {
    DiamondMembershipShopItemUI::Bind(bind);
    BIND(m_resourceType);
    BIND_ACTIONS(BuyOnClick);
}

void DiamondIAPSuggestItemUI::OnEnable() {
    const ShopPremiumConfig& config = *DiamondMembershipModel::shopConfig;
    const int specials = static_cast<int>(config.shopPremiumSpecialItems.size());
    for (int index = 0; index < std::ssize(config.shopPremiumItems); ++index) {
        const ShopPremiumItem& row = config.shopPremiumItems[index];
        if (row.itemType != ShopPremiumItemType::Resource || row.resourceType != m_resourceType) continue;
        // A locked row would sell what the shop does not offer yet: the cell stays away until it opens.
        if (!row.IsUnlocked()) break;
        Init(row, specials + index);
        return;
    }
    m_row = nullptr;
    node().Hide();
}

void DiamondIAPSuggestItemUI::BuyOnClick() {
    // A refused purchase changed nothing, so the price and the count left need no redraw.
    if (!Buy(m_itemIcon->node().position())) return;
    UpdateCost();
    // Shown, and so tapped, only with its row.
    ShowLeft();
}
