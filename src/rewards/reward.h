#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/types.h"
#include "engine/base/named_enum.h"
#include "relics/magic_items/magic_item_config.h"
#include "services/tracking_manager.h"

// What one reward line pays.
//  Resource: an amount of any resource, coins, gems and card tickets included; IdleGold counts hours of idle income.
//  Item: copies of a weapon, armor, earring, talisman, skill or companion. Hero, Toy: one of them.
//  MagicBox, RewardBox: that many magic items from a box, or reward boxes to open. ModeTickets: one of each of the
//  five mode tickets per unit. RemoveAds: seconds without ads. Perk: something a feature unlocks for good.
NAMED_ENUM(RewardKind, Resource = 0, Item, Hero, Toy, MagicBox, RewardBox, ModeTickets, RemoveAds, Perk);

// VipSweep pays the membership's rows of rewards, then starts (or restarts) the membership. DiamondMembership
// starts a new term of the diamond membership, whose diamonds are a line of their own. PremiumPass and
// PremiumPassPlus open the premium track of the battle pass season on show (or else the first running one) and
// add 10 or 20 levels to it. SeasonHero is the hero of an ended season that the special page has picked.
// GuidePremiumPass pays the beginner guide's own rows of its pass, then lets the guide pay its premium goals.
NAMED_ENUM(RewardPerk, RemoveAdsForever = 0, AlchemyFirstBonus, AlchemySecondBonus, LootFirstBonus, LootSecondBonus,
           VipSweep, DiamondMembership, PremiumPass, PremiumPassPlus, SeasonHero, AutoBlessing, GuidePremiumPass);

class DataNode;

struct Reward {
    // One of {"resource": "Gem", "amount": 6000}, {"item": "sword-1", "amount": 3}, {"hero": "id"},
    // {"toy": "id"}, {"magicBox": "Advanced", "amount": 25}, {"rewardBox": "LargeSummonBox", "amount": 1},
    // {"modeTickets": 10}, {"removeAds": 259200}, {"perk": "AlchemyFirstBonus"}. A resource may add "bonus" and
    // "firstBonus" (paid in place of the bonus by the first purchase of a pack) and name its analytics "source".
    void Read(const DataNode& in);

    // The numbers of reward lists: 21 to 23 card tickets (bomb, pickaxe, drill), 101 gems, 103 one of each mode
    // ticket, any other number that resource.
    static std::optional<Reward> OfListId(int id, int amount);
    static Reward Of(ResourceType resource, int amount) { return {.resource = resource, .amount = amount}; }

    RewardKind kind = RewardKind::Resource;
    ResourceType resource = ResourceType::Coin;
    // The item, hero or toy.
    std::string id;
    int amount = 1;
    int bonus = 0;
    int firstBonus = 0;
    std::optional<CostCenterItemSource> source;
    MIBoxType magicBox = MIBoxType::None;
    BoxSummonType rewardBox = BoxSummonType::SummonBox;
    RewardPerk perk = RewardPerk::RemoveAdsForever;

    // The amount that this line pays, with its bonus.
    int Total(bool firstGrant) const { return amount + (firstBonus > 0 && firstGrant ? firstBonus : bonus); }
};
