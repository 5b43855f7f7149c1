#include "rewards/diamond_membership/views/membership_time_text.h"

#include "core/game_utils.h"
#include "engine/base/strings.h"
#include "engine/localization/localized_text.h"
#include "engine/ui/widgets.h"
#include "store/iap_manager.h"
#include "store/shop/product_config.h"

bool ShowMembershipTimeLeft(Label& text, const std::string& pattern) {
    const double remaining = DiamondMembershipModel::SecondsLeft();
    if (remaining < 0) return false;
    text.SetText(ReplaceAll(pattern, "{time}", GameUtils::TimeToString(remaining)));
    return true;
}

void ShowMembershipPrice(Node& buyButton, const std::string& productId) {
    // The pack table is refused as it loads unless it sells every pack the game names.
    const Product& product = *Products::Find(productId);
    buyButton.Find("label")->Get<Label>()->SetText(LocalizedText{"STORE_PRICE", {{"value", product.price}}}.Get());
}
