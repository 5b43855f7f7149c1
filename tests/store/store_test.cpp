/*
 * Checks two halves of the store: the summon rules against a small hand-written rate table, and
 * the bookkeeping of bought packs on a booted game. The summon tests install their table through
 * Configure and then read it directly or through SummonRules, with levels and counts held in
 * MainModel. The pack tests grant through IAPManager and compare its state with the saved text,
 * moving the clock or restarting where time or persistence matters. The last one swaps in a fake
 * store to follow a held purchase from grant to release.
 */
#include <algorithm>

#include "engine/app/headless.h"
#include "heroes/roster/character_controller.h"
#include "platform/platform.h"
#include "platform/purchase_service.h"
#include "store/iap_manager.h"
#include "store/summon/summon_config.h"
#include "store/summon/summon_rules.h"
#include "support/game_fixture.h"

namespace {

// Rates are cumulative upper bounds on a roll up to 100, not shares: in the first Gear row
// Uncommon takes 50 to 75, which is 25 percent. A tier left out has no share.
constexpr const char* SUMMONS = R"({"configs": [
    {"summonType": "Gear", "values": [
        {"levelUpCondition": 10, "commonRate": 50, "uncommonRate": 75, "epicRate": 97, "exoticRate": 100},
        {"levelUpCondition": 20, "rareRate": 100}]},
    {"summonType": "Talisman", "unlockConditionType": "Difficulty", "unlockConditionValue": 4, "values": [
        {"levelUpCondition": 5, "uncommonRate": 0.9, "legendaryRate": 100}]}]})";

class SummonTest : public GameFixture {
protected:
    // The table goes both to the global loader and to the fixture's own pointer, so the static
    // rules and the direct lookups see the same rows.
    void Configure() override { ConfigLoader::instance().summonConfig = config = &Table<SummonConfig>(SUMMONS); }

    const SummonConfig* config = nullptr;
};

TEST_F(SummonTest, ARollOnABoundBelongsToTheLowerTier) {
    using enum ItemRarity;
    // Level -1 lies below the table and reads the first row.
    const SummonRateValue& rates = *config->GetSummonRateValue(SummonType::Gear, -1);
    // The row has no rare or legendary bound, so a roll just past 75 is already Epic and one just
    // past 97 is Exotic.
    for (const auto& [roll, rarity] :
         {std::pair{0.0f, Common}, {50, Common}, {50.01f, Uncommon}, {75.01f, Epic}, {97.01f, Exotic}, {100, Exotic}}) {
        EXPECT_EQ(rates.GetRarity(roll, Exotic), rarity) << roll;
    }
    // With a lower top tier, the top tier takes every roll above the bound below it.
    EXPECT_EQ(rates.GetRarity(97.01f, Legendary), Legendary);
    EXPECT_EQ(rates.GetRarity(100, Legendary), Legendary);
}

TEST_F(SummonTest, RollsUseTheCurrentLevelAndTalismansRollFromOne) {
    // Level 9 is past Gear's two rows and reads the last, where every roll is Rare. The talisman's
    // Uncommon bound of 0.9 lies under its lowest roll of 1; if rolls began at 0, about nine in a
    // thousand would be Uncommon and break the loop.
    MainModel::UpdateSummonLevel(SummonType::Gear, 9);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(SummonRules::RollRarity(SummonType::Gear), ItemRarity::Rare);
        ASSERT_EQ(SummonRules::RollRarity(SummonType::Talisman), ItemRarity::Legendary);
    }
    // The table has no Toy entry, and a type without one yields no rarity.
    EXPECT_EQ(SummonRules::RollRarity(SummonType::Toy), std::nullopt);
}

TEST_F(SummonTest, ABatchGainsOneLevelAtMostAndLevelsOutgrowTheTable) {
    // The levels cost 10, 20 and then 20 again, as the last row repeats: 55 leaves 45, 25 and 5.
    // The final 5 is short of 20, so the fourth check fails at level 3, shown as Lv.4.
    MainModel::CollectSummonItem(SummonType::Gear, 55);
    for (const char* progress : {"45/20", "25/20", "5/20"}) {
        EXPECT_TRUE(SummonRules::CheckLevelUp(SummonType::Gear));
        EXPECT_EQ(SummonRules::GetProgress(SummonType::Gear).Text(), progress);
    }
    EXPECT_FALSE(SummonRules::CheckLevelUp(SummonType::Gear));
    EXPECT_EQ(SummonRules::GetProgress(SummonType::Gear).LevelText(), "Lv.4");
}

