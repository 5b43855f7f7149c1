#include "rewards/reward.h"

#include "engine/assets/data_node.h"

void Reward::Read(const DataNode& in) {
    const auto readKind = [&](const char* field, RewardKind readKind) {
        // A line that lacks this kind's field is not of this kind: reading the field would fail the whole table.
        if (!in.Has(field)) return false;
        kind = readKind;
        return true;
    };
    if (readKind("resource", RewardKind::Resource)) {
        in.Field("resource", resource);
        in.Field("amount", amount);
        in.Optional("bonus", bonus);
        in.Optional("firstBonus", firstBonus);
        in.Optional("source", source);
    } else if (readKind("item", RewardKind::Item)) {
        in.Field("item", id);
        in.Optional("amount", amount);
    } else if (readKind("hero", RewardKind::Hero)) {
        in.Field("hero", id);
    } else if (readKind("toy", RewardKind::Toy)) {
        in.Field("toy", id);
    } else if (readKind("magicBox", RewardKind::MagicBox)) {
        in.Field("magicBox", magicBox);
        // A box of no kind has no table to open from, so it would pay nothing where the pack shows it.
        in["magicBox"].Require(magicBox != MIBoxType::None, "must name a box");
        in.Field("amount", amount);
    } else if (readKind("rewardBox", RewardKind::RewardBox)) {
        in.Field("rewardBox", rewardBox);
        in.Optional("amount", amount);
    } else if (readKind("modeTickets", RewardKind::ModeTickets)) {
        in.Field("modeTickets", amount);
    } else if (readKind("removeAds", RewardKind::RemoveAds)) {
        in.Field("removeAds", amount);
    } else if (readKind("perk", RewardKind::Perk)) {
        in.Field("perk", perk);
    } else {
        // A line with none of these fields (a field name mistyped, say) would keep the default of one coin, and pay
        // that in place of what the table meant.
        in.Fail(
            "names no reward: give a resource, item, hero, toy, magicBox, rewardBox, modeTickets, removeAds or perk");
    }
    // A pack pays what it lists: an amount of nothing would list a line that pays nothing, and one below nothing or a
    // negative bonus would take from the player what the pack shows as bought.
    in.Require(amount > 0 && bonus >= 0 && firstBonus >= 0, "needs an amount above 0 and bonuses of at least 0");
}

std::optional<Reward> Reward::OfListId(int id, int amount) {
    constexpr int LIST_GEMS = 101;
    constexpr int MODE_TICKETS = 103;
    if (id == LIST_GEMS) return Of(ResourceType::Gem, amount);
    if (id == MODE_TICKETS) return Reward{.kind = RewardKind::ModeTickets, .amount = amount};
    // 21 to 23 are the card tickets' own numbers.
    const auto resource = static_cast<ResourceType>(id);
    // A number that names no resource would save an amount that nothing reads and fly an icon that there is none for.
    if (NameOf(resource).empty()) return std::nullopt;
    return Of(resource, amount);
}
