#include "store/iap_manager.h"

#include <algorithm>

#include "core/game_constant.h"
#include "core/main_model.h"
#include "engine/base/lookup.h"
#include "engine/base/restart.h"
#include "engine/time/clock.h"
#include "heroes/roster/character_controller.h"
#include "services/sound_manager.h"

namespace {

using SavedCounts = Saved<IAPManager::PackCounts>;

const OnRestart reset{[] {
    IAPManager::characterPacks.clear();
    IAPManager::customPacks.clear();
    IAPManager::tempFirstPurchase = false;
}};

int CountOf(const std::vector<std::string>& packs, const std::string& packID) {
    return static_cast<int>(std::ranges::count(packs, packID));
}

void Book(SavedCounts& counts, PeriodicType period, const std::string& packID, int value) {
    counts.Edit([&](auto& packs) { packs[packID] = SaturatingAdd(packs[packID], value); });
    IAPManager::updatePeriodicPackBoughtEvent.Raise(period);
}

int Bought(SavedCounts& counts, const std::string& packID) {
    if (!counts().contains(packID)) counts.Edit([&](auto& packs) { packs[packID] = 0; });
    return counts().at(packID);
}

void Renew(SavedCounts& counts, PeriodicType period) {
    counts.Set({});
    IAPManager::LoadData();
    IAPManager::updatePeriodicPackBoughtEvent.Raise(period);
}

}  // namespace

void IAPManager::Init() {
    LoadData();
}

void IAPManager::LoadData() {
    characterPacks = {PRODUCT_CHARACTER_LIMITED_1};
    customPacks = {PRODUCT_PREMIUM_PASS_EVENT_GUIDE, PRODUCT_VIP_SWEEP};
}

void IAPManager::GrantPack(std::string packID) {
    purchaseResultEvent.Raise(packID, true);
    if (!firstPurchase()) FirstPurchase(packID);
    SoundManager::PlaySound(GameConstant::AUDIO_IAP_PURCHASE);
    MainModel::UpdateLastTimeBoughtIAP(Clock::Now().ticks());
    // Last, so that a seller can tell the first grant of its pack from later ones.
    UpdateProductBought(packID);
}

void IAPManager::FirstPurchase(const std::string& packID) {
    firstPurchase.Set(true);
    tempFirstPurchase = true;
    if (CountOf(characterPacks, packID) + CountOf(customPacks, packID) == 0) CharacterController::ShowFirstPurchase();
}

void IAPManager::UpdateProductBought(const std::string& packID) {
    productBought.Edit([&](auto& packs) { packs.push_back(packID); });
    updateProductBoughtEvent.Raise(packID);
}

void IAPManager::UpdateDailyPackBought(const std::string& packID, int value) {
    Book(dailyPackBought, PeriodicType::Daily, packID, value);
}

void IAPManager::UpdateWeeklyPackBought(const std::string& packID, int value) {
    Book(weeklyPackBought, PeriodicType::Weekly, packID, value);
}

void IAPManager::UpdateMonthlyPackBought(const std::string& packID, int value) {
    Book(monthlyPackBought, PeriodicType::Monthly, packID, value);
}

void IAPManager::UpdateOnceProductBought(const std::string& packID) {
    onceProductBought.Edit([&](auto& packs) { packs.push_back(packID); });
    updatePeriodicPackBoughtEvent.Raise(PeriodicType::Once);
}

int IAPManager::GetDailyBoughtProduct(const std::string& packID) {
    return Bought(dailyPackBought, packID);
}

int IAPManager::GetWeeklyBoughtProduct(const std::string& packID) {
    return Bought(weeklyPackBought, packID);
}

int IAPManager::GetMonthlyBoughtProduct(const std::string& packID) {
    return Bought(monthlyPackBought, packID);
}

int IAPManager::GetOnceProductBought(const std::string& packID) {
    return CountOf(onceProductBought(), packID);
}

void IAPManager::RenewDailyProduct() {
    Renew(dailyPackBought, PeriodicType::Daily);
}

void IAPManager::RenewWeeklyProduct() {
    Renew(weeklyPackBought, PeriodicType::Weekly);
}

void IAPManager::RenewMonthlyProduct() {
    Renew(monthlyPackBought, PeriodicType::Monthly);
}