TEST_F(SummonTest, BannersOpenByTheirRule) {
    EXPECT_TRUE(config->GetSummonRateConfig(SummonType::Gear)->IsUnlock());
    EXPECT_FALSE(config->GetSummonRateConfig(SummonType::Talisman)->IsUnlock());
    // The condition value itself is enough: stage 4 opens a banner that asks for 4.
    MainModel::highestStage.Set(4);
    EXPECT_TRUE(config->GetSummonRateConfig(SummonType::Talisman)->IsUnlock());
}

TEST_F(SummonTest, BrokenRatesAreRefused) {
    // One defect per pair: a bound lower than the one before it, a last bound short of 100, a
    // Common share for talismans, a level that costs nothing, and no rows. The search text must
    // match SUMMONS to the space, or nothing is replaced and nothing throws.
    for (const auto& [from, to] : {std::pair{R"("epicRate": 97)", R"("epicRate": 60)"},
                                   {R"("rareRate": 100)", R"("rareRate": 99)"},
                                   {R"("uncommonRate": 0.9)", R"("commonRate": 2)"},
                                   {R"("levelUpCondition": 5)", R"("levelUpCondition": 0)"},
                                   {R"([
        {"levelUpCondition": 5, "uncommonRate": 0.9, "legendaryRate": 100}])",
                                    "[]"}}) {
        EXPECT_THROW(Table<SummonConfig>(ReplaceAll(SUMMONS, from, to)), DataError) << to;
    }
}

using PacksTest = BootedGameFixture;

