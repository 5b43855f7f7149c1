/*
 * Fills the premium shop's table from data nodes and answers what a row needs at run time: whether
 * it is unlocked, and its icon and frame. Read is not virtual, so each row type calls the base
 * Read itself before its own fields.
 */
#include "rewards/diamond_membership/shop_premium_config.h"

#include "core/config_loader.h"
#include "core/game_utils.h"
#include "core/resource_config.h"
#include "engine/assets/data_node.h"
#include "relics/magic_items/magic_item_model.h"
#include "rewards/diamond_membership/diamond_membership_model.h"
#include "ui/ui_config.h"

bool AShopPremiumItem::IsUnlocked() const {
    return GameUtils::CheckUnlocked(unlockType, unlockConditionValue);
}

void AShopPremiumItem::Read(const DataNode& in) {
    UnlockRule unlock;
    unlock.ReadFields(in, "unlockType", "unlockConditionValue", true);
    unlockType = unlock.conditionType;
    unlockConditionValue = unlock.conditionValue;
    in.Optional("amount", amount);
    in.Field("price", price);
    in.Optional("description", description);
}

void ShopPremiumItem::Read(const DataNode& in) {
    AShopPremiumItem::Read(in);
    in.Optional("nameDisplay", nameDisplay);
    in.Field("maxPurchase", maxPurchase);
    in.Field("itemType", itemType);
    // The type read just above decides which key is read; the other field keeps its default.
    if (itemType == ShopPremiumItemType::Resource) {
        in.Field("resourceType", resourceType);
    } else {
        in.Field("miBoxType", miBoxType);
    }
    in.Optional("itemRarity", itemRarity);
}

SpriteName ShopPremiumItem::GetIcon() const {
    if (itemType == ShopPremiumItemType::MIBoxType) {
        const MIBoxConfig* box = MagicItemModel::config->GetBox(miBoxType);
        // A box type that the magic item table lacks, which the shop's table does not refuse, would be read through
        // nothing and crash the shop: it shows no icon.
        return box ? box->boxIcon : SpriteName{};
    }
    // The icon resolves SlimeFragment through the same GetFragmentType as the grant, so picture
    // and goods agree. A saved index of 2 gives the first fragment type plus 2; an index outside 0
    // to 3 gives the first.
    const ResourceType shown =
        resourceType == ResourceType::SlimeFragment ? DiamondMembershipModel::GetFragmentType() : resourceType;
    return ConfigLoader::instance().resourceConfig->GetIconResource(shown);
}

SpriteName ShopPremiumItem::GetFrame() const {
    return UIConfig::Get().GetRarityFrame(itemRarity);
}

void ShopPremiumSpecialItem::Read(const DataNode& in) {
    AShopPremiumItem::Read(in);
    in.Field("itemType", itemType);
    if (itemType != ShopPremiumSpecialItemType::Gear) in.Field("icon", icon);
}

void ShopPremiumConfig::Read(const DataNode& in) {
    UnlockRule unlock;
    unlock.ReadFields(in, "conditionType", "conditionValue", true);
    conditionType = unlock.conditionType;
    conditionValue = unlock.conditionValue;
    in.Field("keyDiamondMembership", keyDiamondMembership);
    in.Field("keyDiamondIssueAtOne", keyDiamondIssueAtOne);
    in.Field("keyDiamondIssueDaily", keyDiamondIssueDaily);
    in.Field("keyTimeRemaining", keyTimeRemaining);
    // Slots are numbered through both lists, specials first: with 3 specials, the first regular
    // row is slot 3. Bought counts are saved by slot, so adding or moving rows shifts the current
    // period's counts to other rows.
    in.Field("shopPremiumSpecialItems", shopPremiumSpecialItems);
    in.Field("shopPremiumItems", shopPremiumItems);
    // A second rule, apart from the shop's own: GetCurrentGearId checks it at each draw, so
    // meeting it changes the featured gear only at the next draw.
    UnlockRule mythic;
    mythic.ReadFields(in, "gearMythicUnlockType", "gearMythicUnlockConditionValue", true);
    gearMythicUnlockType = mythic.conditionType;
    gearMythicUnlockConditionValue = mythic.conditionValue;
    in.Field("keyNotEnoughDiamond", keyNotEnoughDiamond);
    in.Field("keyProductLeft", keyProductLeft);
    in.Field("audioBuyItem", audioBuyItem);
}
