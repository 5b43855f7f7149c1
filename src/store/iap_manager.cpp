#include "store/iap_manager.h"

#include <algorithm>
#include <unordered_set>

#include "core/config_loader.h"
#include "core/game_constant.h"
#include "core/game_utils.h"
#include "core/main_model.h"
#include "core/save/save_service.h"
#include "engine/base/log.h"
#include "engine/base/lookup.h"
#include "engine/base/restart.h"
#include "engine/base/strings.h"
#include "engine/localization/localized_text.h"
#include "engine/scene/scene.h"
#include "engine/time/clock.h"
#include "events/guide/event_guide_controller.h"
#include "events/guide/event_guide_model.h"
#include "heroes/roster/character_controller.h"
#include "platform/platform.h"
#include "platform/preferences.h"
#include "services/sound_manager.h"
#include "services/tracking_manager.h"
#include "store/shop/pack_seller.h"
#include "store/shop/product_config.h"

namespace {

using SavedCounts = Saved<IAPManager::PackCounts>;

struct PendingPurchase {
    std::string productId;
    PackSeller seller;
};

// The request that the store has not answered yet. The store answers every request, so it is never lost; a restart
// drops it with the answers under way.
std::optional<PendingPurchase> pending;

// A purchase granted in memory: the store lets it go once the device holds the grant, and so does every copy that a
// damaged save would go back to, that is once they have all been written after this count of commits. Until then a
// kill, a save that fails or one that goes back to a copy costs nothing, for the next start gets it anew.
struct UnsavedGrant {
    std::string token;
    uint64_t commitsBefore = 0;
};
std::vector<UnsavedGrant> unsaved;
// The commits when the store last failed to let purchases go: it tries again after a later one.
std::optional<uint64_t> finishFailedAt;

const OnRestart reset{[] {
    pending.reset();
    unsaved.clear();
    finishFailedAt.reset();
    IAPManager::characterPacks.clear();
    IAPManager::customPacks.clear();
    IAPManager::tempFirstPurchase = false;
}};

int CountOf(const std::vector<std::string>& packs, const std::string& packID) {
    return static_cast<int>(std::ranges::count(packs, packID));
}

void Book(SavedCounts& counts, PeriodicType period, const std::string& packID, int value) {
    // Counted without wrapping: a count saved at the largest number would turn negative, and its used-up card would
    // take purchases again.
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

PurchaseRequest RequestOf(const Product& product) {
    PurchaseRequest request{.productId = product.id,
                            .title = ReplaceAll(GameUtils::GetLocalizedStringByKey(product.name), "/0/", ""),
                            .picture = product.picture(),
                            .price = LocalizedText{"STORE_PRICE", {{"value", product.price}}}.Get()};
    request.title = std::string(Trim(request.title));
    const bool first = product.IsFirstGrant();
    const auto list = [&request, first](const Reward& reward) {
        RewardLook look = LookOf(reward, first);
        request.contents.push_back({std::move(look.icon), std::move(look.text)});
    };
    for (const Reward& reward : product.contents) {
        // The guide's pass pays the guide's own rows of it: the sheet lists them ahead of the pass.
        if (reward.kind == RewardKind::Perk && reward.perk == RewardPerk::GuidePremiumPass) {
            for (const EventGuidePremiumRewardData& row : EventGuideModel::config->premiumRewardDatas) {
                if (const std::optional<Reward> paid = EventGuideController::PassRewardOf(row)) list(*paid);
            }
        }
        list(reward);
    }
    return request;
}

void Answer(std::optional<std::string> token) {
    // An answer with no request waiting (one answered already) has nothing to grant or report: it would read a
    // request that is not there.
    if (!pending) return;
    const PendingPurchase purchase = std::move(*std::exchange(pending, std::nullopt));
    if (token) return IAPManager::GrantPack(purchase.productId, purchase.seller, *token);
    IAPManager::purchaseResultEvent.Raise(purchase.productId, false);
}

// Waits for the write that puts the grant on the device and in its copies; a failed one is tried again by the device
// itself.
void FinishOnceSaved(const std::string& token) {
    ConfigLoader::instance().cloudSave().SaveAtEndOfFrame();
    Preferences& device = *Platform::Get().preferences;
    device.Save();
    device.KeepEveryCopy();
    unsaved.push_back({token, device.commits()});
}

// The granted tokens are kept for good: the store's file may come back as it was before it let one go.
void RememberGranted(const std::string& token) {
    if (!Contains(IAPManager::grantedPurchases(), token)) {
        IAPManager::grantedPurchases.Edit([&](auto& tokens) { tokens.push_back(token); });
    }
}

void FinishSavedGrants() {
    // After a newer save has come from another device, this run writes nothing more: the grant never reaches it, and
    // the store keeps the purchase for the start on the newer save.
    if (unsaved.empty() || ConfigLoader::instance().cloudSave().isRestartRequired()) return;
    const Preferences& device = *Platform::Get().preferences;
    // A finish refused since the last write waits for the next one: asked every frame, a store that cannot write would
    // be made to try again sixty times a second.
    if (finishFailedAt == device.commits()) return;
    const uint64_t inEveryCopy = device.commitsInEveryCopy();
    std::unordered_set<std::string> ready;
    for (const UnsavedGrant& grant : unsaved) {
        if (inEveryCopy > grant.commitsBefore) ready.insert(grant.token);
    }
    // With no grant in every copy yet there is nothing to finish, and the store is not asked every frame for none.
    if (ready.empty()) return;
    // All in one write. Refused, they stay listed for the next write: dropped, the store would hold them unfinished
    // for the rest of the run. Still held at a quit, they come back at the next start and are found granted.
    if (!Platform::Get().purchases->Finish({ready.begin(), ready.end()})) {
        finishFailedAt = device.commits();
        return;
    }
    finishFailedAt.reset();
    std::erase_if(unsaved, [&](const UnsavedGrant& grant) { return ready.contains(grant.token); });
}

// After the frame's write.
const FrameHook finishSaved{FramePhase::End, FinishSavedGrants};

}  // namespace

void IAPManager::Init() {
    LoadData();
}

void IAPManager::LoadData() {
    characterPacks = {PRODUCT_CHARACTER_LIMITED_1};
    customPacks = {PRODUCT_PREMIUM_PASS_EVENT_GUIDE, PRODUCT_VIP_SWEEP};
}

void IAPManager::RequestPurchase(const std::string& productId, PackSeller seller) {
    const Product* product = Products::Find(productId);
    // A pack the table lacks has no record to ask the store with: its price and contents would be read from none.
    if (!product) return Log::Warning("IAPManager - No pack is called \"{}\"", productId);
    // One purchase at a time: a tap while the store is still answering the last asks for nothing more, or its request
    // would take the place of the waiting one, whose answer would then grant the later pack in its place.
    if (pending) return;
    pending = PendingPurchase{productId, std::move(seller)};
    Platform::Get().purchases->Purchase(RequestOf(*product), Answer);
}

void IAPManager::RequestPurchase(const std::string& productId) {
    RequestPurchase(productId, PackSeller{});
}

bool IAPManager::isPurchasePending() {
    return pending.has_value();
}

void IAPManager::BookPurchase(const Product& product) {
    switch (product.period) {
        case PeriodicType::None: return;
        case PeriodicType::Daily: return UpdateDailyPackBought(product.id, 1);
        case PeriodicType::Weekly: return UpdateWeeklyPackBought(product.id, 1);
        case PeriodicType::Monthly: return UpdateMonthlyPackBought(product.id, 1);
        case PeriodicType::Once: return UpdateOnceProductBought(product.id);
    }
}

void IAPManager::HandOverUnfinished() {
    const std::vector<PaidPurchase> paid = Platform::Get().purchases->Unfinished();
    // A token granted once is never granted again, also when the file lists it twice.
    std::unordered_set<std::string> granted(grantedPurchases().begin(), grantedPurchases().end());
    std::vector<std::string> unknown;
    for (const PaidPurchase& purchase : paid) {
        if (granted.contains(purchase.token)) {
            FinishOnceSaved(purchase.token);
        } else if (!Products::Find(purchase.productId)) {
            unknown.push_back(purchase.token);
        } else {
            granted.insert(purchase.token);
            Log::Info("IAPManager - The store hands over \"{}\" again", purchase.productId);
            // The screens that would show the boxes are not up yet: they open with the others left over.
            PackSeller seller;
            seller.options.holdBoxes = true;
            GrantPack(purchase.productId, seller, purchase.token);
        }
    }
    // With no unknown pack there is nothing to report or finish: the report would read its first from an empty list.
    if (unknown.empty()) return;
    Log::Warning("IAPManager - The store holds {} purchases of packs that the table lacks, such as \"{}\"",
                 unknown.size(), std::ranges::find(paid, unknown.front(), &PaidPurchase::token)->productId);
    Platform::Get().purchases->Finish(unknown);
}

void IAPManager::GrantPack(const std::string& packID) {
    GrantPack(packID, PackSeller{});
}

void IAPManager::GrantPack(const std::string& packID, const PackSeller& seller, const std::string& token) {
    GrantPack(packID, seller);
    // With the grant, in the same write.
    RememberGranted(token);
    FinishOnceSaved(token);
}

// The store pays and books the pack itself before it tells the screens, so that a pack is paid once, also when no
// screen that sells it is open or two of them are; the screens that hear it only follow.
void IAPManager::GrantPack(const std::string& packID, const PackSeller& seller) {
    if (const Product* product = Products::Find(packID)) {
        RewardOptions options = seller.options;
        options.gemSource = product->gemSource;
        options.firstGrant = product->IsFirstGrant();
        if (seller.beforePay) seller.beforePay(packID);
        if (product->bookFirst) BookPurchase(*product);
        RewardGrant::Pay(product->contents, options);
        if (!product->bookFirst) BookPurchase(*product);
    } else {
        Log::Warning("IAPManager - The pack \"{}\" was granted, but the table lacks it", packID);
    }
    purchaseResultEvent.Raise(packID, true);
    // A pack granted while the start-up or lost-battle offer stands open is reported with that offer.
    if (!TrackingManager::placementIAPLoginLose.empty()) {
        TrackingManager::AnalyticsLogEvent("IAP_LOGIN_OR_LOSE_BUY",
                                           {{"m_placement", TrackingManager::placementIAPLoginLose},
                                            {"m_product_id", packID},
                                            {"m_stage", static_cast<double>(MainModel::currentStage())}});
    }
    if (seller.paid) seller.paid(packID);
    if (!firstPurchase()) FirstPurchase(packID);
    SoundManager::PlaySound(GameConstant::AUDIO_IAP_PURCHASE);
    // Stamped by the clock that never goes back: by a clock set back, the purchase would lie days in the past once the
    // clock is right again, and the days since the last purchase would read too many.
    MainModel::UpdateLastTimeBoughtIAP(Clock::Latest().ticks());
    // Last, so that a seller can tell the first grant of its pack from later ones.
    UpdateProductBought(packID);
    // Paid for is paid for: the grant goes to the device with this frame, whatever the save gate says, and all of it
    // in one write, with what it booked and the boxes it queued.
    ConfigLoader::instance().cloudSave().SaveAtEndOfFrame();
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