TEST_F(PacksTest, ASellerHearsOfAGrantBeforeItIsListed) {
    std::vector<size_t> listedBefore;
    int panels = 0;
    IAPManager::purchaseResultEvent.Subscribe([&] { listedBefore.push_back(IAPManager::productBought().size()); });
    CharacterController::showFirstPurchaseCharacterEvent.Subscribe([&] { ++panels; });

    IAPManager::GrantPack(IAPManager::PRODUCT_ID_GEM_1);
    IAPManager::GrantPack(IAPManager::PRODUCT_ID_GEM_1);
    // The sizes seen by the subscriber are those before each grant is added: 0, then 1. A repeated
    // pack is listed twice, but the panel opens for the first purchase alone.
    EXPECT_EQ(listedBefore, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(SavedText("first-purchase"), "1");
    EXPECT_EQ(SavedText("product-bought"), "com.tinkerfall.gem.1,com.tinkerfall.gem.1");
    EXPECT_EQ(MainModel::tickLastBoughtIAP(), Clock::Now().ticks());
}

// The days after a purchase are the days that really passed: a clock set back brings none of them back.
TEST_F(PacksTest, TheDaysSinceAPurchaseDoNotGoBackWithTheClock) {
    IAPManager::GrantPack(IAPManager::PRODUCT_ID_GEM_1);
    // The extra half second per day leaves the clock 2.5 seconds after the purchase once five
    // whole days are taken back. A plain difference would then give 0 days.
    Clock::Advance(5 * 86'400.5);
    EXPECT_EQ(MainModel::GetLastDayBoughtIAP(), 5);
    Clock::Advance(-5 * 86'400.0);
    EXPECT_EQ(MainModel::GetLastDayBoughtIAP(), 5);
}

TEST_F(PacksTest, TheFirstPurchasePanelWaitsForAPackWithItsOwnDisplay) {
    IAPManager::instance().Init();
    CharacterController::showFirstPurchaseCharacterEvent.Subscribe([] { ADD_FAILURE() << "opened too early"; });
    IAPManager::GrantPack(IAPManager::PRODUCT_CHARACTER_LIMITED_1);
    // The purchase already counts as the first although the panel has not opened;
    // tempFirstPurchase is set meanwhile.
    EXPECT_TRUE(IAPManager::firstPurchase());
    EXPECT_TRUE(IAPManager::tempFirstPurchase);
}

TEST_F(PacksTest, EachCountLastsForItsPeriod) {
    constexpr double DAY = 86'400;
    const auto counts = [] {
        return std::array{IAPManager::GetDailyBoughtProduct("pack"), IAPManager::GetWeeklyBoughtProduct("pack"),
                          IAPManager::GetMonthlyBoughtProduct("pack"), IAPManager::GetOnceProductBought("pack")};
    };
    // Booking twice shows that the counts add up instead of merely marking the pack as bought.
    for (int i = 0; i < 2; ++i) {
        IAPManager::UpdateDailyPackBought("pack", 1);
        IAPManager::UpdateWeeklyPackBought("pack", 1);
        IAPManager::UpdateMonthlyPackBought("pack", 1);
        IAPManager::UpdateOnceProductBought("pack");
    }
    Restart();
    EXPECT_EQ(counts(), (std::array{2, 2, 2, 2}));
    // The waits add up: the checks fall 1, 8 and 38 days after the booking, so one more period has
    // run out at each.
    Restart(DAY);
    EXPECT_EQ(counts(), (std::array{0, 2, 2, 2}));
    Restart(7 * DAY);
    EXPECT_EQ(counts(), (std::array{0, 0, 2, 2}));
    Restart(30 * DAY);
    EXPECT_EQ(counts(), (std::array{0, 0, 0, 2}));
}

// An empty item in a saved pack list is passed over: the packs after it stay bought, and the next booking keeps them.
TEST_F(PacksTest, APackListReadsOnPastAnEmptyItem) {
    // Empty items stand at the start, in the middle and at the end. Booking pack.c rewrites the
    // whole list without them.
    SetSavedText("once-product-bought", ",pack.a,,pack.b,");
    SetSavedText("product-bought", "pack.a,,pack.b");
    EXPECT_EQ(IAPManager::GetOnceProductBought("pack.b"), 1);
    IAPManager::UpdateOnceProductBought("pack.c");
    IAPManager::UpdateProductBought("pack.c");
    EXPECT_EQ(SavedText("once-product-bought"), "pack.a,pack.b,pack.c");
    EXPECT_EQ(SavedText("product-bought"), "pack.a,pack.b,pack.c");
}

// A store that holds some purchases paid and notes which the game lets go.
class HeldPurchases : public PurchaseService {
public:
    explicit HeldPurchases(std::vector<PaidPurchase> held) : m_held(std::move(held)) {}

    void Purchase(PurchaseRequest, std::function<void(std::optional<std::string>)>) override {}
    // The list stays the same after Finish, so it does not show what was let go; finished does.
    std::vector<PaidPurchase> Unfinished() const override { return m_held; }
    bool Finish(const std::vector<std::string>& tokens) override {
        // Refused attempts count too, so the test can tell a store that was not asked from one
        // that could not write.
        ++writes;
        if (!writable) return false;
        finished.insert(finished.end(), tokens.begin(), tokens.end());
        // Sorted so that the comparison does not depend on the order in which tokens arrive.
        std::ranges::sort(finished);
        return true;
    }

    std::vector<std::string> finished;
    bool writable = true;
    int writes = 0;

private:
    std::vector<PaidPurchase> m_held;
};

// What the store still holds is paid once at the next start: again if the save never granted it, not at all if it
// did. The store lets them go together once the grant is on the device, and the save keeps their tokens for good.
TEST_F(PacksTest, TheStoreHandsOverWhatTheSaveNeverGrantedAndNothingTwice) {
    // purchase-2 is granted but still held, purchase-1 is granted and no longer held, and
    // purchase-3 below is held but not granted, so one gem pack is due.
    IAPManager::grantedPurchases.Set({"purchase-2", "purchase-1"});
    auto& store = *new HeldPurchases(
        {{"purchase-2", IAPManager::PRODUCT_ID_GEM_1}, {"purchase-3", IAPManager::PRODUCT_ID_GEM_1}});
    // The platform's pointer takes ownership here; the reference stays usable only while this
    // store is installed.
    Platform::Get().purchases.reset(&store);
    const double gems = MainModel::totalGem();

    IAPManager::HandOverUnfinished();
    EXPECT_EQ(IAPManager::productBought(), std::vector<std::string>{IAPManager::PRODUCT_ID_GEM_1});
    EXPECT_GT(MainModel::totalGem(), gems);
    const std::vector<std::string> granted{"purchase-2", "purchase-1", "purchase-3"};
    EXPECT_EQ(IAPManager::grantedPurchases(), granted);
    EXPECT_TRUE(store.finished.empty()) << "let go before the save was written";

    // A store that cannot write keeps them, and is asked again after a later write of the save.
    store.writable = false;
    Headless::Step();
    Headless::Step();
    // Two steps make one attempt: a refusal is not retried on every frame.
    EXPECT_EQ(store.writes, 1);
    store.writable = true;
    Headless::Step();
    // Being writable again is not enough, as no save has been written since the refusal.
    EXPECT_EQ(store.writes, 1);
    Platform::Get().preferences->Save();
    Headless::Step();
    // purchase-2 is let go as well, though this run granted nothing for it: its token was already
    // in the save.
    EXPECT_EQ(store.finished, (std::vector<std::string>{"purchase-2", "purchase-3"}));
    EXPECT_EQ(store.writes, 2);
    EXPECT_EQ(IAPManager::grantedPurchases(), granted);
    Headless::Step();
    EXPECT_EQ(store.writes, 2);
}

}  // namespace
