#include "rewards/diamond_membership/diamond_membership_model.h"

#include <algorithm>

#include "castle/cards/castle_controller.h"
#include "core/config_loader.h"
#include "core/game_controller.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/module_bridge.h"
#include "core/resource_config.h"
#include "core/save/value_text.h"
#include "engine/base/restart.h"
#include "engine/random/random.h"
#include "engine/time/clock.h"
#include "equipment/items/gear_config.h"
#include "equipment/mergeable_item.h"
#include "equipment/toys/toy_config.h"
#include "equipment/toys/toy_controller.h"
#include "equipment/toys/toy_model.h"
#include "relics/magic_items/magic_item_controller.h"
#include "services/sound_manager.h"

namespace {

// The table belongs to the loader, which a restart empties.
const OnRestart reset{[] { DiamondMembershipModel::shopConfig = nullptr; }};

constexpr int FRAGMENT_KINDS = 4;

// The shop's rolls have a generator of their own, seeded by the shop period, so that restocking the shop never
// changes a roll of the battle or of the summons.
RandomGenerator PeriodRandom(int salt) {
    // The calendar day of the roll, as the roll-over counts days: a seed, not a stamp.
    const int64_t day = Clock::Now().ticks() / TimeSpan::TICKS_PER_DAY;
    return RandomGenerator(static_cast<uint64_t>(day) * 1'000'003ULL + static_cast<uint64_t>(salt) * 7919ULL +
                           static_cast<uint64_t>(DiamondMembershipModel::dailyRefreshed()));
}

// The day of the claim goes with the roll-over's day, which the raw clock keeps.
int64_t Today() {
    return Clock::Now().ticks() / TimeSpan::TICKS_PER_DAY;
}

const Gear* FindGear(const std::string& id) {
    return ConfigLoader::instance().gearConfig->GetGear(id);
}

const Toy& GetRandomItem(const std::vector<const Toy*>& availableItems) {
    return *availableItems[Random::Range(0, static_cast<int>(availableItems.size()))];
}

}  // namespace

void DiamondMembershipModel::Init(const ShopPremiumConfig& config) {
    shopConfig = &config;
    // An id that the catalogue does not know (an old save, a damaged key) is drawn again, as a missing one is: kept,
    // it would leave the featured row without a picture and with nothing to sell until the next period.
    if (!FindGear(currentGearId())) currentGearId.Set(GetCurrentGearId());
}

// Only a readable 0 leaves today's 200 unpaid: a damaged mark, read as unpaid, would pay a day already paid again.
bool DiamondMembershipModel::hasClaimDaily() {
    return ParseValueText<int>(claimDailyMark()) != 0;
}

void DiamondMembershipModel::UpdateClaimDaily() {
    claimDailyMark.Set("1");
    claimDailyDay.Set(Today());
}

DateTime DiamondMembershipModel::endTimeDiamondMembership() {
    return DateTime::FromBinary(endTimeDiamondMembershipBinary());
}

bool DiamondMembershipModel::HasDiamondMembership() {
    // By the clock that never goes back, as the end is set: the clock set back would lengthen the term and its pay.
    return Clock::Latest() < endTimeDiamondMembership();
}

double DiamondMembershipModel::SecondsLeft() {
    // Never more than a term's days: an end the save did not get from a grant (a damaged or edited save) would show
    // more time left than any purchase gives.
    return std::min((endTimeDiamondMembership() - Clock::Latest()).totalSeconds(),
                    TimeSpan::FromDays(MEMBERSHIP_DAYS).totalSeconds());
}

bool DiamondMembershipModel::Unlocked() {
    return GameUtils::CheckUnlocked(shopConfig->conditionType, shopConfig->conditionValue);
}

void DiamondMembershipModel::UpdateEndTimeDiamondMenbership(int days) {
    // A new term starts from now; what was left of the old one is not added. A term bought with the clock set back
    // still lasts its days: the end takes the clock that never goes back.
    endTimeDiamondMembershipBinary.Set(Clock::Latest().AddDays(days).binary());
}

int DiamondMembershipModel::GetShopBoughtSlots(int slot) {
    const auto found = m_shopBoughtSlots().find(slot);
    return found == m_shopBoughtSlots().end() ? 0 : found->second;
}

ResourceType DiamondMembershipModel::GetFragmentType() {
    const int index = currentFragmentIndex();
    const int first = static_cast<int>(ResourceType::CharacterFragmentForest);
    return static_cast<ResourceType>(index >= 1 && index < FRAGMENT_KINDS ? first + index : first);
}

bool DiamondMembershipModel::CanRefresh() {
    return dailyRefreshed() <= 0 && HasDiamondMembership();
}

std::string DiamondMembershipModel::GetCurrentGearId() {
    const bool mythic =
        GameUtils::CheckUnlocked(shopConfig->gearMythicUnlockType, shopConfig->gearMythicUnlockConditionValue);
    const GearConfig* gears = ConfigLoader::instance().gearConfig;
    // With no gear of the rarity the draw would read outside the empty pool and crash; the empty id sells nothing.
    const std::vector<const Gear*> pool = gears->GetGearsByRarity(mythic ? ItemRarity::Mythic : ItemRarity::Legendary);
    if (pool.empty()) return {};
    RandomGenerator random = PeriodRandom(1);
    return pool[random.Range(0, static_cast<int>(pool.size()))]->itemID;
}

