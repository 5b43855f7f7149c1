/*
 * Keeps the workshop's state in saved values, with the shop stored as an XML document. Init has to
 * come first, since the unlock test, the hero tier lookup and the shop roll read the config it
 * stores. The shop is rolled lazily: a read through currentShopItems that finds no offers makes
 * and stores them. The elixir amounts come from a tier pointer worked out at load, which stays as
 * it is until UpdateElexirProduction runs again.
 */
#include "castle/alchemy/alchemy_model.h"

#include <algorithm>
#include <utility>

#include "core/main_model.h"
#include "core/xml_record.h"
#include "engine/base/lookup.h"
#include "engine/base/restart.h"
#include "heroes/roster/character_model.h"

namespace {

constexpr const char* SHOP_ROOT = "CurrentShopItemsContainer";

// One description serves both reading and writing, so the field names cannot drift apart; the type
// of xml tells which of the two is running.
constexpr auto OFFER = [](auto& xml, auto& offer) {
    constexpr bool reading = std::is_same_v<decltype(xml), XmlRecord::Reader&>;
    xml.Field("itemType", offer.itemType);
    xml.Field("resourceType", offer.resourceType);
    xml.Field("itemRarity", offer.itemRarity);
    xml.Field("equippableItemType", offer.equippableItemType);
    // An offer with an empty id is written without this field, while reading asks for it in each
    // offer.
    if (reading || !offer.equippableItemID.empty()) xml.Field("equippableItemID", offer.equippableItemID);
    xml.Field("value", offer.value);
    xml.Field("elexirCost", offer.elexirCost);
};
// The empty shop that a roll stores first has no list of offers, and is written without one.
constexpr auto SHOP = [](auto& xml, auto& shop) {
    constexpr bool reading = std::is_same_v<decltype(xml), XmlRecord::Reader&>;
    if (reading || !shop.items.empty()) xml.List("items", "AlchemyItem", shop.items, OFFER);
};

struct ShopCodec {
    static std::string ToString(const CurrentShopItemsContainer& shop) {
        return AlchemyModel::CurrentShopItemsToString(shop);
    }
    template <class>
    static CurrentShopItemsContainer FromString(std::string_view text) {
        return AlchemyModel::StringToCurrentShopItems(text);
    }
};

Saved<CurrentShopItemsContainer, ShopCodec> savedShop{AlchemyConstant::KEY_ALCHEMY_CURRENT_SHOP_ITEMS};

// The saved values are not touched here. After a restart Init has to set the config again before
// the shop or the tiers are worked out.
const OnRestart reset{[] {
    AlchemyModel::alchemyConfig = nullptr;
    AlchemyModel::elexirProduction = nullptr;
    AlchemyModel::targetTab = -1;
}};

}  // namespace

const CurrentShopItemsContainer& AlchemyModel::currentShopItems() {
    // No text rolls the shop, and so does a document that lists no offers: it would leave every cell empty all day.
    if (savedShop().items.empty()) RenewShopItems();
    return savedShop();
}

void AlchemyModel::Init(const AlchemyConfig& config) {
    alchemyConfig = &config;
    LoadData();
}

void AlchemyModel::LoadData() {
    UpdateElexirProduction();
}

bool AlchemyModel::unlocked() {
    return alchemyConfig->unlock.IsMet();
}

void AlchemyModel::UpdateElexirProduction() {
    // A number of heroes without a tier of its own produces like the nearest below: with no tier the header would
    // show no daily amount and no room, and the day's claim would pay nothing.
    elexirProduction = nullptr;
    // With tiers for 0 and 5 heroes, 7 collected heroes try 7, 6 and then 5, and stop there. With
    // no tier down to 0 the pointer stays null and both getters below answer 0.
    for (int heroes = CharacterModel::TotalCollectedCharacter(); heroes >= 0 && !elexirProduction; --heroes) {
        elexirProduction = alchemyConfig->GetProductionConfig(heroes);
    }
}

int AlchemyModel::GetDailyElixir() {
    return elexirProduction ? elexirProduction->GetElexirProductionAmount() : 0;
}

int AlchemyModel::GetElixirCapacity() {
    return elexirProduction ? elexirProduction->GetElixirCapacity() : 0;
}

double AlchemyModel::GetClaimableElixir() {
    const double room = GetElixirCapacity() - MainModel::GetResource(ResourceType::Elixir);
    // With a capacity of 100, 80 held and 50 a day, 20 can be claimed. Holding 120 makes the room
    // -20, which the outer max turns into 0.
    return std::max(std::min<double>(room, GetDailyElixir()), 0.0);
}

void AlchemyModel::ClaimDailyElixir() {
    elexirClaimed.Set(true);
}

void AlchemyModel::RenewElixirClaimed() {
    elexirClaimed.Set(false);
}

const AlchemyItem* AlchemyModel::GetAlchemyItem(int slot) {
    const std::vector<AlchemyItem>& offers = currentShopItems().items;
    // The pointer leads into the stored list, so it must not be kept across a roll, which replaces
    // that list.
    return slot >= 0 && slot < std::ssize(offers) ? &offers[slot] : nullptr;
}

bool AlchemyModel::IsSlotBought(int slot) {
    return Contains(shopBoughtSlots(), slot);
}

bool AlchemyModel::BuyShopItem(int slot) {
    if (IsSlotBought(slot)) return false;
    shopBoughtSlots.Edit([&](auto& bought) { bought.push_back(slot); });
    return true;
}

bool AlchemyModel::HasRemainRefresh() {
    return dailyRefreshed() < maxRefreshPerDay();
}

void AlchemyModel::RefreshShopItems() {
    dailyRefreshed.Add(1);
    RenewShopItems();
}

void AlchemyModel::RenewShopItems() {
    // An empty list counts as no shop, so a roll broken off after this store is made again at the
    // next read. The bought marks go by slot number and are cleared before the new offers are
    // stored: left in place, they would show fresh offers as sold.
    savedShop.Set({});
    CurrentShopItemsContainer shop{alchemyConfig->RenewAllSlots()};
    shopBoughtSlots.Set({});
    savedShop.Set(std::move(shop));
}

void AlchemyModel::RenewDailyRefresh() {
    dailyRefreshed.Set(0);
}

void AlchemyModel::SetMaxRefreshPerDay(int value) {
    maxRefreshPerDay.Set(value);
}

void AlchemyModel::SetElixirProductionRatio(float value) {
    elixirProductionRatio.Set(value);
}

void AlchemyModel::SetElixirCapacityRatio(float value) {
    elixirCapacityRatio.Set(value);
}

void AlchemyModel::SetSlimeStoneCostRatio(float value) {
    slimeStoneCostRatio.Set(value);
}

int AlchemyModel::GetCharacterFragment(ResourceType fragmentType) {
    return characterFragments().Get(fragmentType);
}

void AlchemyModel::UpdateCharacterFragment(ResourceType fragmentType, int value) {
    characterFragments.Edit([&](auto& counts) { counts[fragmentType] += value; });
}

CurrentShopItemsContainer AlchemyModel::StringToCurrentShopItems(std::string_view text) {
    return XmlRecord::Read<CurrentShopItemsContainer>(text, SHOP_ROOT, SHOP);
}

std::string AlchemyModel::CurrentShopItemsToString(const CurrentShopItemsContainer& container) {
    return XmlRecord::Write(SHOP_ROOT, container, SHOP);
}
