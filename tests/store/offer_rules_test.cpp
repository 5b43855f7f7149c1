/*
 * Checks the rules that choose which packs the start-up and lost-battle offers show, and the time
 * left that the period pages display. The rules take their windows, times and a per-pack callback
 * as arguments, but they also consult the purchases booked in IAPManager. The tests therefore book
 * purchases between calls and expect packs to drop out or, after a monthly renewal, come back.
 */
#include "store/offers/offer_rules.h"
#include "store/iap_manager.h"
#include "store/shop/period_pages.h"
#include "support/game_fixture.h"

namespace {

class OfferRulesTest : public GameFixture {
protected:
    // A callback answer that lets a pack through; an answer of 1 shuts out even pack 7, which is
    // otherwise always valid.
    static int Two(const std::string&) { return 2; }
};

TEST_F(OfferRulesTest, TheTriggerTakesTheFirstWindowAndTheOffersTheLast) {
    // The windows overlap on purpose: 15 lies in both 0-50 and 10-20, so the trigger gets the
    // first entry and the group comes from the second, while 45 lies in 0-50 alone.
    const IAPShowSuggestLoginContainer logins{{{0, 50, {0, 1}}, {10, 20, {5}}, {30, 40, {3}}}};
    // Compared by address: the result points into the container, so it must not outlive it.
    EXPECT_EQ(OfferRules::FirstStartUpWindow(logins, 15), &logins.data[0]);
    EXPECT_EQ(OfferRules::StartUpGroup(logins, 15), std::vector<int>{5});
    EXPECT_EQ(OfferRules::StartUpGroup(logins, 45), (std::vector<int>{0, 1}));
    EXPECT_EQ(OfferRules::FirstStartUpWindow(logins, 51), nullptr);
    EXPECT_TRUE(OfferRules::StartUpGroup(logins, 51).empty());

    // Both ends of a window count: 20-20 matches exactly 20, 21 falls back to the wide window, and
    // 100 is past its end at 99.
    const IAPShowSuggestLoseContainer losses{{{0, 99, "a"}, {20, 20, "b"}}};
    EXPECT_EQ(OfferRules::LostBattleText(losses, 20), "b");
    EXPECT_EQ(OfferRules::LostBattleText(losses, 21), "a");
    EXPECT_EQ(OfferRules::LostBattleText(losses, 100), "");
}

TEST_F(OfferRulesTest, TheStartUpOfferWaitsItsIntervalInWholeSeconds) {
    // A double, so that the cases can sit a fraction of a second either side of the 3600 s
    // interval: 3599.5 s still waits, 3600.25 s is due. Saved text that gives no finite number
    // counts as due, whereas a finite time far in the future keeps the offer waiting.
    const double now = 1'800'000'000;
    for (const auto& [last, due] : {std::pair{std::string("0"), true},
                                    {std::to_string(now - 59 * 60), false},
                                    {std::to_string(now - 61 * 60), true},
                                    {std::to_string(now - 3599.5), false},
                                    {std::to_string(now - 3600.25), true},
                                    {std::string("-1e308"), true},
                                    {std::string("1e308"), false},
                                    {std::string("not a number"), true},
                                    {std::string("nan"), true},
                                    {std::string("inf"), true},
                                    {std::string(""), true}}) {
        EXPECT_EQ(OfferRules::StartUpDue(last, now, 3600), due) << last;
    }
}

TEST_F(OfferRulesTest, AGroupShowsTheFirstThreeValidPacksInItsOrder) {
    // Character and blessing are once-only, forever is always valid, 9 and -1 are no packs.
    IAPManager::UpdateOnceProductBought(IAPManager::PRODUCT_CHARACTER_LIMITED_1);
    // 9 and -1 are skipped and 0 is already bought, so 5, 1 and 3 fill the three places; 7 and 8
    // are valid but come too late.
    EXPECT_EQ(OfferRules::PickStartUpPacks({9, 0, -1, 5, 1, 3, 7, 8}, Two), (std::vector<int>{5, 1, 3}));

    // A pack's card is bound as soon as it is taken, before the next pack of the group is weighed.
    std::vector<std::string> steps;
    OfferRules::PickStartUpPacks(
        {3, 4},
        [&](const std::string& id) {
            steps.push_back("weigh " + id);
            return 2;
        },
        [&](int index) { steps.push_back("bind " + std::to_string(index)); });
    EXPECT_EQ(steps, (std::vector<std::string>{"weigh " + std::string(IAPManager::PRODUCT_DAILY_ADVENTURE), "bind 3",
                                               "weigh " + std::string(IAPManager::PRODUCT_KEY_MONTHLY_1), "bind 4"}));

    // Two purchases use up the daily pack, index 3, for the day.
    IAPManager::UpdateDailyPackBought(IAPManager::PRODUCT_DAILY_ADVENTURE, 1);
    IAPManager::UpdateDailyPackBought(IAPManager::PRODUCT_DAILY_ADVENTURE, 1);
    IAPManager::UpdateMonthlyPackBought(IAPManager::PRODUCT_ASTROLOGY_MONTHLY_1, 1);
    EXPECT_EQ(OfferRules::PickStartUpPacks({3, 7, 8}, Two), (std::vector<int>{7, 8}));
    EXPECT_EQ(OfferRules::PickStartUpPacks({7}, [](const std::string&) { return 1; }), std::vector<int>{});
}

TEST_F(OfferRulesTest, TheLootPackIsOfferedUntilItsBonusIsBought) {
    EXPECT_TRUE(OfferRules::IsStartUpPackValid(IAPManager::PRODUCT_LOOT_BONUS_1, Two));
    IAPManager::UpdateOnceProductBought(IAPManager::PRODUCT_LOOT_BONUS_1);
    EXPECT_FALSE(OfferRules::IsStartUpPackValid(IAPManager::PRODUCT_LOOT_BONUS_1, Two));
    EXPECT_FALSE(OfferRules::IsStartUpPackValid(IAPManager::PRODUCT_ID_GEM_1, Two));
}

TEST_F(OfferRulesTest, ALostBattleOffersEligiblePacksThatItsTextNames) {
    // The ids may be parted by a comma or a space. The results are indices into the lost-battle
    // table, not the start-up one: the monthly key pack is 3 here and 4 there.
    const std::string text =
        "com.tinkerfall.ring.limited.1,com.tinkerfall.key.monthly.1 com.tinkerfall.astrology.monthly.1";
    EXPECT_EQ(OfferRules::LostBattleCandidates(text, Two), (std::vector<int>{1, 3, 6}));

    IAPManager::UpdateOnceProductBought(IAPManager::PRODUCT_RING_LIMITED_1);
    IAPManager::UpdateMonthlyPackBought(IAPManager::PRODUCT_KEY_MONTHLY_1, 1);
    IAPManager::UpdateMonthlyPackBought(IAPManager::PRODUCT_KEY_MONTHLY_1, 1);
    EXPECT_EQ(OfferRules::LostBattleCandidates(text, Two), std::vector<int>{6});
    EXPECT_TRUE(OfferRules::LostBattleCandidates("", Two).empty());

    // A new month brings the monthly packs back; a once-only pack stays gone.
    IAPManager::RenewMonthlyProduct();
    EXPECT_EQ(OfferRules::LostBattleCandidates(text, Two), (std::vector<int>{3, 6}));
}

TEST_F(OfferRulesTest, ThePagesCountDownToTheEndOfTheirPeriod) {
    using enum PeriodicType;
    // A period ends on its last second, not at the next midnight: from 22:30:00 to 23:59:59 is
    // 5399 s. Weeks start on Monday, so Monday 13 April at midnight has a full week less one
    // second.
    const struct {
        PeriodicType period;
        DateTime now;
        int64_t seconds;
        const char* text;
    } cases[] = {
        {Daily, {2026, 4, 15, 22, 30}, 5399, "1 h 29 m"},
        // A Saturday, then the Sunday that ends the week.
        {Weekly, {2026, 4, 18, 23}, 89999, "1 d 0 h"},
        {Weekly, {2026, 4, 19, 12}, 43199, "11 h 59 m"},
        {Weekly, {2026, 4, 13, 0}, 7 * 86400 - 1, "6 d 23 h"},
        {Monthly, {2026, 4, 30, 10}, 50399, "13 h 59 m"},
        {Monthly, {2026, 2, 27, 0}, 2 * 86400 - 1, "1 d 23 h"},
    };
    for (const auto& [period, now, seconds, text] : cases) {
        const TimeSpan left = PeriodPages::TimeLeft(period, now);
        EXPECT_EQ(static_cast<int64_t>(left.totalSeconds()), seconds) << text;
        // The text keeps two units and rounds down: 89999 s is 1 d 0 h 59 m 59 s and shows "1 d 0
        // h". Below one day it changes to hours and minutes, whatever the period.
        EXPECT_EQ(PeriodPages::CountdownText(period, left), std::string("<sprite name=\"icon_clock\">") + text);
    }
}

}  // namespace