void DiamondMembershipModel::NewPeriod() {
    m_shopBoughtSlots.Set({});
    RandomGenerator random = PeriodRandom(2);
    currentFragmentIndex.Set(random.Range(0, FRAGMENT_KINDS));
    currentGearId.Set(GetCurrentGearId());
}

void DiamondMembershipModel::RenewDaily() {
    dailyRefreshed.Set(0);
    if (claimDailyDay() != Today()) claimDailyMark.Set("0");
    NewPeriod();
}

void DiamondMembershipModel::UpdateDailyRefreshed() {
    dailyRefreshed.Add(1);
    NewPeriod();
}

void DiamondMembershipModel::UpdateShopBoughtSlots(int slot) {
    m_shopBoughtSlots.Edit([slot](OrderedMap<int, int>& slots) { ++slots[slot]; });
}

bool DiamondMembershipModel::CanGetItem(const AShopPremiumItem& row) {
    const auto* special = dynamic_cast<const ShopPremiumSpecialItem*>(&row);
    // A regular row has no featured gear or toy list to find empty, so this check never refuses it.
    if (!special) return true;
    switch (special->itemType) {
        case ShopPremiumSpecialItemType::Gear: return FindGear(currentGearId()) != nullptr;
        case ShopPremiumSpecialItemType::RareToyBox:
            return !ToyModel::toyConfig->GetToysByRarity(ItemRarity::Rare).empty();
        case ShopPremiumSpecialItemType::EpicToyBox:
            return !ToyModel::toyConfig->GetToysByRarity(ItemRarity::Epic).empty();
    }
    return false;
}

void DiamondMembershipModel::OnGetItem(const AShopPremiumItem& row, Vec2 start) {
    SoundManager::PlaySound(shopConfig->audioBuyItem);
    if (const auto* regular = dynamic_cast<const ShopPremiumItem*>(&row)) return GetItem(*regular, start);
    if (const auto* special = dynamic_cast<const ShopPremiumSpecialItem*>(&row)) GetSpecialItem(*special, start);
}

void DiamondMembershipModel::GetItem(const ShopPremiumItem& row, Vec2 start) {
    if (row.itemType == ShopPremiumItemType::MIBoxType) return MagicItemController::ClaimBox(row.miBoxType, row.amount);

    ResourceType granted = row.resourceType;
    switch (row.resourceType) {
        case ResourceType::SlimeFragment:
            granted = GetFragmentType();
            GameController::UpdateResource(granted, row.amount, true);
            break;
        case ResourceType::CardBombTicket: CastleController::UpdateCardTicket(FlipCardMode::Bomb, row.amount); break;
        case ResourceType::CardPickaxeTicket:
            CastleController::UpdateCardTicket(FlipCardMode::Pickaxe, row.amount);
            break;
        case ResourceType::CardDrillTicket: CastleController::UpdateCardTicket(FlipCardMode::Drill, row.amount); break;
        default: GameController::UpdateResource(row.resourceType, row.amount, true); break;
    }
    GameController::CollectItemUIEffect(ConfigLoader::instance().resourceConfig->GetIconResource(granted),
                                        std::min(row.amount, 3), start, true);
}

void DiamondMembershipModel::GetSpecialItem(const ShopPremiumSpecialItem& row, Vec2 start) {
    switch (row.itemType) {
        case ShopPremiumSpecialItemType::Gear: {
            const std::string id = currentGearId();
            const Gear* gear = FindGear(id);
            // Copies of an id the catalogue no longer holds would be saved as an item that no screen can show or
            // equip; nothing is granted, and the cell takes no diamonds for it.
            if (!gear) return;
            if (!MainModel::IsEquippableItemCollected(id)) gear->BookFirstCopy(gear->statsSource());
            ModuleBridge::CollectEquippableItem(id, row.amount);
            GameController::CollectItemUIEffect(gear->GetIcon(), 3, start, true);
            return;
        }
        // A toy box gives one toy, whatever the row's amount.
        case ShopPremiumSpecialItemType::RareToyBox: return GetToys(1, ItemRarity::Rare);
        case ShopPremiumSpecialItemType::EpicToyBox: return GetToys(1, ItemRarity::Epic);
    }
}

void DiamondMembershipModel::GetToys(int count, ItemRarity rarity) {
    const std::vector<const Toy*> pool = ToyModel::toyConfig->GetToysByRarity(rarity);
    // A rarity with no toy would make the draw read outside the empty pool and crash; the cell takes no diamonds.
    if (pool.empty()) return;
    ReceivedItems shown;
    std::vector<std::pair<std::string, int>> collected;
    for (int i = 0; i < count; ++i) {
        const Toy& toy = GetRandomItem(pool);
        shown.emplace_back(&toy, 1);
        collected.emplace_back(toy.itemID, 1);
        // The kept record (a new id, level 1, unlocked) and its buffs are made where every toy is made.
        ToyController::CreateToy(toy);
    }
    MainModel::CollectEquippableItems(collected);
    GameController::ShowReceiveItem(shown);
    GameController::UpdateCollectEquipableItem();
}
